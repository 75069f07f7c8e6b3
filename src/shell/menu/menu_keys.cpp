#include "shell/menu/menu_keys.h"

#include "shell/menu/accelerator.h"

namespace lexora::shell {
namespace {

// The letter after the single "&" of a title ("&&" is an ampersand), as
// the menu names keys; empty without one.
std::string mnemonicKey(const std::string& title) {
    for (std::size_t i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != '&')
            continue;
        if (title[i + 1] != '&')
            return Accelerator({}, std::string(1, title[i + 1])).keyEquivalent();
        ++i;
    }
    return {};
}

}  // namespace

MenuKeys::MenuKeys(const platform::NativeMenu& menu, platform::Desktop desktop)
    : fullScreenExitKey_(menu.fullScreenExitKey), opensByKeyboard_(desktop == platform::Desktop::Linux) {
    for (const platform::NativeMenuItem& submenu : menu.submenus) {
        addItems(submenu.children);
        if (!opensByKeyboard_)
            continue;
        if (std::string key = mnemonicKey(submenu.mnemonicTitle); !key.empty())
            mnemonics_.push_back({std::move(key), submenu.id});
    }
}

void MenuKeys::addItems(const std::vector<platform::NativeMenuItem>& items) {
    for (const platform::NativeMenuItem& item : items) {
        if (item.kind == platform::NativeMenuItemKind::Submenu) {
            addItems(item.children);
            continue;
        }
        if (item.kind != platform::NativeMenuItemKind::Item || item.keyEquivalent.empty())
            continue;
        shortcuts_.push_back({{item.keyEquivalent, item.modifierMask, false}, item.action, item.id, item.enabled});
        for (const platform::AlternateKey& alternate : item.alternateKeys)
            shortcuts_.push_back({{alternate.keyEquivalent, alternate.modifierMask, alternate.keypad},
                                  item.action,
                                  item.id,
                                  item.enabled});
    }
}

std::optional<platform::MenuChoice> MenuKeys::resolve(const platform::KeyPress& press, platform::WindowMode mode,
                                                      const ActionEnabled& enabled) const {
    const platform::KeyChord* typed = press.readings.empty() ? nullptr : &press.readings.front();
    // The way out of full screen, without modifiers.
    if (typed != nullptr && mode == platform::WindowMode::FullScreen && !fullScreenExitKey_.empty() &&
        typed->key == fullScreenExitKey_ && typed->modifiers == 0 && !typed->keypad)
        return platform::MenuChoice{platform::MenuAction::ToggleFullScreen, {}, {}};
    // Each reading against every item before the next reading: the key with
    // every modifier held (Ctrl+Shift+G) wins over a reading without those
    // the key used up (Ctrl+G).
    for (const platform::KeyChord& reading : press.readings) {
        for (const Shortcut& shortcut : shortcuts_) {
            if (shortcut.chord == reading && enabled(shortcut.action, shortcut.itemEnabled))
                return platform::MenuChoice{shortcut.action, shortcut.itemId, {}};
        }
    }
    if (!opensByKeyboard_)
        return std::nullopt;
    if (press.opensMenuBar)
        return platform::MenuChoice{platform::MenuAction::OpenMenuBar, {}, {}};
    // Alt with the mnemonic of one of the bar's menus.
    if (typed == nullptr || typed->modifiers != platform::ModifierOption || typed->keypad)
        return std::nullopt;
    for (const Mnemonic& mnemonic : mnemonics_) {
        if (mnemonic.key == typed->key)
            return platform::MenuChoice{platform::MenuAction::OpenMenuBar, {}, mnemonic.submenuId};
    }
    return std::nullopt;
}

}  // namespace lexora::shell
