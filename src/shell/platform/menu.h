#pragma once
// The native menu bar as the core hands it to a backend (NSMenu/NSMenuItem).

#include <cstdint>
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
    // Close Window: the window's closeWindowThroughCore:, which asks the
    // core as the close button does (not performClose:, which beeps when
    // the delegate says no and needs a close button).
    PerformClose,            // closeWindowThroughCore:
    Terminate,               // terminate:
    FireMenuItemAction,      // fireMenuItemAction: with the item as target
    ArrangeInFront,          // arrangeInFront:
    // Page commands: sent to the content view of the key window, which
    // hands them to its web view delegate's performPageCommand.
    ActualSize,              // pageActualSize:        PageCommand::ActualSize
    ZoomIn,                  // pageZoomIn:            PageCommand::ZoomIn
    ZoomOut,                 // pageZoomOut:           PageCommand::ZoomOut
    Find,                    // pageFind:              PageCommand::Find
    FindNext,                // pageFindNext:          PageCommand::FindNext
    FindPrevious,            // pageFindPrevious:      PageCommand::FindPrevious
    Print,                   // pagePrint:             PageCommand::Print
    // Not WKWebView's reload: and reloadFromOrigin:: the core decides what
    // a reload does.
    Reload,                  // pageReload:            PageCommand::Reload
    ReloadFromOrigin,        // pageReloadIgnoringCache: PageCommand::ReloadIgnoringCache
};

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
    // "Escape"), when the page leaves it unhandled, leaves full screen;
    // empty: no such key.
    std::string fullScreenExitKey;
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
