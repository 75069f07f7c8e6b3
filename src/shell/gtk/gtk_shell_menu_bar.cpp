#include "shell/gtk/gtk_shell_menu_bar.h"

#include <map>

#include <webkit2/webkit2.h>

#include "base/programming_error.h"
#include "shell/gtk/gtk_shell_application.h"
#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

namespace {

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
    gtk_widget_show_all(bar_);
}

GtkShellMenuBar::~GtkShellMenuBar() {
    for (auto& binding : bindings_)
        binding->bar = nullptr;
}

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
        // menuSupport says there is none: the core never hands one over.
        programmingError("a Services item on a platform without one", __func__);
    case platform::NativeMenuItemKind::Submenu: {
        GtkWidget* widget = gtk_menu_item_new_with_label(item.title.c_str());
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), buildMenu(item.children));
        gtk_widget_set_sensitive(widget, item.enabled);
        return widget;
    }
    case platform::NativeMenuItemKind::Item:
        break;
    }
    GtkWidget* widget = gtk_menu_item_new_with_label(item.title.c_str());
    gtk_widget_set_sensitive(widget, item.enabled);
    if (!item.keyEquivalent.empty()) {
        guint key = gdk_unicode_to_keyval(g_utf8_get_char(item.keyEquivalent.c_str()));
        gtk_widget_add_accelerator(widget, "activate", accelerators_, key, modifiersFor(item.modifierMask),
                                   GTK_ACCEL_VISIBLE);
    }
    auto binding = std::make_unique<Binding>(Binding{this, item.id, item.action});
    g_signal_connect(widget, "activate", G_CALLBACK(onActivate), binding.get());
    bindings_.push_back(std::move(binding));
    return widget;
}

void GtkShellMenuBar::onActivate(GtkMenuItem*, gpointer data) {
    auto* binding = static_cast<Binding*>(data);
    if (binding->bar)
        binding->bar->perform(*binding);
}

void GtkShellMenuBar::perform(const Binding& binding) {
    // Some actions end with this bar gone (Close Window, Quit): nothing is
    // touched after them.
    GtkShellWindow& window = window_;
    auto editing = EditingCommands.find(binding.action);
    if (editing != EditingCommands.end()) {
        if (window.webViewWidget())
            webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(window.webViewWidget()), editing->second);
        return;
    }
    switch (binding.action) {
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
        window.performClose();
        return;
    case platform::MenuAction::Terminate:
        window.application().terminate();
        return;
    case platform::MenuAction::FireMenuItemAction:
        target_.fireMenuItemAction(binding.id);
        return;
    default:
        return;
    }
}

}  // namespace lexora::gtk
