// Preloaded into the application by bench/run to see the moment the native
// side is Ready: the first top-level GtkWindow is made right after the event
// loop reports Ready, before any web view exists. At that moment the probe
// writes "ready <monotonic ns>" to the descriptor named by BENCH_READY_FD and
// ends the process, so the run measures the native start-up alone.
//
// Every object construction goes through g_object_new (gtk_window_new and
// gtk_application_window_new call it across the library boundary, where the
// preload can step in); the probe passes each call on unchanged.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <glib-object.h>
#include <gtk/gtk.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void report_if_window(GObject* object) {
    static GType window_type = 0;
    if (window_type == 0) {
        GType (*get_type)(void) = NULL;
        // The POSIX way to take a function from dlsym without a cast.
        *(void**)(&get_type) = dlsym(RTLD_DEFAULT, "gtk_window_get_type");
        if (get_type == NULL) return;
        window_type = get_type();
    }
    if (!G_TYPE_CHECK_INSTANCE_TYPE(object, window_type)) return;
    if (gtk_window_get_window_type(GTK_WINDOW(object)) != GTK_WINDOW_TOPLEVEL) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd_text = getenv("BENCH_READY_FD");
    int fd = fd_text != NULL ? atoi(fd_text) : 1;
    dprintf(fd, "ready %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    _exit(0);
}

gpointer g_object_new(GType type, const gchar* first_property_name, ...) {
    va_list args;
    va_start(args, first_property_name);
    GObject* object = g_object_new_valist(type, first_property_name, args);
    va_end(args);
    report_if_window(object);
    return object;
}

GObject* g_object_new_with_properties(GType type, guint n_properties, const char* names[],
                                      const GValue values[]) {
    static GObject* (*next)(GType, guint, const char*[], const GValue[]) = NULL;
    if (next == NULL) *(void**)(&next) = dlsym(RTLD_NEXT, "g_object_new_with_properties");
    GObject* object = next(type, n_properties, names, values);
    report_if_window(object);
    return object;
}
