#pragma once
// The menu model: a menu bar of submenus holding standard items (and items
// of the application's own, which this program has none of), each with a
// text id, turned into the native menu a backend installs.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/result.h"
#include "shell/menu/about_info.h"
#include "shell/menu/accelerator.h"
#include "shell/menu/menu_keys.h"
#include "shell/platform/native_menu.h"
#include "shell/menu/standard_item.h"

namespace lexora::shell {

inline constexpr const char* WindowSubmenuId = "__veska_window_menu__";
inline constexpr const char* HelpSubmenuId = "__veska_help_menu__";

// The next value of the process-wide menu id counter ("1", "2", ...).
std::string nextMenuId();

struct StandardItem {
    std::string id;
    StandardItemKind kind = StandardItemKind::Separator;
    // The caller's own label text; absent: the kind's.
    std::optional<std::string> text;
    std::optional<Accelerator> accelerator;
    bool enabled = true;
    // For the About kind.
    std::optional<AboutInfo> about;

    // The label the menu shows, with the application's name.
    std::string label(std::string_view applicationName) const;
};

// An item of the application's own: its activation is a menu event.
struct CustomItem {
    std::string id;
    std::string text;
    std::optional<Accelerator> accelerator;
    bool enabled = true;
};

using MenuItem = std::variant<StandardItem, CustomItem>;

struct Submenu {
    std::string id;
    // The title before the mnemonic rule ("&File").
    std::string title;
    bool enabled = true;
    std::vector<MenuItem> items;
};

class MenuItemActions;

class Menu {
public:
    explicit Menu(std::string id);
    ~Menu();
    Menu(Menu&&) noexcept;
    Menu& operator=(Menu&&) noexcept;

    const std::string& id() const { return id_; }
    const std::vector<Submenu>& submenus() const { return submenus_; }
    void append(Submenu submenu) { submenus_.push_back(std::move(submenu)); }

    // A top-level entry by id.
    const Submenu* submenu(const std::string& id) const;
    // An item anywhere in the tree by id.
    const MenuItem* item(const std::string& id) const;

    // The native menu with the labels as shown for that application name,
    // following that desktop's conventions.
    platform::NativeMenu toNative(std::string_view applicationName,
                                  platform::Desktop desktop = platform::Desktop::MacOS) const;

    // The target of the native items whose action goes to the menu itself
    // (About, items of the application's own); made when the menu is installed.
    MenuItemActions* actions() const { return actions_.get(); }
    void setActions(std::unique_ptr<MenuItemActions> actions);

    // The keys of the native menu as it was last installed; none before.
    const MenuKeys& installedKeys() const { return installedKeys_; }
    void setInstalledKeys(MenuKeys keys) { installedKeys_ = std::move(keys); }

private:
    std::string id_;
    std::vector<Submenu> submenus_;
    std::unique_ptr<MenuItemActions> actions_;
    MenuKeys installedKeys_;
};

// Creating menu objects: on the main thread only; an id from the counter
// unless one is given.
Result<StandardItem> makeStandardItem(StandardItemKind kind, std::optional<AboutInfo> about = std::nullopt);
Result<Submenu> makeSubmenu(std::string title, std::vector<MenuItem> items, std::optional<std::string> id = std::nullopt);
Result<Menu> makeMenu(std::vector<Submenu> submenus);

}  // namespace lexora::shell
