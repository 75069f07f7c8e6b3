// The user's commands to the page (zoom, find, print, reload), its context
// menu and its find bar, as one web view's host answers them.

#include "shell/page/web_view_host.h"

#include "base/main_thread.h"
#include "shell/page/context_menu_plan.h"
#include "shell/page/find_in_page.h"
#include "shell/page/page_zoom.h"

namespace lexora::shell {

void WebViewHost::performPageCommand(platform::PageCommand command) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!view_)
        return;
    switch (command) {
    case platform::PageCommand::ActualSize:
    case platform::PageCommand::ZoomIn:
    case platform::PageCommand::ZoomOut:
        zoomFactor_ = zoomAfter(command, zoomFactor_);
        view_->setZoomFactor(zoomFactor_);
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
    }
}

std::vector<platform::ContextMenuChange> WebViewHost::planContextMenu(
    const std::vector<platform::ContextMenuItem>& items) {
    LEXORA_ASSERT_MAIN_THREAD();
    const auto keeps = [this](platform::ContextMenuEntry entry) {
        // The engine's Reload of an own page would load its address, which
        // serves nothing: the menu's Reload (which tries the site again) stays.
        if (entry == platform::ContextMenuEntry::Reload && recovery_.showing() != PageRecovery::Showing::Site)
            return false;
        return contextMenuEntryKept(entry);
    };
    return contextMenuPlan(items, keeps,
                           [this](const platform::NavigationAction& click) {
                               return decidePolicyForNavigationAction(click);
                           });
}

void WebViewHost::findBarDidChange(platform::FindBarState state) {
    LEXORA_ASSERT_MAIN_THREAD();
    findBar_ = state;
}

std::string WebViewHost::findMatchCountText(std::uint32_t matches) {
    LEXORA_ASSERT_MAIN_THREAD();
    return findCounter_.searched(matches, findOptions());
}

}  // namespace lexora::shell
