// Preloaded into the application by bench/run (section "breakdown") to see
// where its start-up goes. It steps in at the calls the application makes
// across the library boundary and writes "mark <name> <monotonic ns>" lines
// to the descriptor named by BENCH_PHASE_FD:
//
//   loaded             the probe's constructor: every library is loaded and
//                      relocated, main has not started
//   gtk-init, gtk-init-done            GTK set-up (the display connection)
//   register, register-done            single-instance registration on the session bus
//   ready              the first top-level window is made (right after Ready)
//   context, context-done              the web context (with its GL set-up);
//                      done also at the first sandbox setting, which follows
//                      a context made with construct properties
//   view-done          the web view is made
//   load, load-done    the page's load is asked for (the call returns)
//   spawn              the engine starts its first helper process
//   show, shown        the window is realised and mapped (gtk_widget_show_all)
//   committed, finished                the page's load events
//
// Every call is passed on unchanged; the application runs to the end.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <spawn.h>
#include <glib-object.h>
#include <gtk/gtk.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

static void mark(const char* name) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd_text = getenv("BENCH_PHASE_FD");
    int fd = fd_text != NULL ? atoi(fd_text) : 2;
    dprintf(fd, "mark %s %lld\n", name, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
}

__attribute__((constructor)) static void on_loaded(void) { mark("loaded"); }

// The library's own function of the same name.
#define NEXT(function) \
    static __typeof__(&function) next = NULL; \
    if (next == NULL) *(void**)(&next) = dlsym(RTLD_NEXT, #function)

gboolean gtk_init_check(int* argc, char*** argv) {
    NEXT(gtk_init_check);
    mark("gtk-init");
    gboolean done = next(argc, argv);
    mark("gtk-init-done");
    return done;
}

gboolean g_application_register(GApplication* application, GCancellable* cancellable, GError** error) {
    NEXT(g_application_register);
    static int first = 1;
    if (first) mark("register");
    gboolean done = next(application, cancellable, error);
    if (first) mark("register-done");
    first = 0;
    return done;
}

// The engine starts its network and web processes (through the sandbox
// launcher) with posix_spawn or fork.
static void spawned(void) {
    static int first = 1;
    if (first) mark("spawn");
    first = 0;
}

int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    NEXT(posix_spawn);
    spawned();
    return next(pid, path, actions, attributes, argv, envp);
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    NEXT(posix_spawnp);
    spawned();
    return next(pid, file, actions, attributes, argv, envp);
}

pid_t fork(void) {
    NEXT(fork);
    spawned();
    return next();
}

static int context_done = 0;

WebKitWebContext* webkit_web_context_new_with_website_data_manager(WebKitWebsiteDataManager* manager) {
    NEXT(webkit_web_context_new_with_website_data_manager);
    mark("context");
    WebKitWebContext* context = next(manager);
    if (!context_done++) mark("context-done");
    return context;
}

// A context made with its construct properties (g_object_new, as with
// memory-pressure settings) is not seen above; every program sets the
// sandbox right after it has made its context.
void webkit_web_context_set_sandbox_enabled(WebKitWebContext* context, gboolean enabled) {
    NEXT(webkit_web_context_set_sandbox_enabled);
    if (!context_done++) mark("context-done");
    next(context, enabled);
}

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    (void)view;
    (void)data;
    static int committed = 0;
    static int finished = 0;
    if (event == WEBKIT_LOAD_COMMITTED && !committed++) mark("committed");
    if (event == WEBKIT_LOAD_FINISHED && !finished++) mark("finished");
}

void webkit_web_view_load_uri(WebKitWebView* view, const gchar* uri) {
    NEXT(webkit_web_view_load_uri);
    static int first = 1;
    if (first) {
        mark("load");
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    }
    next(view, uri);
    if (first) mark("load-done");
    first = 0;
}

void gtk_widget_show_all(GtkWidget* widget) {
    NEXT(gtk_widget_show_all);
    static int first = 1;
    int marked = first && GTK_IS_WINDOW(widget);
    if (marked) {
        first = 0;
        mark("show");
    }
    next(widget);
    if (marked) mark("shown");
}

static void after_new(GObject* object) {
    static int window_seen = 0;
    static int view_seen = 0;
    if (!window_seen && GTK_IS_WINDOW(object) && gtk_window_get_window_type(GTK_WINDOW(object)) == GTK_WINDOW_TOPLEVEL) {
        window_seen = 1;
        mark("ready");
    }
    if (!view_seen && WEBKIT_IS_WEB_VIEW(object)) {
        view_seen = 1;
        mark("view-done");
    }
}

gpointer g_object_new(GType type, const gchar* first_property_name, ...) {
    va_list args;
    va_start(args, first_property_name);
    GObject* object = g_object_new_valist(type, first_property_name, args);
    va_end(args);
    after_new(object);
    return object;
}

GObject* g_object_new_with_properties(GType type, guint n_properties, const char* names[], const GValue values[]) {
    NEXT(g_object_new_with_properties);
    GObject* object = next(type, n_properties, names, values);
    after_new(object);
    return object;
}
