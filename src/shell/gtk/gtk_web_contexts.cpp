#include "shell/gtk/gtk_web_contexts.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "base/product_identity.h"
#include "shell/gtk/gtk_shell_web_view.h"

namespace lexora::gtk {

namespace {

std::string identifierText(const std::array<std::uint8_t, 16>& identifier) {
    std::string text;
    char byte[3];
    for (auto value : identifier) {
        std::snprintf(byte, sizeof byte, "%02x", value);
        text += byte;
    }
    return text;
}

// The data store of the application lives under the XDG data and cache
// directories, named by the application id, as a platform's default store is
// named by the bundle.
std::string storeDirectory(const char* base, const platform::WebViewConfiguration& configuration) {
    GOwned<gchar> path(g_build_filename(base, product::identifier, nullptr));
    std::string directory = path.get();
    if (configuration.dataStore == platform::DataStoreKind::Identifier && configuration.dataStoreIdentifier) {
        GOwned<gchar> sub(g_build_filename(directory.c_str(), "stores",
                                           identifierText(*configuration.dataStoreIdentifier).c_str(), nullptr));
        directory = sub.get();
    }
    return directory;
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
    // Stopped before it asks for a destination unless the web view's
    // navigation client allows it; one no web view claims is stopped too.
    if (!GtkShellWebView::allowsDownload(download))
        webkit_download_cancel(download);
}

}  // namespace

std::string GtkWebContexts::defaultStoreDirectory() {
    return storeDirectory(g_get_user_data_dir(), platform::WebViewConfiguration{});
}

GRef<WebKitWebContext> GtkWebContexts::makeContext(const platform::WebViewConfiguration& configuration) {
    GRef<WebKitWebsiteDataManager> manager;
    if (configuration.dataStore == platform::DataStoreKind::NonPersistent) {
        manager = GRef<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new_ephemeral());
    } else {
        std::string data = storeDirectory(g_get_user_data_dir(), configuration);
        std::string cache = storeDirectory(g_get_user_cache_dir(), configuration);
        manager = GRef<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
            "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
        // Cookies are kept in memory unless given a file.
        GOwned<gchar> cookies(g_build_filename(data.c_str(), "cookies.sqlite", nullptr));
        webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager.get()),
                                                     cookies.get(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    }
    // The content process's bound: the engine frees memory from a third and
    // from half of the limit on (its default thresholds) and ends a process
    // that is still above the limit after that.
    GUnique<WebKitMemoryPressureSettings, webkit_memory_pressure_settings_free> memory(
        webkit_memory_pressure_settings_new());
    if (configuration.contentProcessMemoryLimitMiB > 0) {
        webkit_memory_pressure_settings_set_memory_limit(memory.get(), configuration.contentProcessMemoryLimitMiB);
        webkit_memory_pressure_settings_set_kill_threshold(memory.get(), 1.0);
        webkit_memory_pressure_settings_set_poll_interval(
            memory.get(), std::chrono::duration<double>(configuration.memoryCheckInterval).count());
    }
    auto context = GRef<WebKitWebContext>::adopt(WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager.get(), "memory-pressure-settings",
                     memory.get(), nullptr)));
    // Web content runs sandboxed, as it does on the other platforms' engines.
    webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_WEB_BROWSER);
    g_signal_connect(context.get(), "download-started", G_CALLBACK(onDownloadStarted), nullptr);
    // Spell checking belongs to the context here, with the first web view's
    // languages; it is turned on when a page first needs it (see
    // startSpellChecking), not now: its dictionaries would hold up the page.
    return context;
}

Result<WebKitWebContext*> GtkWebContexts::contextFor(const platform::WebViewConfiguration& configuration,
                                                     SchemeRequestHandler handler) {
    // The core's key names the data store too: in this engine the store
    // belongs to the context, so web views of different stores never share one.
    auto found = contexts_.find(configuration.webContextKey);
    if (found == contexts_.end()) {
        found = contexts_.emplace(configuration.webContextKey, makeContext(configuration)).first;
        if (configuration.spellChecking)
            pendingSpellChecking_[found->second.get()] = configuration.spellCheckingLanguages;
    }
    WebKitWebContext* context = found->second.get();
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Scheme handlers belong to the context here: the schemes this web view
    // is the first in its context to name, as the core counted them.
    for (const std::string& scheme : configuration.schemesNewToContext) {
        webkit_web_context_register_uri_scheme(context, scheme.c_str(), handler, nullptr, nullptr);
        // Secure and CORS-enabled, as the configuration says of urlSchemes.
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    }
    return context;
}

bool GtkWebContexts::spellCheckingPending(WebKitWebContext* context) const {
    return pendingSpellChecking_.contains(context);
}

void GtkWebContexts::startSpellChecking(WebKitWebContext* context) {
    auto pending = pendingSpellChecking_.find(context);
    if (pending == pendingSpellChecking_.end())
        return;
    std::vector<const gchar*> languages;
    for (const std::string& language : pending->second)
        languages.push_back(language.c_str());
    languages.push_back(nullptr);
    webkit_web_context_set_spell_checking_languages(context, languages.data());
    webkit_web_context_set_spell_checking_enabled(context, TRUE);
    pendingSpellChecking_.erase(pending);
}

}  // namespace lexora::gtk
