// The floor for the native start-up: a GTK application that does nothing
// but reach its activate signal. At activate it writes the monotonic clock
// (nanoseconds, the clock bench/run reads) to standard output and exits.
//
//   activate_floor [--app-id ID] [--non-unique]

#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void on_activate(GApplication* application, gpointer user_data) {
    (void)application;
    (void)user_data;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    printf("ready %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(stdout);
    _exit(0);
}

int main(int argc, char** argv) {
    const char* app_id = "com.ovrelia.lexoradesktop.activatefloor";
    GApplicationFlags flags = G_APPLICATION_DEFAULT_FLAGS;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--app-id") == 0 && i + 1 < argc) {
            app_id = argv[++i];
        } else if (strcmp(argv[i], "--non-unique") == 0) {
            flags = G_APPLICATION_NON_UNIQUE;
        } else {
            fprintf(stderr, "usage: activate_floor [--app-id ID] [--non-unique]\n");
            return 2;
        }
    }
    GtkApplication* application = gtk_application_new(app_id, flags);
    g_signal_connect(application, "activate", G_CALLBACK(on_activate), NULL);
    char* no_args[] = {argv[0], NULL};
    return g_application_run(G_APPLICATION(application), 1, no_args);
}
