#pragma once
// A web view of the application: the core side of one native web view. It
// answers the engine's delegate calls (policies, scheme tasks, script
// messages, drags, mouse buttons, page-load reports) and owns the native web
// view, which it outlives.

#include <memory>
#include <string>

#include "shell/event_loop_proxy.h"
#include "shell/page/desktop_launch_gate.h"
#include "shell/page/document_key_rotation.h"
#include "shell/page/find_in_page.h"
#include "shell/page/page_recovery.h"
#include "shell/page/refusal_notice.h"
#include "shell/platform/web_view.h"
#include "shell/resource_table.h"
#include "shell/page/web_view_preparation.h"

namespace lexora::shell {

// Scheme requests a web view may have unanswered at once. Every command of
// this application answers at once and a request that will never be answered
// is released as soon as that is known, so only a page's burst comes near it;
// beyond it the oldest is released, so that a page cannot make the engine
// hold requests without bound.
inline constexpr std::size_t MaxUnansweredSchemeTasks = 256;

class WebViewHost final : public platform::WebViewDelegate {
public:
    WebViewHost(EventLoopProxy proxy, PendingWebView pending);
    ~WebViewHost() override;
    WebViewHost(const WebViewHost&) = delete;
    WebViewHost& operator=(const WebViewHost&) = delete;

    // Takes the native web view the window created with configuration().
    void attach(std::unique_ptr<platform::WebView> view);

    const std::string& label() const { return pending_.label; }
    const std::string& windowLabel() const { return pending_.windowLabel; }
    const std::string& pageUrl() const { return pending_.pageUrl; }
    const std::string& windowOrigin() const { return pending_.windowOrigin; }
    const platform::WebViewConfiguration& configuration() const { return pending_.configuration; }
    platform::WebView* native() const { return view_.get(); }
    const PageRecovery& recovery() const { return recovery_; }
    ResourceTable& resources() { return resources_; }

    // Main thread: evaluates the script in the main frame; before the first
    // commit it is queued and evaluated then, in order.
    void evaluateScript(std::string script);
    // Any thread: the same, posted to the main thread when needed; dropped
    // once the web view is gone.
    std::function<void(std::string)> scriptEvaluator() const;
    // Timer id on the web view for the message channel's held-back error count.
    static constexpr std::uint64_t MessageErrorsTimer = 4;

    // platform::WebViewDelegate
    platform::NavigationPolicy decidePolicyForNavigationAction(const platform::NavigationAction& action) override;
    platform::NavigationPolicy decidePolicyForNavigationResponse(const platform::NavigationResponse& response) override;
    platform::NewWindowAction decideNewWindow(const platform::NavigationAction& action) override;
    platform::PermissionDecision requestMediaCapturePermission(const platform::MediaCaptureRequest& request) override;
    platform::OpenPanelOptions openPanelOptions(const platform::OpenPanelParameters& parameters) override;
    bool allowsDownload(const std::string& url) override;
    bool closesWindowForPage() override;
    void didStartProvisionalNavigation(const std::string& url) override;
    void didCommitNavigation(const std::string& url) override;
    void didFinishNavigation(const std::string& url) override;
    void webContentProcessDidTerminate(platform::TerminationReason reason) override;
    void didFailNavigation(const platform::LoadFailure& failure) override;
    void networkAvailabilityChanged(bool available) override;
    void timerFired(std::uint64_t timerId) override;
    platform::ShortcutRoute routeShortcut(platform::MenuAction action, platform::WindowMode mode) override;
    void pageDidNotAnswer() override;
    void userGesture(const platform::UserGesture& gesture) override;
    void gestureFrameFound(std::uint64_t gestureId, platform::GestureFrame frame) override;
    bool printsForPage() override;
    void startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                            Result<platform::SchemeRequest> request) override;
    void stopUrlSchemeTask(std::uint64_t taskId) override;
    void didReceiveScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                 const std::string& frameUrl, platform::MessageFrame frame) override;
    void didReceiveOversizedScriptMessage(const std::string& handlerName, const std::string& frameUrl,
                                          platform::MessageFrame frame) override;
    platform::DragOperation draggingEntered(const std::vector<std::string>& paths,
                                            platform::DragPosition position) override;
    platform::DragOperation draggingUpdated(platform::DragPosition position) override;
    bool performDragOperation(const std::vector<std::string>& paths, platform::DragPosition position) override;
    void draggingExited() override;
    platform::DragOperation adjustEngineDragOperation(platform::DragOperation engineAnswer) override;
    bool otherMouse(const platform::MouseButtonEvent& event) override;
    bool acceptsFirstMouse() override;
    platform::ScriptDialogAnswer runScriptDialog(platform::ScriptDialogKind kind) override;
    void performPageCommand(platform::PageCommand command) override;
    std::vector<platform::ContextMenuChange> planContextMenu(const std::vector<platform::ContextMenuItem>& items) override;
    void findBarDidChange(platform::FindBarState state) override;
    std::string findMatchCountText(std::uint32_t matches) override;
    std::string findMatchStepText(platform::FindDirection direction) override;
    void noticeActionChosen(std::uint64_t noticeId, platform::NoticeAction action) override;
    void noticeClosed(std::uint64_t noticeId) override;
    void desktopLaunchFailed(const std::string& url) override;
    void backForwardListChanged(bool canGoBack, bool canGoForward) override;
    const RefusalNotices& notices() const { return notices_; }
    // The page zoom the user chose; it stays while the web view lives.
    double zoomFactor() const { return zoomFactor_; }

    // The link between the core and the native web view that outlives both:
    // running scheme tasks and the pending-script queue (main thread only).
    struct Link;

private:
    SchemeResponder responderFor(std::uint64_t taskId) const;
    void reportPageLoad(const std::string& url, PageLoadPhase phase);
    // Writes the message channel's held-back error count once it is due.
    void flushMessageErrors();

    EventLoopProxy proxy_;
    PendingWebView pending_;
    ResourceTable resources_;
    std::shared_ptr<Link> link_;
    PageRecovery recovery_;
    DesktopLaunchGate launches_;
    RefusalNotices notices_;
    DocumentKeyRotation documentKeys_;
    FindCounter findCounter_;
    // The address of the main-frame navigation the user's click started,
    // until it commits or fails: a download it turns into is the user's.
    std::optional<std::string> clickedUrl_;
    std::unique_ptr<platform::WebView> view_;
    double zoomFactor_ = 1.0;
    // What the find bar holds, as the backend last reported it.
    platform::FindBarState findBar_;
    bool messageErrorsTimerRunning_ = false;
};

}  // namespace lexora::shell
