#pragma once
// The core's side of a web view, as the backend calls it: four clients by
// concern, each implemented by the part of the core that owns the rules of
// that concern. The backend calls them on the main thread, from the engine
// event named in each line, and applies the answer as that line says.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "shell/platform/context_menu.h"
#include "shell/platform/key_press.h"
#include "shell/platform/native_menu.h"
#include "shell/platform/notice.h"
#include "shell/platform/page_requests.h"
#include "shell/platform/web_view.h"

namespace lexora::platform {

// Where the page goes and what it loads: navigations and their responses,
// new windows, downloads, the page-load reports, the content process, the
// network and the page's history.
class NavigationClient {
public:
    virtual ~NavigationClient() = default;

    // decidePolicyForNavigationAction: before a navigation; Allow: let it go
    // on, Cancel: ignore it, Download: turn it into a download. The core may
    // launch the URL on the desktop from inside this call (WebView::launch).
    virtual NavigationPolicy decidePolicyForNavigationAction(const NavigationAction& action) = 0;
    // decidePolicyForNavigationResponse: before a response is shown; the
    // answer is applied as it is (the core already cancels what the engine
    // cannot show).
    virtual NavigationPolicy decidePolicyForNavigationResponse(const NavigationResponse& response) = 0;
    // createWebViewWithConfiguration: (window.open, a link or form aimed at a
    // new window; WebKitGTK's new-window policy decision and create): the
    // backend makes no web view and opens nothing (window.open gets null).
    // From inside this call the core may load the link in this web view (a
    // request that follows the context menu's Open Link comes with origin
    // OpenLinkEntry) or launch it (origin OpenLinkInBrowserEntry, or a
    // user's mail link aimed at a new window).
    virtual void decideNewWindow(const NavigationAction& action) = 0;
    // A download the engine starts (navigationAction:didBecomeDownload:, a
    // context's download-started): false: cancel it before it asks for a
    // destination, so nothing is written.
    virtual bool allowsDownload(const std::string& url) = 0;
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
    // didFailProvisionalNavigation:/didFailNavigation: of the main frame
    // (load-failed, load-failed-with-tls-errors): the core may show a page
    // of its own (loadOwnPage) from inside this call.
    virtual void didFailNavigation(const LoadFailure& failure) = 0;
    // webViewWebContentProcessDidTerminate: (WebKitGTK web-process-terminated);
    // the core may load the page again at once; nothing to apply.
    virtual void webContentProcessDidTerminate(TerminationReason reason) = 0;
    // The system says the network is usable again, or is gone (GLib's
    // network monitor, the system's path monitor).
    virtual void networkAvailabilityChanged(bool available) = 0;
    // The page's history changed (after a commit, a back or forward step):
    // whether going back and forward is possible now.
    virtual void backForwardListChanged(bool canGoBack, bool canGoForward) = 0;
    // The engine's own word on the page's content process, where it has one
    // (WebKitGTK's is-web-process-responsive, which goes false once an input
    // event went unanswered for the engine's time-out): it stopped answering,
    // or answers again. Nothing to apply.
    virtual void webProcessResponsivenessChanged(Responsiveness responsiveness) = 0;
    // The page's process ran the script of WebView::askPageProcess with that
    // number (or the engine gave up on it). Nothing to apply.
    virtual void pageProcessAnswered(std::uint64_t question) = 0;
};

// What the page asks of the user, and what the user asks of the page:
// permissions, the file chooser, script dialogs, window.close() and
// print(), the page commands, the context menu, the find bar, the notice
// and the window's full screen.
class UiClient {
public:
    virtual ~UiClient() = default;

