// The floor for this engine: one GTK window holding one WebKitGTK web view
// on one URL and nothing else. bench/run measures the application against
// it (start-up to page loaded, memory of the process tree) and, with
// --fetch-scheme, uses its trivial custom-scheme handler as the floor of a
// scheme round trip.
//
//   baseline --url URL [--sandbox on|off] [--size WxH] [--fetch-scheme [--bridge-reply]]
//            [--hardware-acceleration always|never] [--show-first]
//            [--autoplay allow|without-sound] [--cache-model viewer|browser] [--persistent-store]
//            [--message-handler NAME] [--user-script FILE]... [--page-cache on|off]
//            [--toolkit-gl default|off] [--message-reply TEXT]
//
// The sandbox setting must match the application's, so that a ratio shows
// the application's own cost and not the sandbox's. The last two options
// measure what engine settings and the order of start-up cost (bench/run
// --only engine); by default the engine's own setting is used and the page
// is requested before the window is shown.
//
// The options of the last line give the bare window one piece of the
// application's configuration at a time, so that the soak can tell which
// of them changes what the web process does (bench/run --only soak
// --soak-bare-args): the autoplay policy of its website policies, the
// context's cache model, a persistent website data store (with a cookie
// file) under the XDG data and cache directories, as the application's, a
// script message handler, document-start scripts (main frame only, in
// order, as the application injects the bridge's: bench/bridge_scripts
// writes them, so that the bridge's own invoke runs in the bare window) and the
// back/forward cache (on by the engine's default; the application's is off).
// --toolkit-gl off starts the toolkit with its own GL off (GDK_GL=disable
// for gtk_init alone, taken out again before the engine starts, as the
// application does on a machine without a GPU). --message-reply TEXT
// answers each message on the --message-handler as the application answers a
// refused command there: the bridge's error callback of the message runs
// with TEXT, so that the bridge's own invoke completes over the message
// channel in the bare window (the soak's refused calls, compared with the
// application's).

#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

// Answers every request on the scheme at once with a two-byte JSON body, the
// least a scheme round trip can cost. The CORS header lets a page of another
// origin read the answer, as the application's request scheme does.
static void answer_ping(WebKitURISchemeRequest* request, gpointer user_data) {
    (void)user_data;
    static const char body[] = "{}";
    GInputStream* stream = g_memory_input_stream_new_from_data(body, sizeof body - 1, NULL);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, sizeof body - 1);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Access-Control-Allow-Headers", "*");
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_response_set_status(response, 200, NULL);
    webkit_uri_scheme_response_set_content_type(response, "application/json");
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

// --bridge-reply: answers as the application's bridge answers a refused
// command, byte for byte: its status, its headers in its order, its body
// and content type; the scheme is registered as secure too, as the
// application registers it. What the engine costs for the bridge's reply
// then shows against the trivial answer above.
static const char bridge_error_body[] = "\"Command plugin:window|start_dragging not allowed by ACL\"";

static void answer_like_bridge(WebKitURISchemeRequest* request, gpointer user_data) {
    (void)user_data;
    GInputStream* stream = g_memory_input_stream_new_from_data(bridge_error_body, sizeof bridge_error_body - 1, NULL);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, sizeof bridge_error_body - 1);
    webkit_uri_scheme_response_set_status(response, 200, NULL);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Veska-Response", "error");
    soup_message_headers_append(headers, "Content-Type", "application/json");
    webkit_uri_scheme_response_set_content_type(response, "application/json");
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
    soup_message_headers_append(headers, "Access-Control-Expose-Headers", "Veska-Response");
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

// The view the messages are answered in (one per program).
static WebKitWebView* answering_view = NULL;

