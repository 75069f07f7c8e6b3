// Which key press is which item's shortcut in the installed menu, matched
// once as the toolkit matches accelerators (each reading of the press in
// turn, the items in menu order), on the Linux desktop and on macOS.

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/menu/menu_keys.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::KeyChord;
using platform::KeyPress;
using platform::MenuAction;
using platform::WindowMode;
using testing::ShellHarness;

constexpr std::uint64_t Cmd = platform::ModifierCommand;
constexpr std::uint64_t Shift = platform::ModifierShift;
constexpr std::uint64_t Alt = platform::ModifierOption;
constexpr std::uint64_t Ctrl = platform::ModifierControl;

KeyPress press(std::vector<KeyChord> readings, bool opensMenuBar = false) {
    KeyPress made;
    made.readings = std::move(readings);
    made.opensMenuBar = opensMenuBar;
    return made;
}

// What a press should be: an item of that action (the first in menu order
// with that key), a key of no item, or the menu of that title opened.
struct Expected {
    enum class Of { Item, NoItem, Menu };
    Expected(MenuAction chosen, Of what = Of::Item, std::string title = {})
        : action(chosen), of(what), menuTitle(std::move(title)) {}
    MenuAction action;
    Of of;
    std::string menuTitle;
};

struct Case {
    const char* name;
    KeyPress press;
    WindowMode mode;
    std::optional<Expected> expected;
};

class MenuKeysTest : public ::testing::Test {
protected:
    const MenuKeys& install(platform::Desktop desktop) {
        shell.app.desktopConventions = desktop;
        return shell.installDefaultMenu().installedKeys();
    }
    // The id of the first item of that action that has `key`, in menu order.
    std::string itemWithKey(MenuAction action, const std::string& key) const {
        std::string found;
        const auto visit = [&](auto& self, const std::vector<platform::NativeMenuItem>& items) -> void {
            for (const auto& item : items) {
                const bool hasKey =
                    item.keyEquivalent == key ||
                    std::any_of(item.alternateKeys.begin(), item.alternateKeys.end(),
                                [&](const platform::AlternateKey& alternate) { return alternate.keyEquivalent == key; });
                if (found.empty() && item.action == action && hasKey)
                    found = item.id;
                self(self, item.children);
            }
        };
        visit(visit, shell.app.mainMenu()->submenus);
        return found;
    }
    std::string menuWithTitle(const std::string& title) const {
        for (const auto& submenu : shell.app.mainMenu()->submenus) {
            if (submenu.title == title)
                return submenu.id;
        }
        return {};
    }
    void check(const MenuKeys& keys, const std::vector<Case>& cases, const ActionEnabled& enabled) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const auto choice = keys.resolve(c.press, c.mode, enabled);
            ASSERT_EQ(choice.has_value(), c.expected.has_value());
            if (!choice)
                continue;
            EXPECT_EQ(choice->action, c.expected->action);
            switch (c.expected->of) {
            case Expected::Of::Item: {
                const std::string key = c.press.readings.empty() ? "" : [&] {
                    // The reading that matched is the first that names a key of the action.
                    for (const KeyChord& reading : c.press.readings) {
                        if (!itemWithKey(c.expected->action, reading.key).empty())
                            return reading.key;
                    }
                    return std::string();
                }();
                EXPECT_FALSE(choice->itemId.empty());
                EXPECT_EQ(choice->itemId, itemWithKey(c.expected->action, key));
                EXPECT_TRUE(choice->submenuId.empty());
                break;
            }
            case Expected::Of::NoItem:
                EXPECT_TRUE(choice->itemId.empty());
                EXPECT_TRUE(choice->submenuId.empty());
                break;
            case Expected::Of::Menu:
                EXPECT_TRUE(choice->itemId.empty());
                EXPECT_EQ(choice->submenuId, c.expected->menuTitle.empty() ? "" : menuWithTitle(c.expected->menuTitle));
                break;
            }
        }
    }

    ShellHarness shell;
};

const ActionEnabled AsTheMenuSays = [](MenuAction, bool itemEnabled) { return itemEnabled; };

