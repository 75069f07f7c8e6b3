#include "shell/menu/menu_keys.h"

#include <array>
#include <utility>

#include "base/ascii.h"

namespace lexora::shell {
namespace {

// The letter after the single "&" of a title ("&&" is an ampersand), as
// the menu names keys; empty without one.
std::string mnemonicKey(const std::string& title) {
    for (std::size_t i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != '&')
            continue;
        if (title[i + 1] != '&')
            return std::string(1, toAsciiLower(title[i + 1]));
        ++i;
    }
    return {};
}

struct KeyWords {
    // The modifiers in the order the desktop writes them, each with its word.
    std::array<std::pair<std::uint64_t, const char*>, 4> modifiers;
    const char* escape;
};

const KeyWords MacKeyWords{{{{platform::ModifierControl, "\u2303"},
                             {platform::ModifierOption, "\u2325"},
                             {platform::ModifierShift, "\u21E7"},
                             {platform::ModifierCommand, "\u2318"}}},
                           "\u238B"};
// As the Linux backend binds them: Command is Ctrl there, Control Super.
const KeyWords LinuxKeyWords{{{{platform::ModifierShift, "Shift+"},
                               {platform::ModifierCommand, "Ctrl+"},
                               {platform::ModifierOption, "Alt+"},
                               {platform::ModifierControl, "Super+"}}},
                             "Esc"};

// A key as the desktop writes it beside a menu item: its modifiers, then
// the key (a letter in upper case).
std::string keyName(const platform::KeyChord& chord, platform::Desktop desktop) {
    const KeyWords& words = desktop == platform::Desktop::MacOS ? MacKeyWords : LinuxKeyWords;
    std::string name;
    for (const auto& [modifier, word] : words.modifiers) {
        if ((chord.modifiers & modifier) != 0)
            name += word;
    }
    std::string key = chord.key == "Escape" ? words.escape : chord.key;
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    return name + key;
}

}  // namespace

MenuKeys::MenuKeys(const platform::NativeMenu& menu, platform::Desktop desktop)
    : fullScreenExitKey_(menu.fullScreenExitKey),
      desktop_(desktop) {
    for (const platform::NativeMenuItem& submenu : menu.submenus) {
        addItems(submenu.children);
        if (!opensByKeyboard())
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
    if (!opensByKeyboard())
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
