#pragma once
// The web view a backend embeds (WKWebView), its configuration, and the
// delegate through which the engine asks the core (navigation, UI, scheme
// tasks, script messages, drags, mouse).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"

namespace lexora::platform {

using HeaderList = std::vector<std::pair<std::string, std::string>>;
using Bytes = std::vector<std::uint8_t>;

struct UserScript {
    std::string source;
    bool mainFrameOnly = true;  // WKUserScript forMainFrameOnly:
};

enum class DataStoreKind { Default, NonPersistent, Identifier };

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Rgba&) const = default;
};

// Everything the backend applies when it creates the web view
// (WKWebViewConfiguration, WKPreferences and the web view's own switches).
struct WebViewConfiguration {
    std::string label;
    DataStoreKind dataStore = DataStoreKind::Default;
    std::optional<std::array<std::uint8_t, 16>> dataStoreIdentifier;
    // Custom schemes handed to WebViewDelegate::startUrlSchemeTask, in order.
    std::vector<std::string> urlSchemes;
    // The web context the web view shares with others of the same key
    // (absent: the default one), and the schemes of urlSchemes that this web
    // view is the first in its context to register. A backend whose scheme
    // handlers belong to the context registers only these; one whose
    // handlers belong to each web view registers all of urlSchemes.
    std::optional<std::string> webContextKey;
    std::vector<std::string> schemesNewToContext;
    // Name of the script message handler (addScriptMessageHandler:name:).
    std::string messageHandlerName;
    // Document-start scripts, in injection order (the message-channel script first).
    std::vector<UserScript> userScripts;
    // Fixed settings.
    bool mediaPlaybackRequiresUserAction = false;
    bool allowsPictureInPicture = true;
    bool tabFocusesLinks = true;
    bool backForwardGestures = false;
    bool magnificationGestures = false;
    bool inspectable = false;
    bool developerExtras = false;
    bool elementFullscreen = false;
    bool javascriptEnabled = true;
    bool allowsLinkPreview = true;
    std::optional<std::string> customUserAgent;
    std::optional<Rgba> underPageBackgroundColor;
    std::optional<int> inactiveSchedulingPolicy;
    // When true the engine never sees drags over the web view; they go to
    // the delegate's dragging* calls.
    bool dragDropTakenByApplication = true;
    // Loaded once the web view exists; absent for "about:blank".
    std::optional<std::string> urlToLoad;
    // Spell checking in editable text, in these languages (locale names such
    // as "en_US", the user's preferred first); the platform's own choice of
    // languages where it has no way to set them.
    bool spellChecking = true;
    std::vector<std::string> spellCheckingLanguages;
};

struct SchemeRequest {
    std::string url;     // absolute text
    std::string method;  // "POST", "OPTIONS", ...
    HeaderList headers;  // every header field with its value, as received
    Bytes body;
};

struct SchemeResponse {
    int status = 200;
    HeaderList headers;
    Bytes body;
    bool operator==(const SchemeResponse&) const = default;
};

// OpenExternally: the navigation is cancelled (the page stays as it is) and
// the URL is handed to the desktop's default handler for its scheme
// (NSWorkspace openURL:, g_app_info_launch_default_for_uri).
enum class NavigationPolicy { Allow, Cancel, Download, OpenExternally };

struct NavigationAction {
    std::string url;  // absolute text of the request URL
    bool shouldPerformDownload = false;
    bool mainFrame = true;
    // The navigation comes from a user's click or key press (WKNavigationAction
    // has a user gesture; webkit_navigation_action_is_user_gesture).
    bool userGesture = false;
};

struct NavigationResponse {
    bool canShowMimeType = true;
    bool mainFrame = true;
};

enum class MediaCaptureType { Camera, Microphone, CameraAndMicrophone };
enum class PermissionDecision { Prompt, Grant, Deny };

struct MediaCaptureRequest {
    std::string origin;       // of the requesting frame
    std::string frameUrl;     // URL of the requesting frame
    std::string topLevelUrl;  // URL of the web view's main frame
    bool mainFrame = true;
    MediaCaptureType type = MediaCaptureType::Camera;
};

struct OpenPanelParameters {
    bool allowsMultipleSelection = false;
    bool allowsDirectories = false;
    std::vector<std::string> acceptedTypes;  // the page's accept attribute
};

