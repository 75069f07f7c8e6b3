#pragma once
// A headless web view: records what the core asks (loads, scripts, scheme
// answers) and lets tests play the engine (scheme tasks, script messages,
// navigation reports, drags, mouse buttons).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/main_thread.h"
#include "shell/platform/web_view.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::headless {

class HeadlessWindow;

class HeadlessWebView final : public platform::WebView {
public:
    HeadlessWebView(HeadlessWindow& window, platform::WebViewConfiguration configuration,
                    const platform::WebViewClients& clients);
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
    void focus() override;
    void reload(platform::CachePolicy cache) override {
        LEXORA_ASSERT_MAIN_THREAD();
        reloads.push_back(cache);
    }
    void loadOwnPage(const std::string& html, const std::string& url) override;
    bool terminateWebContentProcess() override;
    std::unique_ptr<platform::Timer> startTimer(std::string_view name, std::chrono::milliseconds delay,
                                                platform::TimerCallback fired) override;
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
    bool launch(const std::string& url) override;
    void copyToClipboard(const std::string& text) override {
        LEXORA_ASSERT_MAIN_THREAD();
        clipboard.push_back(text);
    }
    void showNotice(const platform::Notice& notice) override;
    void hideNotice() override;
    void focusNotice() override;
    void showHint(const std::string& text) override {
        LEXORA_ASSERT_MAIN_THREAD();
        hints.push_back(text);
        hint_ = text;
    }
    void hideHint() override {
        LEXORA_ASSERT_MAIN_THREAD();
        hint_.reset();
    }
    void askPageProcess(std::uint64_t question) override {
        LEXORA_ASSERT_MAIN_THREAD();
        pageQuestions.push_back(question);
    }
    void goBack() override {
        LEXORA_ASSERT_MAIN_THREAD();
        historySteps.push_back(-1);
    }
    void goForward() override {
        LEXORA_ASSERT_MAIN_THREAD();
        historySteps.push_back(1);
    }
    void setMenuActionEnabled(platform::MenuAction action, bool enabled) override;
    void performHeldKey(const platform::MenuChoice& choice) override;
    void releaseHeldKey() override;
    void cancelOpenPanel() override;
    // The notice on screen, if any; the hint over the page, if any.
    const std::optional<platform::Notice>& notice() const { return notice_; }
    const std::optional<std::string>& hint() const { return hint_; }
    // Where the keyboard focus is: on the page (after focus()), on a button of
    // the notice (after focusNotice()), or nowhere (a focused button hid).
    enum class KeyboardFocus { Page, Notice, Nowhere };
    KeyboardFocus keyboardFocus() const { return keyboardFocus_; }
    // The pointer comes over the notice, or leaves it, as the platform
    // reports it.
    void pointNotice(platform::Presence pointer);