// --message-reply: runs the message's error callback with the text, as the
// application's reply to a refused command on the message channel does.
static void answer_message(WebKitUserContentManager* content, WebKitJavascriptResult* result, gpointer text) {
    (void)content;
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value) || answering_view == NULL) return;
    char* message = jsc_value_to_string(value);
    const char* error = strstr(message, "\"error\":");
    if (error != NULL) {
        const unsigned long id = strtoul(error + strlen("\"error\":"), NULL, 10);
        char* quoted = g_strescape((const char*)text, NULL);
        char* script = g_strdup_printf("window.__VESKA_INTERNALS__.runCallback(%lu, \"%s\")", id, quoted);
        webkit_web_view_evaluate_javascript(answering_view, script, -1, NULL, NULL, NULL, NULL, NULL);
        g_free(script);
        g_free(quoted);
    }
    g_free(message);
}

static void usage(void) {
    fprintf(stderr,
            "usage: baseline --url URL [--sandbox on|off] [--size WxH] [--fetch-scheme [--bridge-reply]]\n"
            "                [--hardware-acceleration always|never] [--show-first]\n"
            "                [--autoplay allow|without-sound] [--cache-model viewer|browser] [--persistent-store]\n"
            "                [--message-handler NAME] [--user-script FILE]... [--page-cache on|off]\n"
            "                [--toolkit-gl default|off] [--message-reply TEXT]\n");
    exit(2);
}

// An option's value that must be one of two words.
static const char* one_of(const char* value, const char* first, const char* second) {
    if (strcmp(value, first) != 0 && strcmp(value, second) != 0) usage();
    return value;
}

