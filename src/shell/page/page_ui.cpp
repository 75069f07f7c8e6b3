#include "shell/page/page_ui.h"

#include "base/main_thread.h"
#include "shell/page/context_menu_plan.h"
#include "shell/page/notice_address.h"
#include "shell/page/page_policy.h"
#include "shell/page/page_zoom.h"

namespace lexora::shell {

void PageUi::attach(platform::WebView* view) {
    view_ = view;
    hint_.attach(view);
}

platform::PermissionDecision PageUi::requestMediaCapturePermission(const platform::MediaCaptureRequest& request) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!pending_.policies.siteUrl)
        return platform::PermissionDecision::Deny;
    return mediaCapturePolicy(request, *pending_.policies.siteUrl);
}

platform::OpenPanelOptions PageUi::openPanelOptions(const platform::OpenPanelParameters& parameters) {
    LEXORA_ASSERT_MAIN_THREAD();
    return openPanelPolicy(parameters);
}

platform::ScriptDialogAnswer PageUi::runScriptDialog(platform::ScriptDialogKind kind) {
    LEXORA_ASSERT_MAIN_THREAD();
    return scriptDialogPolicy(kind);
}

// The page cannot close its window.
bool PageUi::closesWindowForPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    return false;
}

// Only the application's Print command prints: a page (a frame's print()
// included) gets no dialog it did not ask the user for.
bool PageUi::printsForPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    return false;
}

void PageUi::performPageCommand(platform::PageCommand command) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!view_)
        return;
    switch (command) {
    case platform::PageCommand::ActualSize:
    case platform::PageCommand::ZoomIn:
    case platform::PageCommand::ZoomOut:
        zoomFactor_ = zoomAfter(command, zoomFactor_);
        view_->setZoomFactor(zoomFactor_);
        // The level for a moment, at the ends of the steps too.
        hint_.show(zoomHint(zoomFactor_), ZoomHintShownFor);
        return;
    case platform::PageCommand::Find:
        view_->showFindBar(findOptions());
        return;
    case platform::PageCommand::FindNext:
    case platform::PageCommand::FindPrevious:
        // Nothing to search for yet: the bar opens for the text.
        if (!findBar_.shown || !findBar_.hasText) {
            view_->showFindBar(findOptions());
            return;
        }
        view_->findAgain(command == platform::PageCommand::FindNext ? platform::FindDirection::Forward
                                                                    : platform::FindDirection::Backward,
                         findOptions());
        return;
    case platform::PageCommand::Print:
        view_->printPage();
        return;
    case platform::PageCommand::Reload:
        recovery_.reload(platform::CachePolicy::Use);
        return;
    case platform::PageCommand::ReloadIgnoringCache:
        recovery_.reload(platform::CachePolicy::Ignore);
        return;
    case platform::PageCommand::GoBack:
        view_->goBack();
        return;
    case platform::PageCommand::GoForward:
        view_->goForward();
        return;
    case platform::PageCommand::GoHome:
        // A new load of the start page, whatever the page did to its history.
        view_->loadUrl(pending_.pageUrl);
        return;
    case platform::PageCommand::CopyPageAddress:
    case platform::PageCommand::OpenPageInBrowser: {
        const std::string url = view_->currentUrl();
        if (!isWebAddressToHandOn(url))
            return;
        if (command == platform::PageCommand::CopyPageAddress)
            view_->copyToClipboard(url);
        else
            launcher_.launch(url);
        return;
    }
    }
}

void PageUi::pagePrintRefused() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (presses_.tellWithoutAddress(PressAttribution::Clock::now()))
        notices_.show(Refusal::PagePrint, {});
}

std::vector<platform::ContextMenuChange> PageUi::planContextMenu(const std::vector<platform::ContextMenuItem>& items) {
    LEXORA_ASSERT_MAIN_THREAD();
    const auto keeps = [this](platform::ContextMenuEntry entry) {
        // The engine's Reload of an own page would load its address, which
        // serves nothing: the menu's Reload (which tries the site again) stays.
        if (entry == platform::ContextMenuEntry::Reload && recovery_.showing() != PageRecovery::Showing::Site)
            return false;
        return contextMenuEntryKept(entry);
    };
    return contextMenuPlan(items, keeps, [this](const std::string& link) { return navigation_.linkOpening(link); });
}

void PageUi::findBarDidChange(platform::FindBarState state) {
    LEXORA_ASSERT_MAIN_THREAD();
    findBar_ = state;
}

std::string PageUi::findMatchCountText(std::uint32_t matches) {
    LEXORA_ASSERT_MAIN_THREAD();
    return findCounter_.searched(matches, findOptions());
}

std::string PageUi::findMatchStepText(platform::FindDirection direction) {
    LEXORA_ASSERT_MAIN_THREAD();
    return findCounter_.stepped(direction, findOptions());
}

void PageUi::noticeActionChosen(std::uint64_t noticeId, platform::NoticeAction action) {
    LEXORA_ASSERT_MAIN_THREAD();
    notice_.actionChosen(noticeId, action);
}

void PageUi::carryOut(const NoticeCommand& command) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!view_)
        return;
    switch (command.action) {
    case platform::NoticeAction::OpenInBrowser:
        launcher_.launch(command.address);
        return;
    case platform::NoticeAction::OpenHere:
        view_->loadUrl(command.address);
        return;
    case platform::NoticeAction::CopyAddress:
        view_->copyToClipboard(command.address);
        return;
    case platform::NoticeAction::Print:
        performPageCommand(platform::PageCommand::Print);
        return;
    case platform::NoticeAction::Reload:
    case platform::NoticeAction::Wait:
        // Not a refusal's.
        return;
    }
}

void PageUi::noticeClosed(std::uint64_t noticeId) {
    LEXORA_ASSERT_MAIN_THREAD();
    notice_.closed(noticeId);
}

void PageUi::noticeFocusChanged(std::uint64_t noticeId, platform::Presence focus) {
    LEXORA_ASSERT_MAIN_THREAD();
    notice_.focusChanged(noticeId, focus);
}

void PageUi::noticePointerChanged(std::uint64_t noticeId, platform::Presence pointer) {
    LEXORA_ASSERT_MAIN_THREAD();
    notice_.pointerChanged(noticeId, pointer);
}

void PageUi::windowModeChanged(platform::WindowMode mode) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (mode == platform::WindowMode::Windowed) {
        hint_.hide();
        return;
    }
    // How to get out, for a few seconds, as a browser tells it.
    if (pending_.menuKeys != nullptr)
        hint_.show(fullScreenHint(pending_.menuKeys->fullScreenExitKeyNames()), FullScreenHintShownFor);
}

}  // namespace lexora::shell
