#include "bridge/document_keys.h"

#include <algorithm>

#include "base/main_thread.h"
#include "bridge/invoke_key.h"

namespace lexora::bridge {

DocumentKeys::DocumentKeys(std::string firstKey) {
    recent_.push_back(firstKey);
    installedSinceCommit_.push_back(Installed{std::move(firstKey), {}});
}

void DocumentKeys::installed(std::string key, std::string url) {
    recent_.push_back(key);
    if (recent_.size() > MaxKeys)
        recent_.pop_front();
    installedSinceCommit_.push_back(Installed{std::move(key), std::move(url)});
    if (installedSinceCommit_.size() > MaxKeys)
        installedSinceCommit_.erase(installedSinceCommit_.begin());
}

void DocumentKeys::committed(std::string_view url) {
    committedOnce_ = true;
    if (installedSinceCommit_.empty()) {
        // No navigation was allowed since the last commit (one allowed
        // before it committed only now): the document holds the key still
        // in the scripts.
        accepted_.assign(1, recent_.back());
        return;
    }
    // The committed navigation's key: the last one installed for its
    // address (a navigation that never commits may have had the same one
    // before it), or the last one installed when none was.
    auto from = std::find_if(installedSinceCommit_.rbegin(), installedSinceCommit_.rend(),
                             [url](const Installed& entry) { return entry.url == url; });
    const auto first = from == installedSinceCommit_.rend() ? installedSinceCommit_.end() - 1 : from.base() - 1;
    accepted_.clear();
    for (auto entry = first; entry != installedSinceCommit_.end(); ++entry)
        accepted_.push_back(std::move(entry->key));
    installedSinceCommit_.clear();
}

void DocumentKeys::restored(std::string_view key) {
    const auto known = [key](const std::string& candidate) { return invokeKeysEqual(key, candidate); };
    if (std::none_of(recent_.begin(), recent_.end(), known) || std::any_of(accepted_.begin(), accepted_.end(), known))
        return;
    accepted_.emplace_back(key);
}

bool DocumentKeys::accepts(std::string_view key) const {
    // Every candidate is compared: which of them matched takes no longer to
    // find than another.
    bool found = false;
    for (const std::string& candidate : accepted_)
        found = invokeKeysEqual(key, candidate) || found;
    for (const Installed& candidate : installedSinceCommit_)
        found = invokeKeysEqual(key, candidate.key) || found;
    return found;
}

DocumentKeys& DocumentKeyTable::keysOf(const std::string& webviewLabel) {
    return keys_.try_emplace(webviewLabel, firstKey_).first->second;
}

const DocumentKeys& DocumentKeyTable::keysOrFresh(const std::string& webviewLabel) const {
    const auto keys = keys_.find(webviewLabel);
    return keys == keys_.end() ? fresh_ : keys->second;
}

bool DocumentKeyTable::needsFreshKey(const std::string& webviewLabel) const {
    LEXORA_ASSERT_MAIN_THREAD();
    return keysOrFresh(webviewLabel).needsFreshKey();
}

void DocumentKeyTable::installed(const std::string& webviewLabel, std::string key, std::string url) {
    LEXORA_ASSERT_MAIN_THREAD();
    keysOf(webviewLabel).installed(std::move(key), std::move(url));
}

void DocumentKeyTable::committed(const std::string& webviewLabel, std::string_view url) {
    LEXORA_ASSERT_MAIN_THREAD();
    keysOf(webviewLabel).committed(url);
}

void DocumentKeyTable::restored(const std::string& webviewLabel, std::string_view key) {
    LEXORA_ASSERT_MAIN_THREAD();
    keysOf(webviewLabel).restored(key);
}

bool DocumentKeyTable::accepts(const std::string& webviewLabel, std::string_view key) const {
    LEXORA_ASSERT_MAIN_THREAD();
    return keysOrFresh(webviewLabel).accepts(key);
}

}  // namespace lexora::bridge