    // requestMediaCapturePermissionForOrigin: (and a screen-capture request,
    // as Display): Grant or Deny the request, with no prompt.
    virtual PermissionDecision requestMediaCapturePermission(const MediaCaptureRequest& request) = 0;
    // runOpenPanelWithParameters: run the file chooser with these options and
    // hand the page what the user chose (nothing when cancelled).
    virtual OpenPanelOptions openPanelOptions(const OpenPanelParameters& parameters) = 0;
    // A script dialog the engine would show: shown true: let the engine show
    // it; otherwise give the page this answer with no panel.
    virtual ScriptDialogAnswer runScriptDialog(ScriptDialogKind kind) = 0;
    // webViewDidClose: (the page called window.close()): true: close the
    // window as performClose would; false: nothing closes. The core answers false.
    virtual bool closesWindowForPage() = 0;
    // The page asked to print (window.print() in any frame, the engine's own
    // print request): true lets the engine run its print dialog; false
    // refuses it with no dialog. The application's Print command goes
    // through WebView::printPage instead.
    virtual bool printsForPage() = 0;
    // The user gave a page command: its menu item or shortcut was chosen,
    // the wheel turned up or down with Ctrl held on Linux (ZoomIn, ZoomOut),
    // Enter or Shift+Enter was pressed in the find bar (FindNext, FindPrevious). The
    // core answers with setZoomFactor (and a hint of the level), showFindBar,
    // findAgain or printPage.
    virtual void performPageCommand(PageCommand command) = 0;
    // The engine is about to show its context menu, whose entries are
    // `items` in order: the answer holds one change per entry, separators
    // included, and the backend applies each. A menu left with no entry is
    // not shown. When the user then chooses a kept Open Link, the backend
    // notes it, so that the navigation or new-window request the engine
    // makes for that link comes with origin OpenLinkEntry (and one of an
    // OpenInBrowser entry with OpenLinkInBrowserEntry).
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
    // The keyboard focus went to a button of the notice of that id or left
    // the notice; the pointer came over it or left it. The core keeps the
    // notice shown while the user is at it. Nothing to apply.
    virtual void noticeFocusChanged(std::uint64_t noticeId, Presence focus) = 0;
    virtual void noticePointerChanged(std::uint64_t noticeId, Presence pointer) = 0;
    // The window holding the web view entered or left full screen
    // (windowDidEnterFullScreen:, windowDidExitFullScreen:; GTK's
    // window-state-event); the core may show a hint. Nothing to apply.
    virtual void windowModeChanged(WindowMode mode) = 0;
};

// The page's requests of the application's schemes and its posts on the
// script message handler (the bridge's two ways in).
class SchemeClient {
public:
    virtual ~SchemeClient() = default;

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
};

// The user's input in the web view before the engine has it: presses,
// shortcuts, drags and the other mouse buttons.
class InputClient {
public:
    virtual ~InputClient() = default;

    // A user's press in the web view (mouse button or key), before the
    // engine sees it; the backend then runs the configuration's
    // pressTargetScript for it in a script world of its own.
    virtual void userGesture(const UserGesture& gesture) = 0;
    // What that script answered for the press: the absolute address of the
    // link of the main document the press hit (for a key, the focused
    // element's), or none (no link, a frame, a script that failed).
    virtual void pressTargetFound(std::uint64_t gestureId, const std::optional<std::string>& link) = 0;
    // A key press in the web view, in a window in that mode, before the
    // engine has it (GTK key-press-event, performKeyEquivalent:), or the
    // same press again as the engine gives it back unhandled or as the
    // backend sends it through the toolkit again (performHeldKey): what the
    // backend does with it. The core matches a press to the menu once.
    virtual KeyAnswer keyPressed(const KeyPress& press, WindowMode mode) = 0;
    // A press nothing in the window took: one the engine gave back after
    // keyPressed let it through, or one outside the web view (in the find
    // bar). Taken: the backend performs the choice, if any, and stops the
    // press; ToEngine: the toolkit goes on with it (other widgets'
    // mnemonics, key bindings).
    virtual KeyAnswer keyLeftUnhandled(const KeyPress& press, WindowMode mode) = 0;
    // The page's process answered the question asked for the press the
    // core holds, which the engine did not give back: the page kept it.
    virtual void heldKeyAnswered() = 0;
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
};

// The clients of one web view, handed to the backend with its
// configuration; each outlives the native web view.
struct WebViewClients {
    NavigationClient& navigation;
    UiClient& ui;
    SchemeClient& scheme;
    InputClient& input;
};

}  // namespace lexora::platform
