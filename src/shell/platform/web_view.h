#pragma once
// The web view a backend embeds (WKWebView), its configuration, and the
// delegate through which the engine asks the core (navigation, UI, scheme
// tasks, script messages, drags, mouse).

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/request_limits.h"
#include "base/result.h"
#include "base/web_values.h"
#include "shell/platform/context_menu.h"
#include "shell/platform/menu.h"
#include "shell/platform/notice.h"
#include "shell/platform/page_requests.h"

namespace lexora::platform {

// The engine-free values, under the names the interface uses.
using lexora::Bytes;
using lexora::HeaderList;
using lexora::Rgba;
using lexora::SchemeRequest;
using lexora::SchemeResponse;
using lexora::ScriptWorld;
using lexora::UserScript;

enum class DataStoreKind { Default, NonPersistent, Identifier };

// Everything the backend applies when it creates the web view
// (WKWebViewConfiguration, WKPreferences and the web view's own switches).
struct WebViewConfiguration {
    std::string label;
    DataStoreKind dataStore = DataStoreKind::Default;
    std::optional<std::array<std::uint8_t, 16>> dataStoreIdentifier;
    // Custom schemes handed to WebViewDelegate::startUrlSchemeTask, in order.
    // The core has refused the engine's own schemes. Where the engine asks,
    // each is registered as secure (an https page may fetch it without a
    // mixed-content block) and CORS-enabled (the page may send custom header
    // fields); nothing else about the page's security is relaxed.
    std::vector<std::string> urlSchemes;
    // The web context the web view shares with every web view of the same
    // key (data directory and data store), and the schemes of urlSchemes that
    // this web view is the first in its context to register. A backend whose
    // scheme handlers belong to the context registers only these; one whose
    // handlers belong to each web view registers all of urlSchemes.
    std::string webContextKey;
    std::vector<std::string> schemesNewToContext;
    // Name of the script message handler (addScriptMessageHandler:name:).
    std::string messageHandlerName;
    // Name of a script message handler of the application's script world
    // alone (addScriptMessageHandler:contentWorld:name:): only the scripts of
    // userScripts that run in that world can post to it; its messages go to
    // didReceiveScriptMessage under this name.
    std::string applicationMessageHandlerName;
    // Document-start scripts, in injection order; the backend adds them all,
    // each in its world, and no script of its own (until
    // WebView::replaceDocumentStartScripts gives others).
    std::vector<UserScript> userScripts;
    // Fixed settings (the core sets every one; the defaults here are not a
    // second source).
    // The page may ask for camera and microphone (each request goes to the
    // delegate), where the engine has a switch for it.
    bool mediaCaptureEnabled = true;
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
    // The address under which the application shows pages of its own
    // (WebView::loadOwnPage). The backend keeps every document-start script
    // out of the documents at addresses beginning with it; the core ignores
    // script messages from them.
    std::string ownPagesUrl;
    // A string posted on the message handler whose length (in UTF-16 code
    // units, each at least one byte of UTF-8) is above this is not copied out
    // of the engine: the backend calls didReceiveOversizedScriptMessage.
    std::size_t scriptMessageLimit = kMaxRequestBodyBytes;
    // For a backend whose engine does not name the frame of a navigation:
    // a function expression taking (x, y) in the viewport's CSS pixels, or
    // (null, null) for a key press, that returns whether the press landed in
    // a child frame. The backend evaluates it in a script world of its own at
    // each press it reports Pending (see UserGesture).
    std::string gestureFrameScript;
    // Spell checking in editable text, in these languages (locale names such
    // as "en_US", the user's preferred first); the platform's own choice of
    // languages where it has no way to set them.
    bool spellChecking = true;
    std::vector<std::string> spellCheckingLanguages;
};

enum class DragOperation { None, Copy };

struct DragPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const DragPosition&) const = default;
};

