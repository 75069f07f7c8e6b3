#pragma once
// The native menu bar as the core hands it to a backend (NSMenu/NSMenuItem).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexora::platform {

// The action a standard item sends along the responder chain; the AppKit
// backend's selector for each is in the comment.
enum class MenuAction {
    None,
    Copy,                    // copy:
    Cut,                     // cut:
    Paste,                   // paste:
    SelectAll,               // selectAll:
    Undo,                    // undo:
    Redo,                    // redo:
    PerformMiniaturize,      // performMiniaturize:
    PerformZoom,             // performZoom:
    ToggleFullScreen,        // toggleFullScreen:
    Hide,                    // hide:
    HideOtherApplications,   // hideOtherApplications:
    UnhideAllApplications,   // unhideAllApplications:
    // Close Window: the window's closeWindowThroughCore:, which hands the
    // choice to the core (WindowDelegate::closeChosen); not performClose:,
    // which asks the delegate, beeps at its no and needs a close button.
    PerformClose,            // closeWindowThroughCore:
    Terminate,               // terminate:
    FireMenuItemAction,      // fireMenuItemAction: with the item as target
    ArrangeInFront,          // arrangeInFront:
    // Page commands (pageCommandFor): sent to the web view of the key
    // window, which hands them to its UI client's performPageCommand (on
    // macOS the content view's performPageCommand: with the action as the
    // item's tag; never WKWebView's reload:, reloadFromOrigin:, goBack: or
    // goForward:, so that the core decides what each does).
    ActualSize,
    ZoomIn,
    ZoomOut,
    Find,
    FindNext,
    FindPrevious,
    Print,
    Reload,
    ReloadFromOrigin,
    GoBack,
    GoForward,
    GoHome,
    CopyPageAddress,
    OpenPageInBrowser,
    // No item carries it: a key that opens the menu bar for the keyboard
    // (F10, or Alt with a menu's mnemonic, on Linux), as the core resolves a
    // key press to it (MenuChoice).
    OpenMenuBar,
};

// What the user asks of the page through the menu, its shortcuts or the
// find bar.
enum class PageCommand {
    ActualSize,
    ZoomIn,
    ZoomOut,
    Find,
    FindNext,
    FindPrevious,
    Print,
    Reload,
    ReloadIgnoringCache,
    GoBack,
    GoForward,
    // The LMS site's start page.
    GoHome,
    // The address of the page shown (http and https pages only).
    CopyPageAddress,
    OpenPageInBrowser,
};

// The page command a menu action gives the web view of the key window;
// absent for an action that is not a page command. Every backend routes
// its menu through this one table.
inline std::optional<PageCommand> pageCommandFor(MenuAction action) {
    switch (action) {
    case MenuAction::ActualSize:
        return PageCommand::ActualSize;
    case MenuAction::ZoomIn:
        return PageCommand::ZoomIn;
    case MenuAction::ZoomOut:
        return PageCommand::ZoomOut;
    case MenuAction::Find:
        return PageCommand::Find;
    case MenuAction::FindNext:
        return PageCommand::FindNext;
    case MenuAction::FindPrevious:
        return PageCommand::FindPrevious;
    case MenuAction::Print:
        return PageCommand::Print;
    case MenuAction::Reload:
        return PageCommand::Reload;
    case MenuAction::ReloadFromOrigin:
        return PageCommand::ReloadIgnoringCache;
    case MenuAction::GoBack:
        return PageCommand::GoBack;
    case MenuAction::GoForward:
        return PageCommand::GoForward;
    case MenuAction::GoHome:
        return PageCommand::GoHome;
    case MenuAction::CopyPageAddress:
        return PageCommand::CopyPageAddress;
    case MenuAction::OpenPageInBrowser:
        return PageCommand::OpenPageInBrowser;
    default:
        return std::nullopt;
    }
}

// Which desktop's conventions the menu follows.
enum class Desktop { MacOS, Linux };

// NSEventModifierFlag bits of a key equivalent.
inline constexpr std::uint64_t ModifierShift = 1ull << 17;
inline constexpr std::uint64_t ModifierControl = 1ull << 18;
inline constexpr std::uint64_t ModifierOption = 1ull << 19;
inline constexpr std::uint64_t ModifierCommand = 1ull << 20;

enum class NativeMenuItemKind {
    Item,       // initWithTitle:action:keyEquivalent:
    Separator,  // separatorItem
    Submenu,    // an item carrying an NSMenu
    Services,   // an item carrying a fresh NSMenu registered with setServicesMenu:
};

// A further key that chooses an item, besides its key equivalent. Keys of
// more than one character are named as the toolkit names them ("F11").
struct AlternateKey {
    std::string keyEquivalent;
    std::uint64_t modifierMask = 0;
    // The key of that name on the numeric keypad ("+", "-", "0").
    bool keypad = false;
    bool operator==(const AlternateKey&) const = default;
};

struct NativeMenuItem {
    std::string id;
    NativeMenuItemKind kind = NativeMenuItemKind::Item;
    std::string title;  // after the label rules
    // The title with its mnemonic marked by one "&" ("&&" is a literal "&"),
    // for a platform whose menus show mnemonics (Alt+letter on Linux);
    // empty for a separator.
    std::string mnemonicTitle;
    MenuAction action = MenuAction::None;
    std::string keyEquivalent;       // empty: none; letters in lower case
    std::uint64_t modifierMask = 0;  // Modifier* bits
    std::vector<AlternateKey> alternateKeys;
    bool enabled = true;
    std::vector<NativeMenuItem> children;  // for Submenu
};

struct NativeMenu {
    std::string id;
    std::vector<NativeMenuItem> submenus;
    // While the window is in full screen, this key (a toolkit key name,
    // "Escape") without modifiers is a shortcut of ToggleFullScreen: it
    // leaves full screen, routed as that shortcut is; empty: no such key.
    std::string fullScreenExitKey;
};

// What the core resolved a key press to (InputClient::keyPressed): the
// backend carries it out as it carries out the user's choice of the item.
struct MenuChoice {
    MenuAction action = MenuAction::None;
    // The item; empty for a key no item carries (the full-screen exit key,
    // a key that opens the menu bar).
    std::string itemId;
    // With OpenMenuBar: the submenu to open; empty for the first one shown.
    std::string submenuId;
    bool operator==(const MenuChoice&) const = default;
};

// Receives activations of items whose action is FireMenuItemAction.
class MenuTarget {
public:
    virtual ~MenuTarget() = default;
    // Called on the main thread when the user chooses such an item; nothing
    // to apply.
    virtual void fireMenuItemAction(const std::string& itemId) = 0;
};

}  // namespace lexora::platform
