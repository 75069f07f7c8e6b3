#include "shell/gtk/gtk_context_menu.h"

#include <map>
#include <optional>
#include <vector>

#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {

namespace {

platform::ContextMenuEntry contextMenuEntryOf(WebKitContextMenuAction action) {
    using E = platform::ContextMenuEntry;
    static const std::map<WebKitContextMenuAction, E> entries{
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, E::OpenLink},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW, E::OpenLinkInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, E::DownloadLinkedFile},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, E::CopyLink},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW, E::OpenImageInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK, E::DownloadImage},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, E::CopyImage},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD, E::CopyImageAddress},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW, E::OpenFrameInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW, E::OpenVideoInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW, E::OpenAudioInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK, E::DownloadVideo},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK, E::DownloadAudio},
        {WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN, E::EnterVideoFullScreen},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, E::GoBack},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, E::GoForward},
        {WEBKIT_CONTEXT_MENU_ACTION_STOP, E::Stop},
        {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, E::Reload},
        {WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT, E::InspectElement},
    };
    auto found = entries.find(action);
    return found == entries.end() ? E::Other : found->second;
}

}  // namespace

bool trimContextMenu(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::WebViewDelegate& delegate) {
    // Open Link is the user's choice, as a click on the link is; the
    // engine's own entry navigates without a user gesture, so the answer for
    // a click decides it here.
    std::optional<platform::NavigationPolicy> linkPolicy;
    const gchar* link = webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    if (link)
        linkPolicy = delegate.decidePolicyForNavigationAction({link, false, true, true});
    std::vector<WebKitContextMenuItem*> refused;
    WebKitContextMenuItem* openLink = nullptr;
    for (GList* entry = webkit_context_menu_get_items(menu); entry; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        if (webkit_context_menu_item_is_separator(item))
            continue;
        WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
        bool deadLink = action == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK && linkPolicy == platform::NavigationPolicy::Cancel;
        if (deadLink || !delegate.keepsContextMenuEntry(contextMenuEntryOf(action)))
            refused.push_back(item);
        else if (action == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK)
            openLink = item;
    }
    for (WebKitContextMenuItem* item : refused)
        webkit_context_menu_remove(menu, item);
    if (openLink && linkPolicy == platform::NavigationPolicy::OpenExternally) {
        // The same entry, handing the link to the desktop.
        auto action = GRef<GSimpleAction>::adopt(g_simple_action_new("open-link-on-desktop", nullptr));
        g_signal_connect_data(
            action.get(), "activate",
            G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer uri) {
                GErrorHolder error;
                gtk_show_uri_on_window(nullptr, static_cast<const gchar*>(uri), GDK_CURRENT_TIME, error.out());
            }),
            g_strdup(link), [](gpointer uri, GClosure*) { g_free(uri); }, GConnectFlags(0));
        gint position = g_list_index(webkit_context_menu_get_items(menu), openLink);
        webkit_context_menu_insert(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action.get()), "_Open Link", nullptr),
                                   position);
        webkit_context_menu_remove(menu, openLink);
    }
    // No separator at either end or next to another.
    std::vector<WebKitContextMenuItem*> kept;
    std::vector<WebKitContextMenuItem*> loose;
    for (GList* entry = webkit_context_menu_get_items(menu); entry; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        bool separator = webkit_context_menu_item_is_separator(item);
        if (separator && (kept.empty() || webkit_context_menu_item_is_separator(kept.back())))
            loose.push_back(item);
        else
            kept.push_back(item);
    }
    while (!kept.empty() && webkit_context_menu_item_is_separator(kept.back())) {
        loose.push_back(kept.back());
        kept.pop_back();
    }
    for (WebKitContextMenuItem* item : loose)
        webkit_context_menu_remove(menu, item);
    // Nothing left: no menu at all.
    return webkit_context_menu_get_n_items(menu) == 0;
}

}  // namespace lexora::gtk