// For a backend whose platform measures a drag from the bottom-left corner
// (draggingLocation): the position the delegate takes, x as given, y from the
// top, both cut to whole points.
inline DragPosition dragPosition(double locationX, double locationYFromBottom, double webViewHeight) {
    auto wholePoints = [](double value) {
        const double cut = std::trunc(value);
        if (!(cut >= std::numeric_limits<std::int32_t>::min()))
            return std::numeric_limits<std::int32_t>::min();
        if (!(cut <= std::numeric_limits<std::int32_t>::max()))
            return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(cut);
    };
    return {wholePoints(locationX), wholePoints(webViewHeight - locationYFromBottom)};
}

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

// Why a main-frame load ended with an error, as far as the engine tells.
enum class LoadErrorKind {
    Cancelled,           // stopped by the user, the page or a new load
    UnsupportedScheme,   // a URL the engine cannot show (mailto:, tel:)
    PolicyRefused,       // a download or an undisplayable response, refused
    HostNotFound,        // DNS failure
    ConnectionRefused,
    ConnectionReset,     // closed or reset while talking
    NoRoute,             // network or host unreachable
    TimedOut,
    Tls,                 // the certificate or the TLS handshake failed
    OtherNetwork,        // another transport failure
    Other,
};

struct LoadFailure {
    std::string url;         // the address that failed
    LoadErrorKind kind = LoadErrorKind::Other;
    std::string engineText;  // the engine's own message, as it gave it
    // True when nothing of the new page was shown yet (the load failed
    // before its first response was committed).
    bool beforeCommit = true;
};

enum class TerminationReason { Crashed, ExceededMemory, ByApplication };

// Whether a reload may answer from the cache (Reload) or must go to the
// server (Reload Ignoring Cache).
enum class CachePolicy { Use, Ignore };

// Whether the window holding the web view is in full screen when a key is
// pressed.
enum class WindowMode { Windowed, FullScreen };

// What the backend does with a key press that is the shortcut of a menu
// action (or one of the keys NativeMenu names), before the page sees it.
struct ShortcutRoute {
    // Act at once; the page never sees the key.
    bool actNow = false;
    // Otherwise the page sees the key first; with a value, the action also
    // runs when the page's process has neither given the key back nor shown
    // that it is alive within that time.
    std::optional<std::chrono::milliseconds> actUnlessAnsweredWithin;
};

// What the backend does with a request for a new window (window.open, a
// link or form aimed at a new window): nothing opens and the page gets
// null, or the link goes to the desktop's handler for its scheme. No second
// web view is ever made.
enum class NewWindowAction { Drop, OpenOnDesktop };

