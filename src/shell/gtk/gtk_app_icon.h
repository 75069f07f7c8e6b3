#pragma once
// The application's icon on Linux: the icon set compiled in as a resource
// and made part of the icon theme, under the application id as icon name.

#include <gtk/gtk.h>

namespace lexora::gtk {

// Registers the compiled-in icon set (once per process) and adds it to the
// given icon theme, so that the application id names an icon there.
void addApplicationIcons(GtkIconTheme* theme);

}  // namespace lexora::gtk
