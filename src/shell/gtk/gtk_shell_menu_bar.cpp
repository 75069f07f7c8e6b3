#include "shell/gtk/gtk_shell_menu_bar.h"

#include <map>

#include <webkit2/webkit2.h>

#include "base/programming_error.h"
#include "shell/gtk/gtk_mnemonic.h"
#include "shell/gtk/gtk_shell_application.h"
#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

namespace {

// Bits add up: Command and Shift together give GDK_CONTROL_MASK | GDK_SHIFT_MASK. A mask bit not
// tested here is dropped, and a mask of 0 gives a bare key such as F11.
GdkModifierType modifiersFor(std::uint64_t mask) {
    unsigned modifiers = 0;
    if (mask & platform::ModifierCommand)
        modifiers |= GDK_CONTROL_MASK;
    if (mask & platform::ModifierShift)
        modifiers |= GDK_SHIFT_MASK;
    if (mask & platform::ModifierOption)
        modifiers |= GDK_MOD1_MASK;
    if (mask & platform::ModifierControl)
        modifiers |= GDK_SUPER_MASK;
    return GdkModifierType(modifiers);
}

// A key named by the core: one character, or the toolkit's key name ("F11").
guint keyvalOf(const std::string& key) {
    // Counts characters, not bytes, so "é" (two bytes in UTF-8) still takes the Unicode path.
    // "F11" has three characters and is looked up by name.
    if (g_utf8_strlen(key.c_str(), -1) == 1)
        return gdk_unicode_to_keyval(g_utf8_get_char(key.c_str()));
    return gdk_keyval_from_name(key.c_str());
}

// The same key on the numeric keypad; 0 when it has none there.
guint keypadKeyvalOf(const std::string& key) {
    // GDK gives the keypad its own key values: "+" on the main block is GDK_KEY_plus, on the
    // keypad GDK_KEY_KP_Add. An accelerator for one does not fire for the other, hence the
    // separate table.
    static const std::map<std::string, guint> keypad{
        {"+", GDK_KEY_KP_Add}, {"-", GDK_KEY_KP_Subtract}, {"*", GDK_KEY_KP_Multiply}, {"/", GDK_KEY_KP_Divide},
        {"=", GDK_KEY_KP_Equal}, {".", GDK_KEY_KP_Decimal}, {"0", GDK_KEY_KP_0}, {"1", GDK_KEY_KP_1},
        {"2", GDK_KEY_KP_2}, {"3", GDK_KEY_KP_3}, {"4", GDK_KEY_KP_4}, {"5", GDK_KEY_KP_5},
        {"6", GDK_KEY_KP_6}, {"7", GDK_KEY_KP_7}, {"8", GDK_KEY_KP_8}, {"9", GDK_KEY_KP_9},
    };
    auto found = keypad.find(key);
    return found == keypad.end() ? 0 : found->second;
}

// The plain title goes to the label constructor, which shows an underscore as it is, so it needs
// no escaping. Only the mnemonic form passes through gtkMnemonic.
GtkWidget* menuItemWidget(const platform::NativeMenuItem& item) {
    if (item.mnemonicTitle.empty())
        return gtk_menu_item_new_with_label(item.title.c_str());
    return gtk_menu_item_new_with_mnemonic(gtkMnemonic(item.mnemonicTitle).c_str());
}

// The toolkit matches an item's keys only inside an open menu (elsewhere the
// core does): there the item acts when it is itself enabled, whichever menu
// of the bar is the open one.
gboolean canActivateAccel(GtkWidget* widget, guint, gpointer) { return gtk_widget_is_sensitive(widget); }

// The values are WebKit's names for its editing commands. perform hands them straight to the web
// view, which applies them to whatever has the focus in the page.
const std::map<platform::MenuAction, const char*> EditingCommands{
    {platform::MenuAction::Copy, WEBKIT_EDITING_COMMAND_COPY},
    {platform::MenuAction::Cut, WEBKIT_EDITING_COMMAND_CUT},
    {platform::MenuAction::Paste, WEBKIT_EDITING_COMMAND_PASTE},
    {platform::MenuAction::SelectAll, WEBKIT_EDITING_COMMAND_SELECT_ALL},
    {platform::MenuAction::Undo, WEBKIT_EDITING_COMMAND_UNDO},
    {platform::MenuAction::Redo, WEBKIT_EDITING_COMMAND_REDO},
};

}  // namespace

GtkShellMenuBar::GtkShellMenuBar(const platform::NativeMenu& menu, platform::MenuTarget& target,
                                 GtkShellWindow& window, GtkAccelGroup* accelerators)
    : target_(target), window_(window), accelerators_(accelerators), bar_(gtk_menu_bar_new()) {
    for (const platform::NativeMenuItem& submenu : menu.submenus)
        gtk_menu_shell_append(GTK_MENU_SHELL(bar_), buildItem(submenu));
    // GTK 3 widgets start hidden, so without this the bar would take no room in the window.
    gtk_widget_show_all(bar_);
}

GtkShellMenuBar::~GtkShellMenuBar() {
    for (auto& binding : bindings_)
        binding->bar = nullptr;
}

