#pragma once
// The core's menu tree as a GTK menu bar inside a window. Accelerators follow
// the Linux convention: Command becomes Ctrl, Option becomes Alt, Control
// becomes Super. Items that mean nothing on Linux (Services, Hide Others,
// Show All) are left out. Labels show their mnemonics (Alt+letter).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "shell/platform/native_menu.h"

namespace lexora::gtk {

class GtkShellWindow;

class GtkShellMenuBar {
public:
    // Builds the bar; its accelerators go into the window's group.
    GtkShellMenuBar(const platform::NativeMenu& menu, platform::MenuTarget& target, GtkShellWindow& window,
                    GtkAccelGroup* accelerators);
    GtkShellMenuBar(const GtkShellMenuBar&) = delete;
    GtkShellMenuBar& operator=(const GtkShellMenuBar&) = delete;
    ~GtkShellMenuBar();

    // The bar's widget, owned by the container it is packed into.
    GtkWidget* widget() const { return bar_; }
    // Opens that submenu of the bar (empty: the first one shown) for the
    // keyboard, as F10 or its mnemonic does; false when the bar is not shown.
    bool openForKeyboard(const std::string& submenuId);
    // Carries out the action of the item of that id, as a choice of it does.
    // Close Window and Quit may end this object.
    void perform(platform::MenuAction action, const std::string& itemId);
    // Every item of that action becomes sensitive or not (with its shortcut).
    void setActionEnabled(platform::MenuAction action, bool enabled);

private:
    struct Binding {
        GtkShellMenuBar* bar;
        std::string id;
        platform::MenuAction action;
        GtkWidget* widget;  // the menu item, owned by its menu
    };
    GtkWidget* buildMenu(const std::vector<platform::NativeMenuItem>& items);
    GtkWidget* buildItem(const platform::NativeMenuItem& item);
    static void onActivate(GtkMenuItem*, gpointer binding);
    void addAccelerator(GtkWidget* widget, guint key, GdkModifierType modifiers, GtkAccelFlags flags);

    platform::MenuTarget& target_;
    GtkShellWindow& window_;
    GtkAccelGroup* accelerators_;
    GtkWidget* bar_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    // The items that carry a submenu, by its id; owned by their menus.
    std::map<std::string, GtkWidget*> submenus_;
};

}  // namespace lexora::gtk
