/* Prints the text on the display's clipboard (what the application copied),
   so that a test can read what a page shows through the engine's own
   selection and copy. Exit status 1 when the clipboard holds no text. */

#include <gtk/gtk.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv))
        return 2;
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    if (!text)
        return 1;
    fputs(text, stdout);
    g_free(text);
    return 0;
}
