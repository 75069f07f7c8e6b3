#pragma once
// The keys of an installed menu bar: every item's shortcut and further keys
// as the native menu has them, the key that leaves full screen, and, on a
// desktop whose menu bar opens by keyboard, the keys that open it (the
// toolkit's own, and Alt with a menu's mnemonic). A key press is matched
// here once, as the toolkit matches accelerators: each reading of the
// press in turn, the items in menu order.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/key_press.h"
#include "shell/platform/native_menu.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

// Whether the items of that action are enabled now (Back with no history is
// not); `itemEnabled` is the item's own flag in the native menu.
using ActionEnabled = std::function<bool(platform::MenuAction action, bool itemEnabled)>;

class MenuKeys {
public:
    // No keys: nothing is a shortcut.
    MenuKeys() = default;
    // The keys of `menu` as the backend of that desktop shows it.
    MenuKeys(const platform::NativeMenu& menu, platform::Desktop desktop);

    // The choice the press is the shortcut of, in a window in that mode;
    // none when it is no enabled item's and opens nothing.
    std::optional<platform::MenuChoice> resolve(const platform::KeyPress& press, platform::WindowMode mode,
                                                const ActionEnabled& enabled) const;
    // The keys that leave full screen, as that desktop writes keys: the
    // full-screen exit key, then the Toggle Full Screen item's own key
    // ("Esc", "F11" on Linux; "⌃⌘F" on macOS). Empty without a menu.
    std::vector<std::string> fullScreenExitKeyNames() const;

private:
    struct Shortcut {
        platform::KeyChord chord;
        platform::MenuAction action;
        std::string itemId;
        bool itemEnabled;
    };
    struct Mnemonic {
        // The key as the menu names keys ("f").
        std::string key;
        std::string submenuId;
    };
    void addItems(const std::vector<platform::NativeMenuItem>& items);
    // False where the menu bar has no keyboard way in.
    bool opensByKeyboard() const { return desktop_ == platform::Desktop::Linux; }

    // In menu order, each item's own key before its further keys.
    std::vector<Shortcut> shortcuts_;
    std::string fullScreenExitKey_;
    platform::Desktop desktop_ = platform::Desktop::MacOS;
    std::vector<Mnemonic> mnemonics_;
};

}  // namespace lexora::shell