    // The engine's side, for tests (on the loop's thread).
    platform::NavigationClient& navigation() const { return clients_.navigation; }
    platform::UiClient& ui() const { return clients_.ui; }
    platform::SchemeClient& scheme() const { return clients_.scheme; }
    platform::InputClient& input() const { return clients_.input; }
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
    // A user's press in the web view, and what the backend's script found it
    // hit (the link of the main document, or none); returns its id.
    std::uint64_t press(const std::optional<std::string>& link = std::nullopt);
    // The same press with the script's answer still to come
    // (input().pressTargetFound).
    std::uint64_t pressUnanswered();
    // A navigation as the engine asks for it (launches the core makes are
    // recorded in desktopLaunches).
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
    // The running timer of that name runs out; false when none is running.
    bool fireTimer(const std::string& name);
    // Running timers by name, with their delays.
    std::map<std::string, std::chrono::milliseconds> timers() const;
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
    // A request for a new window (the links handed to the desktop are in
    // desktopLaunches).
    void requestNewWindow(const platform::NavigationAction& action);
    // The page's file chooser (runOpenPanelWithParameters:): the panel runs
    // with the options the core gives until the user chooses files or
    // cancels, or the core cancels it; `answer` is the engine's completion
    // handler (no value: cancelled). One panel at a time, as the engine asks.
    using OpenPanelAnswer = std::function<void(const std::optional<std::vector<std::string>>& files)>;
    void runOpenPanel(const platform::OpenPanelParameters& parameters, OpenPanelAnswer answer);
    // The user chooses these files, or cancels (no value); false when no panel is open.
    bool answerOpenPanel(const std::optional<std::vector<std::string>>& files);
    // The options of the open panel on screen, if one is.
    const std::optional<platform::OpenPanelOptions>& openPanel() const { return openPanel_; }
    // The user types into the find bar (empty: clears it), or closes it.
    void typeInFindBar(const std::string& text);
    void closeFindBar();
    // A key press in the web view, reported as a backend reports it
    // (InputClient::keyPressed) and handled as the answer says: the page
    // then gives it back (keyPressed again, then keyLeftUnhandled), keeps it
    // (heldKeyAnswered for a held press) or does not answer, its process
    // stuck (a held press's timer runs out). Each press gets a stamp of its
    // own. What the backend performs is chosen from the application's menu
    // (performedChoices); Quit and Close Window may end this object.
    enum class PageAnswer { GivesBack, Keeps, None };
    enum class ShortcutOutcome { BeforePage, AfterPage, KeptByPage, WithoutPage, Lost };
    ShortcutOutcome pressKey(platform::KeyPress press, platform::WindowMode mode, PageAnswer answer);
    // The same for the key of a menu action: its first key in the
    // application's menu (F10, the toolkit's menu bar key, for
    // OpenMenuBar). Recorded in `shortcuts`.
    ShortcutOutcome pressShortcut(platform::MenuAction action, platform::WindowMode mode, PageAnswer answer);
    // The press the core holds, if any (KeyRoute::ToEngineHeld).
    const std::optional<platform::KeyPress>& heldKey() const { return heldKey_; }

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
    // Whether the engine played here can end its content process (the
    // AppKit backend's cannot).
    bool endsContentProcess = true;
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
    // URLs handed to the desktop's applications for their schemes, in order
    // (WebView::launch: mail links, web addresses for the browser); a
    // launch of a scheme listed here (in lower case) finds no application.
    std::vector<std::string> desktopLaunches;
    std::set<std::string> schemesWithoutApplication;
    // Texts put on the clipboard, in order.
    std::vector<std::string> clipboard;
    // The menu actions the core enabled or disabled, as last set.
    std::map<platform::MenuAction, bool> enabledActions;
    // Shortcuts pressed, with what became of each.
    std::vector<std::pair<platform::MenuAction, ShortcutOutcome>> shortcuts;
    // Every menu choice performed for a key press, in order; the held
    // presses the core let go of.
    std::vector<platform::MenuChoice> performedChoices;
    int heldKeyReleases = 0;
    // Every notice shown, in order; history steps (-1 back, 1 forward); the
    // Back and Forward items.
    std::vector<platform::Notice> notices;
    // Every hint shown, in order; the questions asked of the page's process,
    // which the test answers (NavigationClient::pageProcessAnswered) or not.
    std::vector<std::string> hints;
    std::vector<std::uint64_t> pageQuestions;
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

    // The running timers, shared with the timers, which may outlive the web view.
    struct RunningTimer {
        std::chrono::milliseconds delay{};
        platform::TimerCallback fired;
    };
    using TimerBoard = std::map<std::string, std::shared_ptr<RunningTimer>>;

private:
    platform::DragPosition position(double x, double yFromBottom) const;
    void reportFindBar();
    // Carries out a choice as the backend does: its item from the menu.
    void perform(const platform::MenuChoice& choice);
    ShortcutOutcome route(platform::KeyPress press, platform::WindowMode mode, PageAnswer answer,
                          std::optional<platform::MenuAction> record);

    HeadlessWindow* window_;
    platform::WebViewClients clients_;
    std::string currentUrl_;
    std::uint64_t nextTaskId_ = 1;
    std::uint64_t nextGestureId_ = 1;
    std::optional<platform::Notice> notice_;
    std::optional<std::string> hint_;
    KeyboardFocus keyboardFocus_ = KeyboardFocus::Page;
    std::shared_ptr<TimerBoard> timers_ = std::make_shared<TimerBoard>();
    // The name of the timer started last (the one a held press runs on).
    std::string lastTimer_;
    std::optional<platform::KeyPress> heldKey_;
    platform::WindowMode heldMode_ = platform::WindowMode::Windowed;
    std::uint64_t nextKeyTime_ = 1;
    std::optional<platform::OpenPanelOptions> openPanel_;
    OpenPanelAnswer openPanelAnswer_;
};

}  // namespace lexora::headless