TEST_F(MenuKeysTest, OnTheLinuxDesktop) {
    const MenuKeys& keys = install(platform::Desktop::Linux);
    using Of = Expected::Of;
    const WindowMode W = WindowMode::Windowed;
    const WindowMode F = WindowMode::FullScreen;
    const std::vector<Case> cases{
        {"Close Window, the File menu's first", press({{"w", Cmd}}), W, Expected{MenuAction::PerformClose}},
        {"Quit", press({{"q", Cmd}}), F, Expected{MenuAction::Terminate}},
        {"every modifier held wins over fewer", press({{"g", Cmd | Shift}, {"g", Cmd}}), W,
         Expected{MenuAction::FindPrevious}},
        {"without the Shift that typed the plus", press({{"+", Cmd | Shift}, {"+", Cmd}}), W,
         Expected{MenuAction::ZoomIn}},
        {"a further key of an item", press({{"=", Cmd}}), W, Expected{MenuAction::ZoomIn}},
        {"plus on the keypad", press({{"+", Cmd, true}}), W, Expected{MenuAction::ZoomIn}},
        {"minus on the keypad", press({{"-", Cmd, true}}), W, Expected{MenuAction::ZoomOut}},
        {"zero on the keypad", press({{"0", Cmd, true}}), W, Expected{MenuAction::ActualSize}},
        {"zero", press({{"0", Cmd}}), W, Expected{MenuAction::ActualSize}},
        {"a key of the keypad that has none there", press({{"=", Cmd, true}}), W, std::nullopt},
        {"F11", press({{"F11", 0}}), W, Expected{MenuAction::ToggleFullScreen}},
        {"the catalogue's full-screen key still works", press({{"f", Cmd | Ctrl}}), W,
         Expected{MenuAction::ToggleFullScreen}},
        {"Esc leaves full screen", press({{"Escape", 0}}), F, Expected{MenuAction::ToggleFullScreen, Of::NoItem}},
        {"Esc in a window", press({{"Escape", 0}}), W, std::nullopt},
        {"Shift+Esc in full screen", press({{"Escape", Shift}}), F, std::nullopt},
        {"F5", press({{"F5", 0}}), W, Expected{MenuAction::Reload}},
        {"Shift+F5", press({{"F5", Shift}}), W, Expected{MenuAction::ReloadFromOrigin}},
        {"Back with no history", press({{"Left", Alt}}), W, std::nullopt},
        {"the toolkit's menu bar key", press({{"F10", 0}}, true), W, Expected{MenuAction::OpenMenuBar, Of::Menu}},
        {"Alt with the File menu's mnemonic", press({{"f", Alt}}), W, Expected{MenuAction::OpenMenuBar, Of::Menu, "File"}},
        {"Alt with the Edit menu's mnemonic", press({{"e", Alt}}), F, Expected{MenuAction::OpenMenuBar, Of::Menu, "Edit"}},
        {"Alt+Shift with a mnemonic", press({{"f", Alt | Shift}}), W, std::nullopt},
        {"Alt with a letter no menu has", press({{"j", Alt}}), W, std::nullopt},
        {"the same key in the keyboard's other layout", press({{"\xd1\x86", Cmd}, {"w", Cmd}}), W,
         Expected{MenuAction::PerformClose}},
        {"modifiers no item has", press({{"w", Cmd | Alt}}), W, std::nullopt},
        {"a letter no item has", press({{"j", Cmd}}), W, std::nullopt},
        {"a press that can be no menu key", press({}), W, std::nullopt},
    };
    check(keys, cases, AsTheMenuSays);
    // With history, Back's key is Back's.
    const ActionEnabled withHistory = [](MenuAction action, bool itemEnabled) {
        return action == MenuAction::GoBack || action == MenuAction::GoForward || itemEnabled;
    };
    check(keys,
          {{"Back", press({{"Left", Alt}}), W, Expected{MenuAction::GoBack}},
           {"Forward", press({{"Right", Alt}}), W, Expected{MenuAction::GoForward}}},
          withHistory);
}

TEST_F(MenuKeysTest, OnMacOS) {
    const MenuKeys& keys = install(platform::Desktop::MacOS);
    const WindowMode W = WindowMode::Windowed;
    const WindowMode F = WindowMode::FullScreen;
    const std::vector<Case> cases{
        {"Close Window", press({{"w", Cmd}}), W, Expected{MenuAction::PerformClose}},
        {"Full Screen", press({{"f", Cmd | Ctrl}}), F, Expected{MenuAction::ToggleFullScreen}},
        {"Hide Others", press({{"h", Cmd | Alt}}), W, Expected{MenuAction::HideOtherApplications}},
        // No mnemonics, no menu bar key and no full-screen exit key here.
        {"Alt with a mnemonic", press({{"f", Alt}}), W, std::nullopt},
        {"the menu bar key", press({{"F10", 0}}, true), W, std::nullopt},
        {"Esc in full screen", press({{"Escape", 0}}), F, std::nullopt},
        {"F11", press({{"F11", 0}}), W, std::nullopt},
    };
    check(keys, cases, AsTheMenuSays);
}

TEST(MenuKeys, WithoutAMenuNothingIsAShortcut) {
    const MenuKeys none;
    EXPECT_FALSE(none.resolve(press({{"w", Cmd}}), WindowMode::Windowed, AsTheMenuSays).has_value());
    EXPECT_FALSE(none.resolve(press({{"F10", 0}}, true), WindowMode::Windowed, AsTheMenuSays).has_value());
}

}  // namespace
}  // namespace lexora::shell
