#include "shell/menu/menu_item_actions.h"

#include "base/main_thread.h"
#include "shell/menu/menu.h"
#include "shell/menu/menu_event_handler.h"

namespace lexora::shell {

void MenuItemActions::fireMenuItemAction(const std::string& itemId) {
    LEXORA_ASSERT_MAIN_THREAD();
    const MenuItem* item = menu_.item(itemId);
    if (item == nullptr)
        return;
    if (const auto* standard = std::get_if<StandardItem>(item)) {
        if (standard->kind != StandardItemKind::About)
            return;
        // Without About data the panel opens with no options.
        application_.orderFrontStandardAboutPanel(standard->about ? aboutPanelOptions(*standard->about)
                                                                  : platform::AboutPanelOptions{});
        return;
    }
    dispatchMenuEvent(std::get<CustomItem>(*item).id);
}

}  // namespace lexora::shell
