#include "shell/page/web_context_registry.h"

#include <algorithm>

namespace lexora::shell {

std::string webContextKey(const settings::WindowRecord& record) {
    std::string key = record.dataDirectory ? "dir:" + *record.dataDirectory : "";
    if (record.incognito)
        return key + "|non-persistent";
    if (record.dataStoreIdentifier) {
        key += "|id:";
        constexpr const char* digits = "0123456789abcdef";
        for (const std::uint8_t byte : *record.dataStoreIdentifier) {
            key += digits[byte >> 4];
            key += digits[byte & 0xF];
        }
    }
    return key;
}

std::vector<std::string> WebContextRegistry::unregisteredSchemes(const std::string& key,
                                                                 const std::vector<std::string>& schemes) const {
    const auto found = contexts_.find(key);
    std::vector<std::string> missing;
    for (const auto& scheme : schemes) {
        if (found == contexts_.end() || std::find(found->second.schemes.begin(), found->second.schemes.end(),
                                                  scheme) == found->second.schemes.end())
            missing.push_back(scheme);
    }
    return missing;
}

void WebContextRegistry::attach(const std::string& key, const std::string& webViewLabel,
                                const std::vector<std::string>& schemes) {
    Context& context = contexts_[key];
    context.webViews.insert(webViewLabel);
    for (const auto& scheme : schemes) {
        if (std::find(context.schemes.begin(), context.schemes.end(), scheme) == context.schemes.end())
            context.schemes.push_back(scheme);
    }
}

void WebContextRegistry::detach(const std::string& webViewLabel) {
    for (auto& [key, context] : contexts_)
        context.webViews.erase(webViewLabel);
}

std::vector<std::string> WebContextRegistry::webViews(const std::string& key) const {
    const auto found = contexts_.find(key);
    if (found == contexts_.end())
        return {};
    return {found->second.webViews.begin(), found->second.webViews.end()};
}

std::vector<std::string> WebContextRegistry::schemes(const std::string& key) const {
    const auto found = contexts_.find(key);
    return found == contexts_.end() ? std::vector<std::string>{} : found->second.schemes;
}

}  // namespace lexora::shell