// What the find bar holds: whether it is showing, and whether it has text
// to search for.
struct FindBarState {
    bool shown = false;
    bool hasText = false;
    bool operator==(const FindBarState&) const = default;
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

// Implemented by the core; the backend calls it on the main thread, from the
// engine event named in each line, and applies the answer as that line says.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // decidePolicyForNavigationAction: before a navigation; Allow: let it go
    // on, Cancel: ignore it, Download: turn it into a download,
    // OpenExternally: ignore it and hand the URL to the desktop.
    virtual NavigationPolicy decidePolicyForNavigationAction(const NavigationAction& action) = 0;
    // decidePolicyForNavigationResponse: before a response is shown; the
    // answer is applied as it is (the core already cancels what the engine
    // cannot show).
    virtual NavigationPolicy decidePolicyForNavigationResponse(const NavigationResponse& response) = 0;
    // createWebViewWithConfiguration: (window.open, a link or form aimed at a
    // new window; WebKitGTK's new-window policy decision and create): the
    // backend applies the answer and makes no web view. A request that
    // follows the context menu's Open Link on a link aimed at a new window
    // comes with origin OpenLinkEntry: the core may load the link in this
    // web view from inside this call (and answers Drop).
    virtual NewWindowAction decideNewWindow(const NavigationAction& action) = 0;
    // requestMediaCapturePermissionForOrigin: (and a screen-capture request,
    // as Display): Grant or Deny the request, with no prompt.
    virtual PermissionDecision requestMediaCapturePermission(const MediaCaptureRequest& request) = 0;
    // runOpenPanelWithParameters: run the file chooser with these options and
    // hand the page what the user chose (nothing when cancelled).
    virtual OpenPanelOptions openPanelOptions(const OpenPanelParameters& parameters) = 0;
    // A download the engine starts (navigationAction:didBecomeDownload:, a
    // context's download-started): false: cancel it before it asks for a
    // destination, so nothing is written.
    virtual bool allowsDownload(const std::string& url) = 0;
    // webViewDidClose: (the page called window.close()): true: close the
    // window as performClose would; false: nothing closes. The core answers false.
    virtual bool closesWindowForPage() = 0;
    // A main-frame load is under way and shows nothing yet
    // (didStartProvisionalNavigation:, WebKitGTK load-started), with its
    // address; again with the new address after a redirect.
    virtual void didStartProvisionalNavigation(const std::string& url) = 0;
    // didCommitNavigation: with the web view's current URL, after the engine
    // has dropped the scheme tasks of the document that went.
    virtual void didCommitNavigation(const std::string& url) = 0;
    // didFinishNavigation: with the web view's current URL; not for a load
    // that failed.
    virtual void didFinishNavigation(const std::string& url) = 0;
    // webViewWebContentProcessDidTerminate: (WebKitGTK web-process-terminated);
    // the core may load the page again at once; nothing to apply.
    virtual void webContentProcessDidTerminate(TerminationReason reason) = 0;
    // didFailProvisionalNavigation:/didFailNavigation: of the main frame
    // (load-failed, load-failed-with-tls-errors): the core may show a page
    // of its own (loadOwnPage) from inside this call.
    virtual void didFailNavigation(const LoadFailure& failure) = 0;
    // The system says the network is usable again, or is gone (GLib's
    // network monitor, the system's path monitor).
    virtual void networkAvailabilityChanged(bool available) = 0;
    // A timer started with WebView::startTimer has run out.
    virtual void timerFired(std::uint64_t timerId) = 0;
    // A key press that is the shortcut of this menu action, in a window in
    // that mode, before the engine has it: how to route it. With actNow the
    // backend performs the action and the page never sees the key.
    virtual ShortcutRoute routeShortcut(MenuAction action, WindowMode mode) = 0;
    // The page's process did not answer a shortcut in time and the action
    // runs without it (called right before the action).
    virtual void pageDidNotAnswer() = 0;
    // A user's press in the web view (mouse button or key), before the
    // engine sees it: at most one desktop launch (OpenExternally) follows
    // each, and none comes without one.
    virtual void userGesture(const UserGesture& gesture) = 0;
    // The frame of a press reported Pending, once the backend knows it.
    virtual void gestureFrameFound(std::uint64_t gestureId, GestureFrame frame) = 0;
    // The page asked to print (window.print() in any frame, the engine's own
    // print request): true lets the engine run its print dialog; false
    // refuses it with no dialog. The application's Print command goes
    // through WebView::printPage instead.
    virtual bool printsForPage() = 0;

