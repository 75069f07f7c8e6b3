#include "shell/gtk/gtk_context_menu.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/programming_error.h"
#include "shell/gtk/gtk_mnemonic.h"

namespace lexora::gtk {

namespace {

platform::ContextMenuEntry contextMenuEntryOf(WebKitContextMenuAction action) {
    using E = platform::ContextMenuEntry;
    static const std::map<WebKitContextMenuAction, E> entries{
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, E::OpenLink},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW, E::OpenLinkInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, E::DownloadLinkedFile},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, E::CopyLink},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW, E::OpenImageInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK, E::DownloadImage},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, E::CopyImage},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD, E::CopyImageAddress},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW, E::OpenFrameInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW, E::OpenVideoInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW, E::OpenAudioInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK, E::DownloadVideo},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK, E::DownloadAudio},
        {WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN, E::EnterVideoFullScreen},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, E::GoBack},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, E::GoForward},
        {WEBKIT_CONTEXT_MENU_ACTION_STOP, E::Stop},
        {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, E::Reload},
        {WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT, E::InspectElement},
    };
    auto found = entries.find(action);
    return found == entries.end() ? E::Other : found->second;
}

// The entries that act on the link under the pointer.
const std::set<WebKitContextMenuAction> LinkActions{
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
    WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
    WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
    WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD,
};

// The engine's own entry stays (it follows the link in its frame, or asks
// for a new window for it); its choice is remembered for the request it
// makes, with the origin that request is reported with.
void noteChoiceOf(WebKitContextMenuItem* item, const std::string& link, platform::NavigationOrigin origin,
                  const ChosenOpenLink& chosen) {
    GAction* engineAction = webkit_context_menu_item_get_gaction(item);
    if (!engineAction)
        return;
    struct Choice {
        std::weak_ptr<ChosenLink> chosen;
        ChosenLink link;
    };
    g_signal_connect_data(
        engineAction, "activate",
        G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
            auto* choice = static_cast<Choice*>(data);
            if (const auto target = choice->chosen.lock())
                *target = choice->link;
        }),
        new Choice{chosen, {link, origin}}, [](gpointer data, GClosure*) { delete static_cast<Choice*>(data); },
        GConnectFlags(0));
}

// The engine's Open Link in New Window in the same place, titled Open Link
// in Browser: its choice makes the engine ask for a new window for the link.
void makeOpenInBrowser(WebKitContextMenu* menu, WebKitContextMenuItem* item, const std::string& link,
                       const ChosenOpenLink& chosen) {
    const std::string title = gtkMnemonic(platform::OpenLinkInBrowserMnemonicTitle);
    WebKitContextMenuItem* replacement =
        webkit_context_menu_item_new_from_stock_action_with_label(WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
                                                                 title.c_str());
    webkit_context_menu_insert(menu, replacement, g_list_index(webkit_context_menu_get_items(menu), item));
    webkit_context_menu_remove(menu, item);
    noteChoiceOf(replacement, link, platform::NavigationOrigin::OpenLinkInBrowserEntry, chosen);
}

}  // namespace

bool applyContextMenuPlan(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::UiClient& ui,
                          const ChosenOpenLink& chosen) {
    const gchar* link = webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    *chosen = ChosenLink{};
    std::vector<WebKitContextMenuItem*> engineItems;
    std::vector<platform::ContextMenuItem> items;
    for (GList* entry = webkit_context_menu_get_items(menu); entry; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        engineItems.push_back(item);
        if (webkit_context_menu_item_is_separator(item)) {
            items.push_back({platform::ContextMenuEntry::Other, platform::ContextMenuItemKind::Separator, std::nullopt});
            continue;
        }
        const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
        std::optional<std::string> itemLink;
        if (link && LinkActions.contains(action))
            itemLink = link;
        items.push_back({contextMenuEntryOf(action), platform::ContextMenuItemKind::Action, itemLink});
    }
    const std::vector<platform::ContextMenuChange> plan = ui.planContextMenu(items);
    LEXORA_ASSERT(plan.size() == items.size(), "a context-menu plan of another length than the menu");
    for (std::size_t i = 0; i < engineItems.size(); ++i) {
        switch (plan[i]) {
        case platform::ContextMenuChange::Keep:
            if (items[i].link && webkit_context_menu_item_get_stock_action(engineItems[i]) == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK)
                noteChoiceOf(engineItems[i], *items[i].link, platform::NavigationOrigin::OpenLinkEntry, chosen);
            break;
        case platform::ContextMenuChange::Remove:
            webkit_context_menu_remove(menu, engineItems[i]);
            break;
        case platform::ContextMenuChange::OpenInBrowser:
            if (items[i].link)
                makeOpenInBrowser(menu, engineItems[i], *items[i].link, chosen);
            else
                webkit_context_menu_remove(menu, engineItems[i]);
            break;
        }
    }
    // Nothing left: no menu at all.
    return webkit_context_menu_get_n_items(menu) == 0;
}

}  // namespace lexora::gtk