// How the backend runs the file chooser (NSOpenPanel runModal).
struct OpenPanelOptions {
    bool canChooseFiles = true;
    bool allowsMultipleSelection = false;
    bool canChooseDirectories = false;
    std::vector<std::string> allowedTypes;  // empty: every file
    bool modalForApplication = true;
};

enum class DragOperation { None, Copy };

struct DragPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const DragPosition&) const = default;
};

struct MouseButtonEvent {
    bool down = true;              // otherMouseDown: or otherMouseUp:
    int buttonNumber = 0;          // NSEvent buttonNumber (3 back, 4 forward)
    double x = 0;                  // in the web view, top-left origin
    double y = 0;
    int clickCount = 1;
    std::uint64_t modifierFlags = 0;   // NSEventModifierFlag bits
    std::uint64_t pressedButtons = 0;  // NSEvent pressedMouseButtons
};

// A JavaScript dialog the page opens (alert, confirm, prompt, or the
// before-unload confirmation).
enum class ScriptDialogKind { Alert, Confirm, Prompt, BeforeUnload };

// What the page gets back: shown false means no panel appears; confirmed is
// confirm()'s result (and whether the page may be left); promptText absent is
// prompt()'s null.
struct ScriptDialogAnswer {
    bool shown = false;
    bool confirmed = false;
    std::optional<std::string> promptText;
    bool operator==(const ScriptDialogAnswer&) const = default;
};

// What the user asks of the page through the menu, its shortcuts or the
// find bar.
enum class PageCommand { ActualSize, ZoomIn, ZoomOut, Find, FindNext, FindPrevious, Print };

// The entries of the engine's own context menu that the core decides on;
// Other is every entry not named here.
enum class ContextMenuEntry {
    OpenLink,
    OpenLinkInNewWindow,
    DownloadLinkedFile,
    CopyLink,
    OpenImageInNewWindow,
    DownloadImage,
    CopyImage,
    CopyImageAddress,
    OpenFrameInNewWindow,
    OpenVideoInNewWindow,
    OpenAudioInNewWindow,
    DownloadVideo,
    DownloadAudio,
    EnterVideoFullScreen,
    GoBack,
    GoForward,
    Stop,
    Reload,
    InspectElement,
    Other,
};

// How the find bar searches the page.
struct FindOptions {
    bool caseInsensitive = true;
    bool wrapAround = true;
    // Matches counted at most; a count above it reads "more than".
    std::uint32_t maxMatchCount = 1000;
    bool operator==(const FindOptions&) const = default;
};

enum class FindDirection { Forward, Backward };