// Calls buildItem, which calls back here for a submenu, so menus nest to whatever depth the tree
// has. An empty list gives an empty menu.
GtkWidget* GtkShellMenuBar::buildMenu(const std::vector<platform::NativeMenuItem>& items) {
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accelerators_);
    for (const platform::NativeMenuItem& item : items)
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), buildItem(item));
    return menu;
}

GtkWidget* GtkShellMenuBar::buildItem(const platform::NativeMenuItem& item) {
    switch (item.kind) {
    case platform::NativeMenuItemKind::Separator:
        return gtk_separator_menu_item_new();
    case platform::NativeMenuItemKind::Services:
        // The Linux desktop has none: the core never hands one over.
        programmingError("a Services item on a platform without one", __func__);
    case platform::NativeMenuItemKind::Submenu: {
        GtkWidget* widget = menuItemWidget(item);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), buildMenu(item.children));
        gtk_widget_set_sensitive(widget, item.enabled);
        submenus_[item.id] = widget;
        return widget;
    }
    case platform::NativeMenuItemKind::Item:
        break;
    }
    GtkWidget* widget = menuItemWidget(item);
    gtk_widget_set_sensitive(widget, item.enabled);
    if (!item.keyEquivalent.empty()) {
        addAccelerator(widget, keyvalOf(item.keyEquivalent), modifiersFor(item.modifierMask), GTK_ACCEL_VISIBLE);
        // The further keys work the same and are not shown.
        for (const platform::AlternateKey& alternate : item.alternateKeys) {
            guint key = alternate.keypad ? keypadKeyvalOf(alternate.keyEquivalent) : keyvalOf(alternate.keyEquivalent);
            if (key != 0)
                addAccelerator(widget, key, modifiersFor(alternate.modifierMask), GtkAccelFlags(0));
        }
        g_signal_connect(widget, "can-activate-accel", G_CALLBACK(canActivateAccel), nullptr);
    }
    auto binding = std::make_unique<Binding>(Binding{this, item.id, item.action, widget});
    g_signal_connect(widget, "activate", G_CALLBACK(onActivate), binding.get());
    bindings_.push_back(std::move(binding));
    return widget;
}

void GtkShellMenuBar::addAccelerator(GtkWidget* widget, guint key, GdkModifierType modifiers, GtkAccelFlags flags) {
    // Shown beside the item, and working inside an open menu; elsewhere the
    // core matches the keys (InputClient::keyPressed).
    gtk_widget_add_accelerator(widget, "activate", accelerators_, key, modifiers, flags);
}

void GtkShellMenuBar::setActionEnabled(platform::MenuAction action, bool enabled) {
    for (const auto& binding : bindings_) {
        if (binding->action == action)
            gtk_widget_set_sensitive(binding->widget, enabled);
    }
}

bool GtkShellMenuBar::openForKeyboard(const std::string& submenuId) {
    if (!gtk_widget_is_drawable(bar_))
        return false;
    // As the item's mnemonic does: its menu opens, keyboard-driven.
    const auto opens = [](GtkWidget* widget) {
        return gtk_widget_get_visible(widget) && gtk_widget_is_sensitive(widget) &&
               gtk_widget_mnemonic_activate(widget, FALSE);
    };
    if (!submenuId.empty()) {
        const auto found = submenus_.find(submenuId);
        return found != submenus_.end() && opens(found->second);
    }
    bool opened = false;
    GList* items = gtk_container_get_children(GTK_CONTAINER(bar_));
    for (GList* item = items; item && !opened; item = item->next)
        opened = opens(static_cast<GtkWidget*>(item->data));
    g_list_free(items);
    return opened;
}

void GtkShellMenuBar::onActivate(GtkMenuItem*, gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    if (binding->bar)
        binding->bar->perform(binding->action, binding->id);
}

void GtkShellMenuBar::perform(platform::MenuAction action, const std::string& itemId) {
    // Some actions end with this bar gone (Close Window, Quit): nothing is
    // touched after them.
    GtkShellWindow& window = window_;
    auto editing = EditingCommands.find(action);
    if (editing != EditingCommands.end()) {
        if (window.webViewWidget())
            webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(window.webViewWidget()), editing->second);
        return;
    }
    if (const auto command = platform::pageCommandFor(action)) {
        window.performPageCommand(*command);
        return;
    }
    switch (action) {
    case platform::MenuAction::PerformMiniaturize:
        gtk_window_iconify(window.native());
        return;
    case platform::MenuAction::PerformZoom:
        window.toggleZoom();
        return;
    case platform::MenuAction::ToggleFullScreen:
        window.toggleFullScreen();
        return;
    case platform::MenuAction::Hide:
        window.application().hideAll();
        return;
    case platform::MenuAction::ArrangeInFront:
        window.application().presentAll();
        return;
    case platform::MenuAction::PerformClose:
        window.closeChosen();
        return;
    case platform::MenuAction::Terminate:
        window.application().terminate();
        return;
    case platform::MenuAction::FireMenuItemAction:
        target_.fireMenuItemAction(itemId);
        return;
    default:
        return;
    }
}

}  // namespace lexora::gtk
