#pragma once
// A web view of the application: the core side of one native web view. It
// holds the parts of the core that answer the engine, one client of the
// backend's each (where the page goes, what it asks of the user, the
// bridge's way in, the user's input), and the parts they share (recovery,
// the notice and what shows on it, the user's presses, the desktop
// launcher, the shortcut router), and it owns the native web view, which it
// outlives.

#include <functional>
#include <memory>
#include <string>

#include "shell/event_loop_proxy.h"
#include "shell/page/bridge_link.h"
#include "shell/page/desktop_launcher.h"
#include "shell/page/page_input.h"
#include "shell/page/page_navigation.h"
#include "shell/page/page_notice.h"
#include "shell/page/page_recovery.h"
#include "shell/page/page_responsiveness.h"
#include "shell/page/page_ui.h"
#include "shell/page/press_attribution.h"
#include "shell/page/refusal_notice.h"
#include "shell/page/shortcut_router.h"
#include "shell/page/web_view_preparation.h"
#include "shell/platform/web_view_clients.h"
#include "shell/resource_table.h"

namespace lexora::shell {

class WebViewHost final {
public:
    WebViewHost(EventLoopProxy proxy, PendingWebView pending);
    ~WebViewHost();
    WebViewHost(const WebViewHost&) = delete;
    WebViewHost& operator=(const WebViewHost&) = delete;

    // What the backend calls; they outlive the native web view.
    platform::WebViewClients clients() { return {navigation_, ui_, bridge_, input_}; }
    // Takes the native web view the window created with configuration().
    void attach(std::unique_ptr<platform::WebView> view);

    const std::string& label() const { return pending_.label; }
    const std::string& windowLabel() const { return pending_.windowLabel; }
    const std::string& pageUrl() const { return pending_.pageUrl; }
    const std::string& windowOrigin() const { return pending_.windowOrigin; }
    const platform::WebViewConfiguration& configuration() const { return pending_.configuration; }
    platform::WebView* native() const { return view_.get(); }
    const PageRecovery& recovery() const { return recovery_; }
    const PageResponsiveness& responsiveness() const { return responsiveness_; }
    ResourceTable& resources() { return resources_; }

    // Main thread: the bridge refused the page's print() (the request script's
    // print command): the user may be told, with the application's Print.
    void pagePrintRefused() { ui_.pagePrintRefused(); }

    // Main thread: evaluates the script in the main frame; before the first
    // commit it is queued and evaluated then, in order.
    void evaluateScript(std::string script) { bridge_.evaluateScript(std::move(script)); }
    // Any thread: the same, posted to the main thread when needed; dropped
    // once the web view is gone.
    std::function<void(std::string)> scriptEvaluator() const { return bridge_.scriptEvaluator(); }

private:
    // Gives every part the native web view; null when it goes.
    void attachParts(platform::WebView* view);

    // Declared first: the parts below refer to it.
    PendingWebView pending_;
    ResourceTable resources_;
    PageRecovery recovery_;
    PageNotice notice_;
    RefusalNotices notices_;
    PageResponsiveness responsiveness_;
    PressAttribution presses_;
    DesktopLauncher launcher_;
    BridgeLink bridge_;
    ShortcutRouter shortcuts_;
    PageNavigation navigation_;
    PageUi ui_;
    PageInput input_;
    // Declared last: it goes first, before the parts it calls.
    std::unique_ptr<platform::WebView> view_;
};

}  // namespace lexora::shell
