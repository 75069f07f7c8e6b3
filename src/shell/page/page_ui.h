#pragma once
// What one web view's page asks of the user and the user of the page: the
// answers to permission, file-chooser, dialog, close and print requests,
// the user's page commands (zoom, find, print, reload, history, home, the
// page's address), the context menu, the find bar, what the backend reports
// of the notice and what its refusals' buttons ask, and the hints over the
// page (the keys that leave full screen, the zoom level).

#include <string>
#include <vector>

#include "shell/page/desktop_launcher.h"
#include "shell/page/find_in_page.h"
#include "shell/page/page_hint.h"
#include "shell/page/page_navigation.h"
#include "shell/page/page_notice.h"
#include "shell/page/page_recovery.h"
#include "shell/page/press_attribution.h"
#include "shell/page/refusal_notice.h"
#include "shell/page/web_view_preparation.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::shell {

class PageUi final : public platform::UiClient {
public:
    // Every reference outlives this object; `navigation` decides what a
    // link of the context menu does.
    PageUi(const PendingWebView& pending, PageRecovery& recovery, PageNotice& notice, RefusalNotices& notices,
           PressAttribution& presses, DesktopLauncher& launcher, const PageNavigation& navigation)
        : pending_(pending),
          recovery_(recovery),
          notice_(notice),
          notices_(notices),
          presses_(presses),
          launcher_(launcher),
          navigation_(navigation) {}
    PageUi(const PageUi&) = delete;
    PageUi& operator=(const PageUi&) = delete;

    // The native web view; null once it is gone.
    void attach(platform::WebView* view);
    // The bridge refused the page's print() (its request of the webview
    // group's print command): told when a press of the user's just came.
    void pagePrintRefused();
    // Carries out what a button of a refusal's notice asks.
    void carryOut(const NoticeCommand& command);

    // platform::UiClient
    platform::PermissionDecision requestMediaCapturePermission(const platform::MediaCaptureRequest& request) override;
    platform::OpenPanelOptions openPanelOptions(const platform::OpenPanelParameters& parameters) override;
    platform::ScriptDialogAnswer runScriptDialog(platform::ScriptDialogKind kind) override;
    bool closesWindowForPage() override;
    bool printsForPage() override;
    void performPageCommand(platform::PageCommand command) override;
    std::vector<platform::ContextMenuChange> planContextMenu(const std::vector<platform::ContextMenuItem>& items) override;
    void findBarDidChange(platform::FindBarState state) override;
    std::string findMatchCountText(std::uint32_t matches) override;
    std::string findMatchStepText(platform::FindDirection direction) override;
    void noticeActionChosen(std::uint64_t noticeId, platform::NoticeAction action) override;
    void noticeClosed(std::uint64_t noticeId) override;
    void noticeFocusChanged(std::uint64_t noticeId, platform::Presence focus) override;
    void noticePointerChanged(std::uint64_t noticeId, platform::Presence pointer) override;
    void windowModeChanged(platform::WindowMode mode) override;

private:
    const PendingWebView& pending_;
    PageRecovery& recovery_;
    PageNotice& notice_;
    RefusalNotices& notices_;
    PressAttribution& presses_;
    DesktopLauncher& launcher_;
    const PageNavigation& navigation_;
    platform::WebView* view_ = nullptr;
    double zoomFactor_ = 1.0;
    PageHint hint_;
    // What the find bar holds, as the backend last reported it.
    platform::FindBarState findBar_;
    FindCounter findCounter_;
};

}  // namespace lexora::shell
