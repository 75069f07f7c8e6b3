#pragma once
// Web contexts: web views with the same data directory and the same data
// store share one web context, which remembers the web views that use it and
// the schemes registered on it, so that a scheme is registered once per
// context (the backend registers what the core says is new to it).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/window_record.h"

namespace lexora::shell {

// The key of the web context of a window record's web view: its data
// directory ("dir:<name>", empty for the default one) and, for a store other
// than the default one, "|non-persistent" or "|id:<32 hex digits>".
std::string webContextKey(const settings::WindowRecord& record);

// Main thread only, where web views are made and destroyed: no lock.
class WebContextRegistry {
public:
    // The schemes, in order, that the context of the key has not registered
    // yet (all of them when there is no such context).
    std::vector<std::string> unregisteredSchemes(const std::string& key,
                                                 const std::vector<std::string>& schemes) const;
    // Records the web view in the context of the key (made when there is
    // none), with the schemes now registered on it.
    void attach(const std::string& key, const std::string& webViewLabel,
                const std::vector<std::string>& schemes);
    // The context of the web view forgets it.
    void detach(const std::string& webViewLabel);

    std::vector<std::string> webViews(const std::string& key) const;
    std::vector<std::string> schemes(const std::string& key) const;

private:
    struct Context {
        std::set<std::string> webViews;
        std::vector<std::string> schemes;
    };
    std::map<std::string, Context> contexts_;
};

}  // namespace lexora::shell
