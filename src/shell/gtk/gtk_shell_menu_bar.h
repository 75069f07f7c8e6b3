#pragma once
// The core's menu tree as a GTK menu bar inside a window. Accelerators follow
// the Linux convention: Command becomes Ctrl, Option becomes Alt, Control
// becomes Super. Items that mean nothing on Linux (Services, Hide Others,
// Show All) are left out. Labels show their mnemonics (Alt+letter).

#include <memory>
#include <optional>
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
    // The action of the item whose accelerator (or function key) the key
    // press is; none when it is no item's.
    std::optional<platform::MenuAction> shortcutAction(const GdkEventKey& event) const;
    // True for a key that opens the bar for the keyboard: the toolkit's menu
    // bar key (F10) or Alt with a menu's mnemonic.
    bool opensBar(const GdkEventKey& event) const;
    // Opens the bar's first menu for the keyboard, as F10 does; false when
    // the bar is not shown.
    bool openForKeyboard();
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
    void perform(const Binding& binding);
    void addAccelerator(GtkWidget* widget, guint key, GdkModifierType modifiers, platform::MenuAction action,
                        GtkAccelFlags flags);

    struct Shortcut {
        guint key;  // lower case
        GdkModifierType modifiers;
        platform::MenuAction action;
        GtkWidget* widget;  // the menu item, owned by its menu
    };
    std::vector<Shortcut> shortcuts_;

    platform::MenuTarget& target_;
    GtkShellWindow& window_;
    GtkAccelGroup* accelerators_;
    GtkWidget* bar_;
    std::vector<std::unique_ptr<Binding>> bindings_;
};

}  // namespace lexora::gtk
