// What a page asks the user through the engine: media capture, files to
// upload and script dialogs, each answered as the UI client decides.

#include "shell/gtk/gtk_shell_web_view.h"

#include "base/main_thread.h"
#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

namespace {

std::string originOf(const std::string& url) {
    GUnique<WebKitSecurityOrigin, webkit_security_origin_unref> origin(
        webkit_security_origin_new_for_uri(url.c_str()));
    if (!origin)
        return "null";
    GOwned<gchar> text(webkit_security_origin_to_string(origin.get()));
    return text.get() ? text.get() : "null";
}

}  // namespace

gboolean GtkShellWebView::onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request))
        return FALSE;  // the engine's answer for an absent handler: denied
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    bool display = webkit_user_media_permission_is_for_display_device(media);
    bool audio = webkit_user_media_permission_is_for_audio_device(media);
    bool video = webkit_user_media_permission_is_for_video_device(media);
    platform::MediaCaptureRequest capture;
    // The request names no frame in this engine's interface: it is taken to
    // come from the view's current document.
    capture.topLevelUrl = self->currentUrl();
    capture.frameUrl = capture.topLevelUrl;
    capture.origin = originOf(capture.topLevelUrl);
    capture.mainFrame = true;
    capture.type = display        ? platform::MediaCaptureType::Display
                   : audio && video ? platform::MediaCaptureType::CameraAndMicrophone
                   : video        ? platform::MediaCaptureType::Camera
                                  : platform::MediaCaptureType::Microphone;
    switch (self->ui_.requestMediaCapturePermission(capture)) {
    case platform::PermissionDecision::Grant:
        webkit_permission_request_allow(request);
        break;
    case platform::PermissionDecision::Deny:
        webkit_permission_request_deny(request);
        break;
    }
    return TRUE;
}

gboolean GtkShellWebView::onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    platform::OpenPanelParameters parameters;
    parameters.allowsMultipleSelection = webkit_file_chooser_request_get_select_multiple(request);
    for (const gchar* const* type = webkit_file_chooser_request_get_mime_types(request); type && *type; ++type)
        parameters.acceptedTypes.emplace_back(*type);
    platform::OpenPanelOptions options = self->ui_.openPanelOptions(parameters);

    auto keep = GRef<WebKitFileChooserRequest>::retain(request);
    GtkFileChooserAction action = options.canChooseDirectories && !options.canChooseFiles
                                      ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                      : GTK_FILE_CHOOSER_ACTION_OPEN;
    auto chooser = GRef<GtkFileChooserNative>::adopt(
        gtk_file_chooser_native_new(nullptr, self->window_.native(), action, nullptr, nullptr));
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser.get()), options.allowsMultipleSelection);
    if (!options.allowedTypes.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        for (const std::string& type : options.allowedTypes)
            gtk_file_filter_add_mime_type(filter, type.c_str());
        gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser.get()), filter);
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser.get()), options.modalForApplication);
    self->runningChooser_ = GTK_NATIVE_DIALOG(chooser.get());
    gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser.get()));
    self->runningChooser_ = nullptr;
    if (response != GTK_RESPONSE_ACCEPT) {
        webkit_file_chooser_request_cancel(keep.get());
        return TRUE;
    }
    std::vector<std::string> names;
    GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(chooser.get()));
    for (GSList* name = chosen; name; name = name->next)
        names.emplace_back(static_cast<const gchar*>(name->data));
    g_slist_free_full(chosen, g_free);
    std::vector<const gchar*> files;
    for (const std::string& name : names)
        files.push_back(name.c_str());
    files.push_back(nullptr);
    webkit_file_chooser_request_select_files(keep.get(), files.data());
    return TRUE;
}

// Hiding the chooser ends its nested loop: the run above returns with no
// response, and the request is cancelled there.
void GtkShellWebView::cancelOpenPanel() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (runningChooser_)
        gtk_native_dialog_hide(runningChooser_);
}

gboolean GtkShellWebView::onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    platform::ScriptDialogKind kind = platform::ScriptDialogKind::Alert;
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
        kind = platform::ScriptDialogKind::Alert;
        break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        kind = platform::ScriptDialogKind::Confirm;
        break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
        kind = platform::ScriptDialogKind::Prompt;
        break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        kind = platform::ScriptDialogKind::BeforeUnload;
        break;
    }
    platform::ScriptDialogAnswer answer = self->ui_.runScriptDialog(kind);
    // A shown dialog is the engine's own.
    if (answer.shown)
        return FALSE;
    if (kind == platform::ScriptDialogKind::Confirm || kind == platform::ScriptDialogKind::BeforeUnload)
        webkit_script_dialog_confirm_set_confirmed(dialog, answer.confirmed);
    // No text set is prompt()'s null.
    if (kind == platform::ScriptDialogKind::Prompt && answer.promptText)
        webkit_script_dialog_prompt_set_text(dialog, answer.promptText->c_str());
    return TRUE;
}

}  // namespace lexora::gtk
