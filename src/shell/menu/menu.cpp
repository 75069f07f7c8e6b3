#include "shell/menu/menu.h"

#include "base/main_thread.h"
#include "shell/menu/menu_item_actions.h"

namespace lexora::shell {
namespace {

std::atomic<std::uint32_t> menuIdCounter{1};

Result<void> checkMainThread() {
    if (!isProcessMainThread())
        return makeError("menus can only be created on the main thread");
    return success();
}

const MenuItem* findItem(const std::vector<MenuItem>& items, const std::string& id) {
    for (const auto& item : items) {
        const std::string& itemId = std::visit([](const auto& entry) -> const std::string& { return entry.id; }, item);
        if (itemId == id)
            return &item;
    }
    return nullptr;
}

// What a Linux desktop expects of a standard item: "Zoom" reads as page zoom
// there, so the window's item is called Maximize; F11 toggles full screen
// (and the menu shows it); F5 reloads (and Shift+F5 ignoring the cache);
// Alt+Left and Alt+Right go back and forward, and Alt+Home home, as in its
// browsers.
std::optional<std::string> desktopLabelText(const StandardItem& item, platform::Desktop desktop) {
    if (item.text)
        return item.text;
    if (desktop == platform::Desktop::Linux && item.kind == StandardItemKind::Maximize)
        return "Ma&ximize";
    return std::nullopt;
}

std::vector<platform::AlternateKey> desktopAlternateKeys(const StandardItem& item, platform::Desktop desktop) {
    std::vector<platform::AlternateKey> keys = standardItemInfo(item.kind).alternateKeys;
    if (desktop == platform::Desktop::Linux && item.kind == StandardItemKind::FullScreen)
        keys.push_back({"F11", 0, false});
    if (desktop == platform::Desktop::Linux && item.kind == StandardItemKind::Reload)
        keys.push_back({"F5", 0, false});
    if (desktop == platform::Desktop::Linux && item.kind == StandardItemKind::ReloadIgnoringCache)
        keys.push_back({"F5", platform::ModifierShift, false});
    return keys;
}

platform::NativeMenuItem nativeItem(const StandardItem& item, std::string_view applicationName,
                                    platform::Desktop desktop) {
    const StandardItemInfo& info = standardItemInfo(item.kind);
    platform::NativeMenuItem native;
    native.id = item.id;
    native.enabled = item.enabled;
    if (item.kind == StandardItemKind::Separator) {
        native.kind = platform::NativeMenuItemKind::Separator;
        return native;
    }
    native.kind = item.kind == StandardItemKind::Services ? platform::NativeMenuItemKind::Services
                                                           : platform::NativeMenuItemKind::Item;
    native.mnemonicTitle = standardItemLabelText(item.kind, desktopLabelText(item, desktop), applicationName);
    native.title = applyMnemonicRule(native.mnemonicTitle);
    native.action = info.action;
    if (item.accelerator) {
        native.keyEquivalent = item.accelerator->keyEquivalent();
        native.modifierMask = item.accelerator->modifierMask();
        native.alternateKeys = desktopAlternateKeys(item, desktop);
    }
    if (desktop == platform::Desktop::Linux && item.accelerator) {
        const auto linuxKey = [&native](std::string key, std::uint64_t mask) {
            native.keyEquivalent = std::move(key);
            native.modifierMask = mask;
        };
        switch (item.kind) {
        case StandardItemKind::FullScreen: {
            // F11 is what the menu shows; the catalogue's key still works.
            std::vector<platform::AlternateKey> keys{{native.keyEquivalent, native.modifierMask, false}};
            for (const auto& key : native.alternateKeys) {
                if (key.keyEquivalent != "F11")
                    keys.push_back(key);
            }
            native.alternateKeys = std::move(keys);
            linuxKey("F11", 0);
            break;
        }
        case StandardItemKind::GoBack:
            linuxKey("Left", platform::ModifierOption);
            break;
        case StandardItemKind::GoForward:
            linuxKey("Right", platform::ModifierOption);
            break;
        case StandardItemKind::GoHome:
            linuxKey("Home", platform::ModifierOption);
            break;
        default:
            break;
        }
    }
    return native;
}

platform::NativeMenuItem nativeItem(const CustomItem& item) {
    platform::NativeMenuItem native;
    native.id = item.id;
    native.kind = platform::NativeMenuItemKind::Item;
    native.mnemonicTitle = item.text;
    native.title = applyMnemonicRule(item.text);
    native.action = platform::MenuAction::FireMenuItemAction;
    native.enabled = item.enabled;
    if (item.accelerator) {
        native.keyEquivalent = item.accelerator->keyEquivalent();
        native.modifierMask = item.accelerator->modifierMask();
    }
    return native;
}

}  // namespace

std::string nextMenuId() { return std::to_string(menuIdCounter.fetch_add(1)); }

std::string StandardItem::label(std::string_view applicationName) const {
    return standardItemLabel(kind, text, applicationName);
}

Menu::Menu(std::string id) : id_(std::move(id)) {}
Menu::~Menu() = default;
Menu::Menu(Menu&&) noexcept = default;
Menu& Menu::operator=(Menu&&) noexcept = default;

void Menu::setActions(std::unique_ptr<MenuItemActions> actions) { actions_ = std::move(actions); }

const Submenu* Menu::submenu(const std::string& id) const {
    for (const auto& entry : submenus_) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

const MenuItem* Menu::item(const std::string& id) const {
    for (const auto& entry : submenus_) {
        if (const MenuItem* found = findItem(entry.items, id))
            return found;
    }
    return nullptr;
}

platform::NativeMenu Menu::toNative(std::string_view applicationName, platform::Desktop desktop) const {
    platform::NativeMenu native;
    native.id = id_;
    for (const auto& entry : submenus_) {
        // A Linux menu bar opens an empty menu as a blank popup: it is not shown there.
        if (desktop == platform::Desktop::Linux && entry.items.empty())
            continue;
        platform::NativeMenuItem submenu;
        submenu.id = entry.id;
        submenu.kind = platform::NativeMenuItemKind::Submenu;
        submenu.mnemonicTitle = entry.title;
        submenu.title = applyMnemonicRule(entry.title);
        submenu.enabled = entry.enabled;
        for (const auto& item : entry.items) {
            if (const auto* standard = std::get_if<StandardItem>(&item))
                submenu.children.push_back(nativeItem(*standard, applicationName, desktop));
            else
                submenu.children.push_back(nativeItem(std::get<CustomItem>(item)));
        }
        native.submenus.push_back(std::move(submenu));
    }
    if (desktop == platform::Desktop::Linux)
        native.fullScreenExitKey = "Escape";
    return native;
}

Result<StandardItem> makeStandardItem(StandardItemKind kind, std::optional<AboutInfo> about) {
    LEXORA_TRY(checkMainThread());
    StandardItem item;
    item.id = nextMenuId();
    item.kind = kind;
    item.accelerator = standardItemInfo(kind).accelerator;
    // Back and Forward wait for a history to go through, the page address's
    // items for a web page.
    item.enabled = kind != StandardItemKind::GoBack && kind != StandardItemKind::GoForward &&
                   kind != StandardItemKind::CopyPageAddress && kind != StandardItemKind::OpenPageInBrowser;
    if (kind == StandardItemKind::About)
        item.about = std::move(about);
    return item;
}

Result<Submenu> makeSubmenu(std::string title, std::vector<MenuItem> items, std::optional<std::string> id) {
    LEXORA_TRY(checkMainThread());
    Submenu submenu;
    submenu.id = id ? std::move(*id) : nextMenuId();
    submenu.title = std::move(title);
    submenu.enabled = true;
    submenu.items = std::move(items);
    return submenu;
}

Result<Menu> makeMenu(std::vector<Submenu> submenus) {
    LEXORA_TRY(checkMainThread());
    Menu menu(nextMenuId());
    for (auto& submenu : submenus)
        menu.append(std::move(submenu));
    return menu;
}

}  // namespace lexora::shell