    // startURLSchemeTask: the request's URL, method and header fields (the
    // backend never asks the engine for its body), or an error when it could
    // not be built; the core answers through WebView::respondToSchemeTask with
    // the same id, or gives it up through WebView::releaseSchemeTask. Ids
    // increase from one task to the next.
    virtual void startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                                    Result<SchemeRequest> request) = 0;
    // stopURLSchemeTask: the engine no longer wants an answer; the core will
    // not answer that id.
    virtual void stopUrlSchemeTask(std::uint64_t taskId) = 0;

    // A script message on the handler; body is absent when it was not a string.
    // frame says which frame sent it (WKScriptMessage frameInfo.isMainFrame),
    // Unknown where the engine's interface does not tell; the core drops a
    // message from another frame.
    virtual void didReceiveScriptMessage(const std::string& handlerName,
                                         const std::optional<std::string>& body, const std::string& frameUrl,
                                         MessageFrame frame) = 0;
    // A string message longer than scriptMessageLimit, left uncopied; the
    // core refuses it as too large.
    virtual void didReceiveOversizedScriptMessage(const std::string& handlerName, const std::string& frameUrl,
                                                  MessageFrame frame) = 0;

    // Drags over the web view (draggingEntered:, draggingUpdated:,
    // performDragOperation:, draggingExited:), called only when the
    // configuration says the application takes drags; the engine never sees
    // them. Answer the platform with the operation (and whether the drop was taken).
    virtual DragOperation draggingEntered(const std::vector<std::string>& paths, DragPosition position) = 0;
    virtual DragOperation draggingUpdated(DragPosition position) = 0;
    virtual bool performDragOperation(const std::vector<std::string>& paths, DragPosition position) = 0;
    virtual void draggingExited() = 0;
    // With drags passed to the engine: the operation to answer the platform
    // instead of the engine's.
    virtual DragOperation adjustEngineDragOperation(DragOperation engineAnswer) = 0;

    // otherMouseDown:/otherMouseUp: (buttons other than left and right):
    // true: the core handled it and the engine must not see it.
    virtual bool otherMouse(const MouseButtonEvent& event) = 0;
    // acceptsFirstMouse: true: a click that activates the window also reaches
    // the page.
    virtual bool acceptsFirstMouse() = 0;
    // A script dialog the engine would show: shown true: let the engine show
    // it; otherwise give the page this answer with no panel.
    virtual ScriptDialogAnswer runScriptDialog(ScriptDialogKind kind) = 0;

    // The user gave a page command: its menu item or shortcut was chosen,
    // the wheel turned up or down with Ctrl held on Linux (ZoomIn, ZoomOut),
    // Enter or Shift+Enter was pressed in the find bar (FindNext, FindPrevious). The
    // core answers with setZoomFactor, showFindBar, findAgain or printPage.
    virtual void performPageCommand(PageCommand command) = 0;
    // The engine is about to show its context menu, whose entries are
    // `items` in order: the answer holds one change per entry, separators
    // included, and the backend applies each. A menu left with no entry is
    // not shown. When the user then chooses a kept Open Link, the backend
    // notes it, so that the new-window request the engine makes for a link
    // aimed at a new window comes with origin OpenLinkEntry.
    virtual std::vector<ContextMenuChange> planContextMenu(const std::vector<ContextMenuItem>& items) = 0;
    // The find bar was shown or hidden, or its text became empty or not.
    virtual void findBarDidChange(FindBarState state) = 0;
    // The text the find bar shows after a search that counted matches
    // (a count above FindOptions::maxMatchCount means more than that).
    virtual std::string findMatchCountText(std::uint32_t matches) = 0;
    // The text the find bar shows after it stepped to the next or previous
    // match of the same text (the engine's count after a step is not the
    // page's).
    virtual std::string findMatchStepText(FindDirection direction) = 0;

    // The user chose a button of the notice of that id, or closed it (its
    // close button); the core hides it or acts.
    virtual void noticeActionChosen(std::uint64_t noticeId, NoticeAction action) = 0;
    virtual void noticeClosed(std::uint64_t noticeId) = 0;
    // An OpenExternally answer found no desktop application for the URL's
    // scheme (g_app_info_launch_default_for_uri, NSWorkspace openURL: failed).
    virtual void desktopLaunchFailed(const std::string& url) = 0;
    // The page's history changed (after a commit, a back or forward step):
    // whether going back and forward is possible now.
    virtual void backForwardListChanged(bool canGoBack, bool canGoForward) = 0;
};

// Implemented by a backend; every call on the main thread (a call from
// another thread is a programming error and ends the process).
class WebView {
public:
    virtual ~WebView() = default;

