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

// A key as the desktop writes it beside a menu item: modifiers in the
// desktop's order, then the key (a letter in upper case).
std::string keyName(const platform::KeyChord& chord, platform::Desktop desktop) {
    std::string key = chord.key;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    const auto held = [&chord](std::uint64_t modifier) { return (chord.modifiers & modifier) != 0; };
    std::string name;
    if (desktop == platform::Desktop::MacOS) {
        if (key == "Escape")
            key = "\u238B";
        name += held(platform::ModifierControl) ? "\u2303" : "";
        name += held(platform::ModifierOption) ? "\u2325" : "";
        name += held(platform::ModifierShift) ? "\u21E7" : "";
        name += held(platform::ModifierCommand) ? "\u2318" : "";
        return name + key;
    }
    // As the Linux backend binds them: Command is Ctrl there, Control Super.
    if (key == "Escape")
        key = "Esc";
    name += held(platform::ModifierShift) ? "Shift+" : "";
    name += held(platform::ModifierCommand) ? "Ctrl+" : "";
    name += held(platform::ModifierOption) ? "Alt+" : "";
    name += held(platform::ModifierControl) ? "Super+" : "";
    return name + key;
}

}  // namespace

MenuKeys::MenuKeys(const platform::NativeMenu& menu, platform::Desktop desktop)
    : fullScreenExitKey_(menu.fullScreenExitKey),
      desktop_(desktop),
      opensByKeyboard_(desktop == platform::Desktop::Linux) {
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

std::vector<std::string> MenuKeys::fullScreenExitKeyNames() const {
    std::vector<std::string> names;
    if (!fullScreenExitKey_.empty())
        names.push_back(keyName({fullScreenExitKey_, 0, false}, desktop_));
    // The item's own key comes before its further keys.
    for (const Shortcut& shortcut : shortcuts_) {
        if (shortcut.action == platform::MenuAction::ToggleFullScreen) {
            names.push_back(keyName(shortcut.chord, desktop_));
            break;
        }
    }
    return names;
}

}  // namespace lexora::shell