int main(int argc, char** argv) {
    const char* url = NULL;
    gboolean sandbox = FALSE;
    gboolean fetch_scheme = FALSE;
    gboolean bridge_reply = FALSE;
    gboolean show_first = FALSE;
    const char* acceleration = NULL;
    const char* autoplay = NULL;
    const char* cache_model = NULL;
    gboolean persistent_store = FALSE;
    const char* message_handler = NULL;
    const char* user_scripts[64];
    int user_script_count = 0;
    const char* page_cache = NULL;
    const char* toolkit_gl = NULL;
    const char* message_reply = NULL;
    int width = 1440;
    int height = 920;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--url") == 0 && i + 1 < argc) {
            url = argv[++i];
        } else if (strcmp(argv[i], "--sandbox") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            if (strcmp(value, "on") == 0) {
                sandbox = TRUE;
            } else if (strcmp(value, "off") == 0) {
                sandbox = FALSE;
            } else {
                usage();
            }
        } else if (strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (sscanf(argv[++i], "%dx%d", &width, &height) != 2) usage();
        } else if (strcmp(argv[i], "--fetch-scheme") == 0) {
            fetch_scheme = TRUE;
        } else if (strcmp(argv[i], "--bridge-reply") == 0) {
            bridge_reply = TRUE;
        } else if (strcmp(argv[i], "--hardware-acceleration") == 0 && i + 1 < argc) {
            acceleration = one_of(argv[++i], "always", "never");
        } else if (strcmp(argv[i], "--show-first") == 0) {
            show_first = TRUE;
        } else if (strcmp(argv[i], "--autoplay") == 0 && i + 1 < argc) {
            autoplay = one_of(argv[++i], "allow", "without-sound");
        } else if (strcmp(argv[i], "--cache-model") == 0 && i + 1 < argc) {
            cache_model = one_of(argv[++i], "viewer", "browser");
        } else if (strcmp(argv[i], "--persistent-store") == 0) {
            persistent_store = TRUE;
        } else if (strcmp(argv[i], "--message-handler") == 0 && i + 1 < argc) {
            message_handler = argv[++i];
        } else if (strcmp(argv[i], "--page-cache") == 0 && i + 1 < argc) {
            page_cache = one_of(argv[++i], "on", "off");
        } else if (strcmp(argv[i], "--message-reply") == 0 && i + 1 < argc) {
            message_reply = argv[++i];
        } else if (strcmp(argv[i], "--toolkit-gl") == 0 && i + 1 < argc) {
            toolkit_gl = one_of(argv[++i], "default", "off");
        } else if (strcmp(argv[i], "--user-script") == 0 && i + 1 < argc && user_script_count < 64) {
            user_scripts[user_script_count++] = argv[++i];
        } else {
            usage();
        }
    }
    if (url == NULL) usage();

    // gtk_init_check, not gtk_init: the phase probe sees the call (bench/run's
    // breakdown) as it sees the application's.
    const gboolean toolkit_gl_off = toolkit_gl != NULL && strcmp(toolkit_gl, "off") == 0;
    if (toolkit_gl_off) setenv("GDK_GL", "disable", 1);
    if (!gtk_init_check(NULL, NULL)) {
        fprintf(stderr, "baseline: cannot open the display\n");
        return 1;
    }
    if (toolkit_gl_off) unsetenv("GDK_GL");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    // --show-first: the window is on screen before the engine is set up,
    // as when a window is created visible and its web view added after.
    if (show_first) gtk_widget_show_all(window);

    WebKitWebContext* context = NULL;
    if (persistent_store) {
        char* data_dir = g_build_filename(g_get_user_data_dir(), "lexora-baseline", NULL);
        char* cache_dir = g_build_filename(g_get_user_cache_dir(), "lexora-baseline", NULL);
        WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
            "base-data-directory", data_dir, "base-cache-directory", cache_dir, NULL);
        char* cookies = g_build_filename(data_dir, "cookies.sqlite", NULL);
        webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager), cookies,
                                                     WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
        context = webkit_web_context_new_with_website_data_manager(manager);
        g_object_unref(manager);
        g_free(cookies);
        g_free(cache_dir);
        g_free(data_dir);
    } else {
        context = webkit_web_context_get_default();
    }
    if (cache_model != NULL)
        webkit_web_context_set_cache_model(context, strcmp(cache_model, "viewer") == 0
                                                        ? WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER
                                                        : WEBKIT_CACHE_MODEL_WEB_BROWSER);
    // Must precede the first web process.
    webkit_web_context_set_sandbox_enabled(context, sandbox);
    if (fetch_scheme) {
        webkit_web_context_register_uri_scheme(context, "ipc", bridge_reply ? answer_like_bridge : answer_ping, NULL,
                                               NULL);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");
        if (bridge_reply) webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
    }

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (message_handler != NULL) webkit_user_content_manager_register_script_message_handler(content, message_handler);
    if (message_handler != NULL && message_reply != NULL) {
        char* signal = g_strconcat("script-message-received::", message_handler, NULL);
        g_signal_connect(content, signal, G_CALLBACK(answer_message), (gpointer)message_reply);
        g_free(signal);
    }
    for (int i = 0; i < user_script_count; ++i) {
        char* source = NULL;
        if (!g_file_get_contents(user_scripts[i], &source, NULL, NULL)) {
            fprintf(stderr, "baseline: cannot read %s\n", user_scripts[i]);
            return 2;
        }
        WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
        g_free(source);
    }
    // Without --autoplay the engine's own policy holds (media with sound
    // waits for a gesture); the application allows media with sound.
    WebKitWebsitePolicies* policies =
        autoplay == NULL ? webkit_website_policies_new()
                         : webkit_website_policies_new_with_policies(
                               "autoplay",
                               strcmp(autoplay, "allow") == 0 ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND,
                               NULL);
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                              content, "website-policies", policies, NULL));
    g_object_unref(policies);
    g_object_unref(content);
    answering_view = WEBKIT_WEB_VIEW(view);
    if (page_cache != NULL)
        webkit_settings_set_enable_page_cache(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view)),
                                              strcmp(page_cache, "on") == 0);
    if (acceleration != NULL) {
        WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
        webkit_settings_set_hardware_acceleration_policy(
            settings, strcmp(acceleration, "never") == 0 ? WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER
                                                         : WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
    }
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url);
    gtk_widget_show_all(window);

    gtk_main();
    return 0;
}
