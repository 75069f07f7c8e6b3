// Preloaded into the application by the offline case: it looks into the
// application's own pages from inside the engine. When such a page (at an
// address under veska://app/) has loaded, the probe asks the engine, in that
// page's own script world, which of the bridge's globals it sees, and
// appends the answer as one line to the file named by LEXORA_E2E_PROBE_OUT.
// The application's call is passed on unchanged.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

// The wire names come from src/base/wire_names.h, passed by the build.
static const char* question =
    "JSON.stringify({url: location.href, isVeska: typeof window." LEXORA_WIRE_DetectionFlag ","
    " internals: typeof window." LEXORA_WIRE_Internals ", ipc: typeof window." LEXORA_WIRE_MessageChannel ","
    " print: String(window.print).indexOf('[native code]') >= 0 ? 'native' : 'replaced',"
    " text: document.body ? document.body.innerText.length : 0})";

static void answered(GObject* view, GAsyncResult* result, gpointer unused) {
    (void)unused;
    GError* error = NULL;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    const char* path = getenv("LEXORA_E2E_PROBE_OUT");
    FILE* out = path ? fopen(path, "a") : NULL;
    if (out) {
        if (value) {
            char* text = jsc_value_to_string(value);
            fprintf(out, "%s\n", text);
            g_free(text);
        } else {
            fprintf(out, "{\"error\": \"%s\"}\n", error ? error->message : "no answer");
        }
        fclose(out);
    }
    if (value)
        g_object_unref(value);
    g_clear_error(&error);
}

static void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer unused) {
    (void)unused;
    const char* uri = webkit_web_view_get_uri(view);
    if (event != WEBKIT_LOAD_FINISHED || !uri || strncmp(uri, "veska://app/", 12) != 0)
        return;
    webkit_web_view_evaluate_javascript(view, question, -1, NULL, NULL, NULL, answered, NULL);
}

// The application's own children (the engine's sandboxed processes) cannot
// see the probe's file: they start without it.
__attribute__((constructor)) static void forget_preload(void) { unsetenv("LD_PRELOAD"); }

void webkit_web_view_load_alternate_html(WebKitWebView* view, const gchar* content, const gchar* content_uri,
                                         const gchar* base_uri) {
    static void (*real)(WebKitWebView*, const gchar*, const gchar*, const gchar*) = NULL;
    if (!real)
        *(void**)(&real) = dlsym(RTLD_NEXT, "webkit_web_view_load_alternate_html");
    if (!g_object_get_data(G_OBJECT(view), "lexora-e2e-probe")) {
        g_object_set_data(G_OBJECT(view), "lexora-e2e-probe", GINT_TO_POINTER(1));
        g_signal_connect(view, "load-changed", G_CALLBACK(load_changed), NULL);
    }
    real(view, content, content_uri, base_uri);
}
