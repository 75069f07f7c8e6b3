#pragma once
// A headless web view: records what the core asks (loads, scripts, scheme
// answers) and lets tests play the engine (scheme tasks, script messages,
// navigation reports, drags, mouse buttons).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/main_thread.h"
#include "shell/platform/web_view.h"

namespace lexora::headless {

class HeadlessWindow;

class HeadlessWebView final : public platform::WebView {
public:
    HeadlessWebView(HeadlessWindow& window, platform::WebViewConfiguration configuration,
                    platform::WebViewDelegate& delegate);
    ~HeadlessWebView() override;

    void loadUrl(const std::string& url) override;
    void evaluateJavaScript(const std::string& script) override;
    void respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) override;
    void releaseSchemeTask(std::uint64_t taskId) override;
    void replaceDocumentStartScripts(const std::vector<platform::UserScript>& scripts) override {
        LEXORA_ASSERT_MAIN_THREAD();
        documentStartScripts = scripts;
        ++documentStartScriptChanges;
    }
    std::string currentUrl() const override {
        LEXORA_ASSERT_MAIN_THREAD();
        return currentUrl_;
    }
    void focus() override {
        LEXORA_ASSERT_MAIN_THREAD();
        focused = true;
    }
    void reload(platform::CachePolicy cache) override {
        LEXORA_ASSERT_MAIN_THREAD();
        reloads.push_back(cache);
    }
    void loadOwnPage(const std::string& html, const std::string& url) override;
    void terminateWebContentProcess() override;
    void startTimer(std::uint64_t timerId, std::chrono::milliseconds delay) override {
        LEXORA_ASSERT_MAIN_THREAD();
        timers[timerId] = delay;
    }
    void cancelTimer(std::uint64_t timerId) override {
        LEXORA_ASSERT_MAIN_THREAD();
        timers.erase(timerId);
    }
    void setZoomFactor(double factor) override {
        LEXORA_ASSERT_MAIN_THREAD();
        zoomFactors.push_back(factor);
    }
    void showFindBar(const platform::FindOptions& options) override;
    void findAgain(platform::FindDirection direction, const platform::FindOptions& options) override;
    void printPage() override {
        LEXORA_ASSERT_MAIN_THREAD();
        ++printDialogs;
    }
    void openExternally(const std::string& url) override {
        LEXORA_ASSERT_MAIN_THREAD();
        desktopLaunches.push_back(url);
    }
    void showNotice(const platform::Notice& notice) override {
        LEXORA_ASSERT_MAIN_THREAD();
        notices.push_back(notice);
        notice_ = notice;
    }
    void hideNotice() override {
        LEXORA_ASSERT_MAIN_THREAD();
        notice_.reset();
    }
    void openInBrowser(const std::string& url) override {
        LEXORA_ASSERT_MAIN_THREAD();
        browserUrls.push_back(url);
    }
    void goBack() override {
        LEXORA_ASSERT_MAIN_THREAD();
        historySteps.push_back(-1);
    }
    void goForward() override {
        LEXORA_ASSERT_MAIN_THREAD();
        historySteps.push_back(1);
    }
    void setBackForwardEnabled(bool canGoBack, bool canGoForward) override;
    // The notice on screen, if any.
    const std::optional<platform::Notice>& notice() const { return notice_; }

