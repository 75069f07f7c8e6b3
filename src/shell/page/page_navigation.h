#pragma once
// Where one web view's page goes: the navigation, response, new-window and
// download policies as the page policies decide them, the desktop launches
// and the refusals told to the user as the user's presses allow them, the
// page-load reports (to recovery, the bridge's script queue, the page-load
// hooks and the shortcuts) and the page's history.

#include <optional>
#include <string>

#include "shell/page/bridge_link.h"
#include "shell/page/context_menu_plan.h"
#include "shell/page/desktop_launcher.h"
#include "shell/page/page_recovery.h"
#include "shell/page/press_attribution.h"
#include "shell/page/refusal_notice.h"
#include "shell/page/shortcut_router.h"
#include "shell/page/web_view_preparation.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::shell {

class PageNavigation final : public platform::NavigationClient {
public:
    // Every reference outlives this object.
    PageNavigation(const PendingWebView& pending, PressAttribution& presses, DesktopLauncher& launcher,
                   RefusalNotices& notices, PageRecovery& recovery, BridgeLink& bridge, ShortcutRouter& shortcuts)
        : pending_(pending),
          presses_(presses),
          launcher_(launcher),
          notices_(notices),
          recovery_(recovery),
          bridge_(bridge),
          shortcuts_(shortcuts) {}
    PageNavigation(const PageNavigation&) = delete;
    PageNavigation& operator=(const PageNavigation&) = delete;

    // The native web view; null once it is gone.
    void attach(platform::WebView* view) { view_ = view; }

    // What the context menu's Open Link would do with the link, decided as
    // the user's click in the main frame (the latest press's link launches),
    // without doing it.
    LinkOpening linkOpening(const std::string& link) const;
    // A refusal the engine says the user's press asked for: told when it is
    // that press's, now or once the press's link is known.
    void tell(Refusal refusal, const std::string& url);

    // platform::NavigationClient
    platform::NavigationPolicy decidePolicyForNavigationAction(const platform::NavigationAction& action) override;
    platform::NavigationPolicy decidePolicyForNavigationResponse(const platform::NavigationResponse& response) override;
    void decideNewWindow(const platform::NavigationAction& action) override;
    bool allowsDownload(const std::string& url) override;
    void didStartProvisionalNavigation(const std::string& url) override;
    void didCommitNavigation(const std::string& url) override;
    void didFinishNavigation(const std::string& url) override;
    void didFailNavigation(const platform::LoadFailure& failure) override;
    void webContentProcessDidTerminate(platform::TerminationReason reason) override;
    void networkAvailabilityChanged(bool available) override;
    void backForwardListChanged(bool canGoBack, bool canGoForward) override;

private:
    void reportPageLoad(const std::string& url, PageLoadPhase phase);
    // A navigation that opensOnDesktop: launched when the user's press
    // asked for that very link (or the context menu's Open Link on it).
    void askLaunch(const platform::NavigationAction& action);
    // The navigation checks of the command groups, each of which must allow.
    NavigationCheck navigationCheck() const;
    void enableAction(platform::MenuAction action, bool enabled);

    const PendingWebView& pending_;
    PressAttribution& presses_;
    DesktopLauncher& launcher_;
    RefusalNotices& notices_;
    PageRecovery& recovery_;
    BridgeLink& bridge_;
    ShortcutRouter& shortcuts_;
    platform::WebView* view_ = nullptr;
    // The address of the main-frame navigation the user's click started,
    // until it commits or fails: a download it turns into is the user's.
    std::optional<std::string> clickedUrl_;
};

}  // namespace lexora::shell