// Implemented by the core; the backend calls it on the main thread.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // decidePolicyForNavigationAction: the answer for one navigation.
    virtual NavigationPolicy decidePolicyForNavigationAction(const NavigationAction& action) = 0;
    // decidePolicyForNavigationResponse: the answer for one response.
    virtual NavigationPolicy decidePolicyForNavigationResponse(const NavigationResponse& response) = 0;
    // createWebViewWithConfiguration: true would open a new web view; the core answers false.
    // Before it, the backend asks decidePolicyForNavigationAction for the
    // same action: an OpenExternally answer (a mail link with a new-window
    // target) opens the link on the desktop and no new view is asked for.
    virtual bool createWebViewForNewWindow(const NavigationAction& action) = 0;
    // requestMediaCapturePermissionForOrigin: the decision for one capture request.
    virtual PermissionDecision requestMediaCapturePermission(const MediaCaptureRequest& request) = 0;
    // runOpenPanelWithParameters: how to run the chooser.
    virtual OpenPanelOptions openPanelOptions(const OpenPanelParameters& parameters) = 0;
    // didCommitNavigation: with the web view's current URL.
    virtual void didCommitNavigation(const std::string& url) = 0;
    // didFinishNavigation: with the web view's current URL.
    virtual void didFinishNavigation(const std::string& url) = 0;
    // webViewWebContentProcessDidTerminate:
    virtual void webContentProcessDidTerminate() = 0;

    // startURLSchemeTask: the request could not be built when it holds an error;
    // the core answers through WebView::respondToSchemeTask with the same id.
    virtual void startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                                    Result<SchemeRequest> request) = 0;
    // stopURLSchemeTask: the engine no longer wants an answer.
    virtual void stopUrlSchemeTask(std::uint64_t taskId) = 0;

    // A script message on the handler; body is absent when it was not a string.
    virtual void didReceiveScriptMessage(const std::string& handlerName,
                                         const std::optional<std::string>& body,
                                         const std::string& frameUrl) = 0;

    // Drags over the web view (draggingEntered:, draggingUpdated:,
    // performDragOperation:, draggingExited:), called only when the
    // configuration says the application takes drags.
    virtual DragOperation draggingEntered(const std::vector<std::string>& paths, DragPosition position) = 0;
    virtual DragOperation draggingUpdated(DragPosition position) = 0;
    virtual bool performDragOperation(const std::vector<std::string>& paths, DragPosition position) = 0;
    virtual void draggingExited() = 0;
    // With drags passed to the engine: the operation to answer instead of the engine's.
    virtual DragOperation adjustEngineDragOperation(DragOperation engineAnswer) = 0;

    // otherMouseDown:/otherMouseUp: true when the core handled the event and the
    // engine must not see it.
    virtual bool otherMouse(const MouseButtonEvent& event) = 0;
    // acceptsFirstMouse:
    virtual bool acceptsFirstMouse() = 0;
    // A script dialog the engine would show: the answer to give the page
    // instead (WebKit's answers for a UI delegate without the panel methods).
    virtual ScriptDialogAnswer runScriptDialog(ScriptDialogKind kind) = 0;

    // The user gave a page command: its menu item or shortcut was chosen,
    // the wheel turned up or down with Ctrl held on Linux (ZoomIn, ZoomOut),
    // Enter or Shift+Enter was pressed in the find bar (FindNext, FindPrevious). The
    // core answers with setZoomFactor, showFindBar, findAgain or printPage.
    virtual void performPageCommand(PageCommand command) = 0;
    // The engine is about to show its context menu: asked once per entry;
    // the backend removes each entry answered false, then every separator
    // left at either end or next to another. Open Link is the user's choice:
    // the backend asks decidePolicyForNavigationAction for the link as a
    // click (user gesture, main frame) and removes the entry on Cancel, or
    // makes it open the link on the desktop on OpenExternally.
    virtual bool keepsContextMenuEntry(ContextMenuEntry entry) = 0;
    // The text the find bar shows after a search that counted matches
    // (a count above FindOptions::maxMatchCount means more than that).
    virtual std::string findMatchCountText(std::uint32_t matches) = 0;
};

// Implemented by a backend; every call on the main thread.
class WebView {
public:
    virtual ~WebView() = default;

    // loadRequest: with no extra header fields.
    virtual void loadUrl(const std::string& url) = 0;
    // evaluateJavaScript: in the main frame, no completion handler.
    virtual void evaluateJavaScript(const std::string& script) = 0;
    // Answers a scheme task: response head, body, finish. Called at most once per task.
    virtual void respondToSchemeTask(std::uint64_t taskId, const SchemeResponse& response) = 0;
    // The main frame's current URL.
    virtual std::string currentUrl() const = 0;
    // Makes the web view the window's first responder.
    virtual void focus() = 0;

    // Page zoom (WKWebView pageZoom; webkit_web_view_set_zoom_level): the
    // page lays out at 1/factor of the view's size (its innerWidth shrinks
    // at a factor above 1). Kept across the page's navigations.
    virtual void setZoomFactor(double factor) = 0;
    // Shows the platform's find bar over or above the page, its text field
    // focused and its text selected; typing searches the page with those
    // options and shows findMatchCountText for the count; Esc (and the
    // bar's close button) hides it and gives the focus back to the page.
    virtual void showFindBar(const FindOptions& options) = 0;
    // The next or previous match of the find bar's text; with no text yet,
    // the same as showFindBar.
    virtual void findAgain(FindDirection direction, const FindOptions& options) = 0;
    // Prints the current page with the platform's print dialog, modal to the
    // window (WKWebView printOperationWithPrintInfo: runOperationModal...;
    // webkit_print_operation_run_dialog). Cancelling prints nothing.
    virtual void printPage() = 0;
};

}  // namespace lexora::platform
