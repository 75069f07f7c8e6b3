/*
 * A function-local static runs the resource registration on the first call only; every call adds
 * the path to its theme.
 */
#include "shell/gtk/gtk_app_icon.h"

extern "C" void lexora_app_icons_register_resource(void);

namespace lexora::gtk {

void addApplicationIcons(GtkIconTheme* theme) {
    static const bool registered = [] {
        lexora_app_icons_register_resource();
        return true;
    }();
    (void)registered;
    gtk_icon_theme_add_resource_path(theme, LEXORA_ICON_RESOURCE_PATH);
}

}  // namespace lexora::gtk
