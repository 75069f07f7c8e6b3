#include "shell/gtk/gtk_web_contexts.h"

#include <array>
#include <cstdio>

namespace lexora::gtk {

namespace {

// Schemes the engine serves itself; registering a handler for one of them is
// refused, as the other engines refuse it.
constexpr std::array ReservedSchemes{"http", "https", "file", "about", "data", "blob", "javascript", "ws", "wss",
                                     "ftp"};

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
    GOwned<gchar> path(g_build_filename(base, LEXORA_APPLICATION_ID, nullptr));
    std::string directory = path.get();
    if (configuration.dataStore == platform::DataStoreKind::Identifier && configuration.dataStoreIdentifier) {
        GOwned<gchar> sub(g_build_filename(directory.c_str(), "stores",
                                           identifierText(*configuration.dataStoreIdentifier).c_str(), nullptr));
        directory = sub.get();
    }
    return directory;
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
    // No download is ever wanted: the engine is told to stop before it asks
    // for a destination, so nothing is written.
    webkit_download_cancel(download);
}

}  // namespace

std::string GtkWebContexts::keyFor(const platform::WebViewConfiguration& configuration) {
    // The core's context key, and the data store: in this engine the store
    // belongs to the context, so web views with different stores cannot share one.
    std::string key = configuration.webContextKey ? "key:" + *configuration.webContextKey + "|" : "default|";
    switch (configuration.dataStore) {
    case platform::DataStoreKind::NonPersistent:
        return key + "non-persistent";
    case platform::DataStoreKind::Identifier:
        if (configuration.dataStoreIdentifier)
            return key + "id:" + identifierText(*configuration.dataStoreIdentifier);
        return key + "default";
    case platform::DataStoreKind::Default:
        break;
    }
    return key + "default";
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
    auto context = GRef<WebKitWebContext>::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
    // Web content runs sandboxed, as it does on the other platforms' engines.
    webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_WEB_BROWSER);
    g_signal_connect(context.get(), "download-started", G_CALLBACK(onDownloadStarted), nullptr);
    // Spell checking belongs to the context here: the first web view's
    // languages are the context's.
    webkit_web_context_set_spell_checking_enabled(context.get(), configuration.spellChecking);
    std::vector<const gchar*> languages;
    for (const std::string& language : configuration.spellCheckingLanguages)
        languages.push_back(language.c_str());
    languages.push_back(nullptr);
    webkit_web_context_set_spell_checking_languages(context.get(), languages.data());
    return context;
}

Result<WebKitWebContext*> GtkWebContexts::contextFor(const platform::WebViewConfiguration& configuration,
                                                     SchemeRequestHandler handler) {
    std::string key = keyFor(configuration);
    auto found = entries_.find(key);
    if (found == entries_.end())
        found = entries_.emplace(key, Entry{makeContext(configuration), {}}).first;
    Entry& entry = found->second;
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(entry.context.get());
    // Scheme handlers belong to the context here: each scheme is registered
    // once per context, when the first web view that names it arrives (the
    // core's schemesNewToContext, kept per engine context).
    for (const std::string& scheme : configuration.urlSchemes) {
        if (entry.schemes.contains(scheme))
            continue;
        for (const char* reserved : ReservedSchemes) {
            if (g_ascii_strcasecmp(reserved, scheme.c_str()) == 0)
                return makeError("Failed to register URL scheme: " + scheme);
        }
        webkit_web_context_register_uri_scheme(entry.context.get(), scheme.c_str(), handler, nullptr, nullptr);
        // An https page may fetch these schemes: secure, or its fetch is
        // blocked as mixed content; CORS-enabled, or custom headers cannot be
        // sent. Nothing else about the page's security is relaxed.
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
        entry.schemes.insert(scheme);
    }
    return entry.context.get();
}

}  // namespace lexora::gtk
