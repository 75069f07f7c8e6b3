#pragma once
// The web contexts of the process, one per website data store. A context owns
// its data store (where cookies, local storage and IndexedDB live), its
// registered schemes and its download handling; web views that use the same
// store share one context.

#include <map>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "base/result.h"
#include "shell/gtk/gobject_ref.h"
#include "shell/platform/web_view.h"

namespace lexora::gtk {

// Called for a scheme request of any registered scheme; finds the web view.
using SchemeRequestHandler = void (*)(WebKitURISchemeRequest* request, gpointer unused);

class GtkWebContexts {
public:
    // The data directory of the application's default website data store
    // ($XDG_DATA_HOME/<application id>), which one instance at a time may use.
    static std::string defaultStoreDirectory();

    // The context of the configuration's web context key, created on first
    // use, with the schemes new to it registered on it.
    Result<WebKitWebContext*> contextFor(const platform::WebViewConfiguration& configuration,
                                         SchemeRequestHandler handler);

    // Whether the context's spell checking is on and its dictionaries are
    // not yet loaded.
    bool spellCheckingPending(WebKitWebContext* context) const;
    // Turns the context's spell checking on with its languages, which loads
    // the dictionaries; once per context.
    void startSpellChecking(WebKitWebContext* context);

private:
    static GRef<WebKitWebContext> makeContext(const platform::WebViewConfiguration& configuration);

    // By the core's web context key.
    std::map<std::string, GRef<WebKitWebContext>> contexts_;
    // The spell-checking languages of the contexts whose dictionaries are not
    // loaded yet (see GtkSpellCheckingStart).
    std::map<WebKitWebContext*, std::vector<std::string>> pendingSpellChecking_;
};

}  // namespace lexora::gtk
