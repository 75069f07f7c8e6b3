#pragma once
// The web view a backend embeds (WKWebView), its configuration and the
// values it exchanges with the core; the core's side, which the engine asks,
// is in web_view_clients.h.

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/request_limits.h"
#include "base/result.h"
#include "base/web_values.h"
#include "shell/platform/context_menu.h"
#include "shell/platform/native_menu.h"
#include "shell/platform/notice.h"
#include "shell/platform/page_requests.h"
#include "shell/platform/timer.h"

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
    // Custom schemes handed to SchemeClient::startUrlSchemeTask, in order.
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
    // UI client), where the engine has a switch for it.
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
    // the input client's dragging* calls.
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
    // The content process's memory bound, where the engine has one
    // (WebKitGTK's memory-pressure settings of the web context): checked
    // every memoryCheckInterval; from a third of the limit on the engine
    // frees its caches, from half on it also collects garbage at once, and a
    // process still above the limit after that is ended
    // (webContentProcessDidTerminate with ExceededMemory).
    std::uint32_t contentProcessMemoryLimitMiB = 0;
    std::chrono::milliseconds memoryCheckInterval{0};
    // A function expression taking (x, y) in the viewport's CSS pixels, or
    // (null, null) for a key press, that returns the absolute address of the
    // link of the main document at that point (or focused), or null. The
    // backend evaluates it in the main frame, in a script world of its own,
    // at each press it reports (UserGesture), before the engine has the
    // press, and hands the answer to InputClient::pressTargetFound.
    std::string pressTargetScript;
    // For a backend that loads its spell-checking dictionaries at the first
    // focus of an editable field: a script to run at document start in every
    // frame, in a script world of the backend's own, that posts once per
    // document to the message handler wire::EditableFocusHandler of that world.
    std::string editableFocusScript;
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
// (draggingLocation): the position the input client takes, x as given, y from the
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

// Whether the page's content process answers, as the engine tells.
enum class Responsiveness { Answering, NotAnswering };

// Whether a reload may answer from the cache (Reload) or must go to the
// server (Reload Ignoring Cache).
enum class CachePolicy { Use, Ignore };

// Whether the window holding the web view is in full screen when a key is
// pressed.
enum class WindowMode { Windowed, FullScreen };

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
    // navigation client hears webContentProcessDidTerminate(ByApplication).
    // False where the engine has no way to end it: nothing happened.
    virtual bool terminateWebContentProcess() = 0;
    // Starts a one-shot timer on the main thread, under a name for the
    // platform's diagnostics: after the delay `fired` runs once, unless the
    // returned timer was destroyed first.
    virtual std::unique_ptr<Timer> startTimer(std::string_view name, std::chrono::milliseconds delay,
                                              TimerCallback fired) = 0;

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
    // Hands the URL to the desktop's default application for its scheme (a
    // mail link to the mail application, a web address to the web browser:
    // g_app_info_launch_default_for_uri, NSWorkspace openURL:); false when
    // no application took it. The core's one way to the desktop.
    virtual bool launch(const std::string& url) = 0;
    // Puts the text on the desktop's clipboard (GTK's CLIPBOARD selection,
    // NSPasteboard's general pasteboard) as plain text.
    virtual void copyToClipboard(const std::string& text) = 0;

    // Shows the notice over the bottom edge of the page (the page keeps its
    // size, and its top stays in view), in place of the one shown (never a
    // second one), without taking the focus from the page. A screen reader
    // announces it as it appears (an alert), again when it takes another's
    // place. Its buttons come in the order given, then its close button,
    // for the eye and for Tab; they report to noticeActionChosen and
    // noticeClosed, and the keyboard focus and the pointer going in and out
    // of the bar report to noticeFocusChanged and noticePointerChanged.
    virtual void showNotice(const Notice& notice) = 0;
    // Hides the notice. Nothing when none is shown; the core gives the
    // focus back to the page when the notice had it.
    virtual void hideNotice() = 0;
    // Moves the keyboard focus to the first button of the notice shown (its
    // close button when it has none). Nothing when none is shown.
    virtual void focusNotice() = 0;
    // Shows one short line over the page, centred near its top, in place of
    // the one shown, for a moment the core times (hideHint): the keys that
    // leave full screen, the zoom level. It takes neither the focus nor the
    // pointer's clicks; a screen reader reads it as it appears.
    virtual void showHint(const std::string& text) = 0;
    // Hides the hint; nothing when none is shown.
    virtual void hideHint() = 0;
    // Evaluates a script that does nothing in the main frame
    // (evaluateJavaScript:completionHandler:); once the page's process has
    // run it, or the engine gave up on it, the navigation client hears
    // pageProcessAnswered(question). A process that runs a script in an
    // endless loop never answers.
    virtual void askPageProcess(std::uint64_t question) = 0;
    // goBack / goForward in the page's history.
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Enables or disables the window's menu items of that page command's
    // action (Back, Forward, Copy Page Address, Open Page in Browser).
    virtual void setMenuActionEnabled(MenuAction action, bool enabled) = 0;
    // The press the core held (KeyRoute::ToEngineHeld) acts without the
    // page: the backend stops asking the page and performs `choice` as the
    // user's; for OpenMenuBar it sends its copy of the press through the
    // toolkit again instead, so that the menu opens for the toolkit's current
    // event (InputClient::keyPressed then answers with the choice). Quit and
    // Close Window may end the web view inside the call.
    virtual void performHeldKey(const MenuChoice& choice) = 0;
    // The core no longer holds the press (the page kept it, gave it back, or
    // a later press is held): the backend stops asking and drops its copy.
    virtual void releaseHeldKey() = 0;
    // The application is about to stop (Quit, or the loop's own end): the
    // file chooser this web view runs (runOpenPanelWithParameters:, as a
    // sheet or for the application) ends as the user's Cancel ends it, so
    // that the page's request is answered once, with no file, before the
    // loop stops. Nothing when no chooser is open.
    virtual void cancelOpenPanel() = 0;
};

}  // namespace lexora::platform