    // The engine's side, for tests (on the loop's thread).
    platform::WebViewDelegate& delegate() const { return delegate_; }
    // Starts a scheme task and returns its id.
    std::uint64_t startSchemeTask(const std::string& scheme, Result<platform::SchemeRequest> request);
    void stopSchemeTask(std::uint64_t taskId);
    // A posted message; a string longer than the configuration's
    // scriptMessageLimit is reported uncopied, as the engine's backends do.
    void postScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                           const std::string& frameUrl,
                           platform::MessageFrame frame = platform::MessageFrame::Main);
    // A main-frame load starts (and shows nothing until its commit).
    void startNavigation(const std::string& url);
    // A user's press in the web view; returns its id.
    std::uint64_t press(platform::GestureFrame frame = platform::GestureFrame::Main);
    // A navigation as the engine asks for it: a desktop launch the core
    // answers with OpenExternally is recorded in desktopLaunches, as the
    // backend would hand it to the desktop.
    platform::NavigationPolicy navigate(const platform::NavigationAction& action);
    // The page asks to print (a frame's print()); true when the engine would
    // show its dialog (counted in printDialogs).
    bool pagePrints();
    void commitNavigation(const std::string& url);
    void finishNavigation(const std::string& url);
    // A main-frame load that fails before its commit.
    void failLoad(const std::string& url, platform::LoadErrorKind kind, const std::string& engineText);
    // The content process ends (crash, out of memory).
    void endContentProcess(platform::TerminationReason reason);
    // A running timer runs out; false when it is not running.
    bool fireTimer(std::uint64_t timerId);
    // Drags at a location in the web view's own coordinates (bottom-left
    // origin, as the platform delivers them). Answers what the platform gets.
    platform::DragOperation dragEnter(const std::vector<std::string>& paths, double x, double yFromBottom);
    platform::DragOperation dragOver(double x, double yFromBottom);
    bool dragDrop(const std::vector<std::string>& paths, double x, double yFromBottom);
    void dragLeave();
    // An otherMouseDown:/otherMouseUp:; true when the engine did not see it.
    bool otherMouse(const platform::MouseButtonEvent& event);
    // The engine's context menu with these entries is about to open: the
    // entries the user sees, each with the change the core asked for (none
    // removed).
    struct ShownMenuEntry {
        platform::ContextMenuItem item;
        platform::ContextMenuChange change = platform::ContextMenuChange::Keep;
        bool operator==(const ShownMenuEntry&) const = default;
    };
    std::vector<ShownMenuEntry> openContextMenu(const std::vector<platform::ContextMenuItem>& items);
    // A request for a new window: what the backend does with it (the links
    // handed to the desktop are in desktopLaunches).
    platform::NewWindowAction requestNewWindow(const platform::NavigationAction& action);
    // The user types into the find bar (empty: clears it), or closes it.
    void typeInFindBar(const std::string& text);
    void closeFindBar();
    // A key press that is the shortcut of a menu action, routed as a backend
    // routes it (WebViewDelegate::routeShortcut): at once, or to the page
    // first, which gives it back, keeps it or does not answer (its process
    // stuck) before the route's time runs out. An action that runs is chosen
    // from the application's menu. Recorded in `shortcuts`.
    enum class PageAnswer { GivesBack, Keeps, None };
    enum class ShortcutOutcome { BeforePage, AfterPage, KeptByPage, WithoutPage, Lost };
    ShortcutOutcome pressShortcut(platform::MenuAction action, platform::WindowMode mode, PageAnswer answer);

    // What the core asked.
    const platform::WebViewConfiguration configuration;
    // The document-start scripts a main-frame document made now would run:
    // the configuration's until the core replaces them, and how often it did.
    std::vector<platform::UserScript> documentStartScripts = configuration.userScripts;
    int documentStartScriptChanges = 0;
    std::vector<std::string> loadedUrls;
    std::vector<std::string> evaluatedScripts;
    std::vector<platform::CachePolicy> reloads;
    struct OwnPage {
        std::string html;
        std::string url;
    };
    std::vector<OwnPage> ownPages;
    int terminations = 0;
    // Running timers by id, with their delays.
    std::map<std::uint64_t, std::chrono::milliseconds> timers;
    std::map<std::uint64_t, platform::SchemeResponse> responses;
    // Tasks the core gave up, in order.
    std::vector<std::uint64_t> releasedTasks;
    int duplicateResponses = 0;
    bool focused = false;
    // Page commands as the engine saw them.
    std::vector<double> zoomFactors;
    int findBarShows = 0;
    // What the find bar holds.
    bool findBarShown = false;
    std::string findText;
    std::vector<platform::FindDirection> findSteps;
    std::optional<platform::FindOptions> findOptions;
    int printDialogs = 0;
    // URLs handed to the desktop's handlers for their schemes, in order
    // (navigations, new-window requests and launches the core held back).
    std::vector<std::string> desktopLaunches;
    // Shortcuts pressed, with what became of each.
    std::vector<std::pair<platform::MenuAction, ShortcutOutcome>> shortcuts;
    // Every notice shown, in order; the addresses handed to the browser;
    // history steps (-1 back, 1 forward); the Back and Forward items.
    std::vector<platform::Notice> notices;
    std::vector<std::string> browserUrls;
    std::vector<int> historySteps;
    bool backEnabled = false;
    bool forwardEnabled = false;
    // What the engine saw of drags and mouse buttons.
    int engineDragCalls = 0;
    int engineMouseEvents = 0;
    // The engine's own answer to a drag it sees.
    platform::DragOperation engineDragAnswer = platform::DragOperation::None;

    // Called by the window's destructor: the web view outlives it.
    void windowGone() { window_ = nullptr; }

private:
    platform::DragPosition position(double x, double yFromBottom) const;
    void reportFindBar();

    HeadlessWindow* window_;
    platform::WebViewDelegate& delegate_;
    std::string currentUrl_;
    std::uint64_t nextTaskId_ = 1;
    std::uint64_t nextGestureId_ = 1;
    std::optional<platform::Notice> notice_;
};

}  // namespace lexora::headless
