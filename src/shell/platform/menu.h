#pragma once
// The native menu bar as the core hands it to a backend (NSMenu/NSMenuItem).

#include <cstdint>
#include <string>
#include <vector>

namespace lexora::platform {

// The AppKit selector a standard item sends along the responder chain.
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
    PerformClose,            // performClose:
    Terminate,               // terminate:
    FireMenuItemAction,      // fireMenuItemAction: with the item as target
    ArrangeInFront,          // arrangeInFront:
};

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

struct NativeMenuItem {
    std::string id;
    NativeMenuItemKind kind = NativeMenuItemKind::Item;
    std::string title;  // after the label rules
    MenuAction action = MenuAction::None;
    std::string keyEquivalent;       // empty: none; letters in lower case
    std::uint64_t modifierMask = 0;  // Modifier* bits
    bool enabled = true;
    std::vector<NativeMenuItem> children;  // for Submenu
};

struct NativeMenu {
    std::string id;
    std::vector<NativeMenuItem> submenus;
};

// What a platform's menu bar has no place for: the core leaves these items out
// of the menu it hands over, and then separators that would stand first, last
// or two in a row.
struct MenuSupport {
    bool servicesMenu = true;                          // a Services item is shown
    std::vector<MenuAction> actionsWithoutMeaning;     // standard items left out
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
