#pragma once
// Web contexts: web views with the same data-directory key share one web
// context, which remembers the web views that use it and the schemes
// registered on it, so that a scheme is registered once per context.

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lexora::shell {

class WebContextRegistry {
public:
    // The schemes, in order, that the context of the key has not registered
    // yet (all of them when there is no such context).
    std::vector<std::string> unregisteredSchemes(const std::optional<std::string>& key,
                                                 const std::vector<std::string>& schemes) const;
    // Records the web view in the context of the key (made when there is
    // none), with the schemes now registered on it.
    void attach(const std::optional<std::string>& key, const std::string& webViewLabel,
                const std::vector<std::string>& schemes);
    // The context of the web view forgets it.
    void detach(const std::string& webViewLabel);

    std::vector<std::string> webViews(const std::optional<std::string>& key) const;
    std::vector<std::string> schemes(const std::optional<std::string>& key) const;

private:
    struct Context {
        std::set<std::string> webViews;
        std::vector<std::string> schemes;
    };
    mutable std::mutex mutex_;
    std::map<std::optional<std::string>, Context> contexts_;
};

}  // namespace lexora::shell