    // loadRequest: with no extra header fields.
    virtual void loadUrl(const std::string& url) = 0;
    // evaluateJavaScript: in the main frame, no completion handler.
    virtual void evaluateJavaScript(const std::string& script) = 0;
    // Answers a running scheme task: response head, body, finish. Called at
    // most once per task and never after it stopped; another id is a
    // programming error.
    virtual void respondToSchemeTask(std::uint64_t taskId, const SchemeResponse& response) = 0;
    // The core will never answer this task: the backend ends it in the engine
    // with a load error (WKURLSchemeTask didFailWithError:), so that the
    // engine frees what it holds for it; the page sees its load fail. At
    // most once per task, never after respondToSchemeTask.
    virtual void releaseSchemeTask(std::uint64_t taskId) = 0;
    // Called from inside decidePolicyForNavigationAction, before the backend
    // applies the answer: the documents the main frame gets from then on run
    // these document-start scripts, in this order, in place of the ones
    // given before (the configuration's or the last call's); the backend's
    // own scripts stay. The engine sends the change to the content process
    // ahead of the policy answer, so the navigation's document has them.
    virtual void replaceDocumentStartScripts(const std::vector<UserScript>& scripts) = 0;
    // The main frame's current URL.
    virtual std::string currentUrl() const = 0;
    // Makes the web view the window's first responder.
    virtual void focus() = 0;
    // reload / reloadFromOrigin: the current page again (the engine starts
    // a new content process when its process is gone).
    virtual void reload(CachePolicy cache) = 0;
    // loadHTMLString:baseURL: (WebKitGTK load_alternate_html) of a page of
    // the application's own at an address under ownPagesUrl, in place of the
    // page that failed: no document-start script may run in it.
    virtual void loadOwnPage(const std::string& html, const std::string& url) = 0;
    // Ends the content process (a page that stopped answering); the
    // delegate hears webContentProcessDidTerminate(ByApplication).
    virtual void terminateWebContentProcess() = 0;
    // One-shot timer on the main thread: after the delay the delegate hears
    // timerFired(timerId), unless cancelled or the web view is gone first.
    virtual void startTimer(std::uint64_t timerId, std::chrono::milliseconds delay) = 0;
    virtual void cancelTimer(std::uint64_t timerId) = 0;

    // Page zoom (WKWebView pageZoom; webkit_web_view_set_zoom_level): the
    // page lays out at 1/factor of the view's size (its innerWidth shrinks
    // at a factor above 1). Kept across the page's navigations.
    virtual void setZoomFactor(double factor) = 0;
    // Shows the platform's find bar over or above the page, its text field
    // focused and its text selected; typing searches the page with those
    // options and shows findMatchCountText for the count; Esc (and the
    // bar's close button) hides it and gives the focus back to the page.
    // Each change of what the bar holds goes to findBarDidChange.
    virtual void showFindBar(const FindOptions& options) = 0;
    // The next or previous match of the find bar's text (the core asks only
    // while the bar shows text).
    virtual void findAgain(FindDirection direction, const FindOptions& options) = 0;
    // Prints the current page with the platform's print dialog, modal to the
    // window (WKWebView printOperationWithPrintInfo: runOperationModal...;
    // webkit_print_operation_run_dialog). Cancelling prints nothing.
    virtual void printPage() = 0;
    // Hands the URL to the desktop's default handler for its scheme
    // (NSWorkspace openURL:, gtk_show_uri_on_window): a launch the core
    // allowed after it had answered the navigation with Cancel.
    virtual void openExternally(const std::string& url) = 0;

    // Shows the notice above the page, in place of the one shown (never a
    // second one), without taking the focus from the page; its buttons and
    // close button report to noticeActionChosen and noticeClosed.
    virtual void showNotice(const Notice& notice) = 0;
    // Hides the notice; a button of it that had the focus gives it back to
    // the page. Nothing when none is shown.
    virtual void hideNotice() = 0;
    // Hands an http or https address to the desktop's default web browser
    // (g_app_info_launch_default_for_uri, NSWorkspace openURL:).
    virtual void openInBrowser(const std::string& url) = 0;
    // goBack / goForward in the page's history.
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Enables or disables the window's Back and Forward menu items.
    virtual void setBackForwardEnabled(bool canGoBack, bool canGoForward) = 0;
};

}  // namespace lexora::platform
