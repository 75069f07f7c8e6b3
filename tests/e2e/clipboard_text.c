/* Prints the text on the display's clipboard (what the application copied),
   so that a test can read what a page shows through the engine's own
   selection and copy. Exit status 1 when the clipboard holds no text.

   With --timestamp it prints instead the X server time at which the
   clipboard's owner took it: each copy takes the clipboard again, so a
   test sees that its copy has happened when this time changes. */

#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

static int print_timestamp(GtkClipboard* clipboard) {
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, gdk_atom_intern_static_string("TIMESTAMP"));
    if (!data)
        return 1;
    gint length = gtk_selection_data_get_length(data);
    const guchar* bytes = gtk_selection_data_get_data(data);
    int status = 1;
    /* 32-bit items are handed over as longs by GDK on X11. */
    if (gtk_selection_data_get_format(data) == 32 && length >= (gint)sizeof(long)) {
        long time = 0;
        memcpy(&time, bytes, sizeof time);
        printf("%lu\n", (unsigned long)(time & 0xffffffffUL));
        status = 0;
    }
    gtk_selection_data_free(data);
    return status;
}

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv))
        return 2;
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (argc > 1 && strcmp(argv[1], "--timestamp") == 0)
        return print_timestamp(clipboard);
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    if (!text)
        return 1;
    fputs(text, stdout);
    g_free(text);
    return 0;
}
