#pragma once
// The invoke keys a web view's main-frame documents may hold, and so the
// keys its requests are accepted with: a key lives no longer than the
// document it was given to.
//
// Each main-frame navigation the core allows gets a fresh key, put into the
// document-start scripts before the navigation goes on (the engine then
// creates the new document with it): the key is installed for that
// navigation's address. Until a main-frame document commits, the keys the
// document shown may hold stay accepted, and so do those installed since (a
// navigation that never commits leaves its document in place). At a commit,
// only the key installed for the navigation that committed (the last one
// installed for the committed address; the last one installed when none
// was) and the keys installed after it are accepted; every earlier key is
// refused from then on.
//
// Why those and no earlier ones: a key installed while a document is shown
// can reach that document only through a document it makes without a
// commit (a javascript: URL, document.open()), and making one stops the
// main frame's pending navigation, which then never commits. So the
// document that commits is the first one that can hold its navigation's key,
// and no document before it can hold that key or a later one.
//
// A document the engine restores from its back/forward cache keeps the key
// it had; the restore script tells it (restored), and that key is accepted
// again until the next commit, if it is one of the last keys installed.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lexora::bridge {

class DocumentKeys {
public:
    // Installs a key no navigation is known for: the web view's first one,
    // made at start-up and rendered into its configured scripts.
    explicit DocumentKeys(std::string firstKey);

    // Whether the next main-frame navigation needs a fresh key: not before
    // the first document has committed, when no page has seen the installed
    // one.
    bool needsFreshKey() const { return committedOnce_; }

    // The key now in the document-start scripts, for a main-frame navigation
    // to url.
    void installed(std::string key, std::string url);
    // A main-frame document committed at url.
    void committed(std::string_view url);
    // The main-frame document was restored from the back/forward cache and
    // holds this key.
    void restored(std::string_view key);

    // Whether a request with this key comes from a document that may hold it
    // (compared in time that depends only on the lengths).
    bool accepts(std::string_view key) const;

    // Keys kept: installed since the last commit, accepted at it, and
    // remembered for documents the engine may restore. Older ones are
    // dropped first; a page cannot make the lists grow without bound.
    static constexpr std::size_t MaxKeys = 64;

private:
    struct Installed {
        std::string key;
        std::string url;
    };
    // Installed since the last commit, oldest first.
    std::vector<Installed> installedSinceCommit_;
    // Accepted at the last commit: the committed navigation's key and those
    // installed after it, and a restored document's.
    std::vector<std::string> accepted_;
    // The last keys installed, for a document restored from the cache.
    std::deque<std::string> recent_;
    bool committedOnce_ = false;
};

// The document keys of every web view, by label. Main thread only (the
// navigations, commits, restores and requests all arrive there): no lock.
class DocumentKeyTable {
public:
    // firstKey: every web view's first key (the process's, made at start-up).
    explicit DocumentKeyTable(std::string firstKey) : firstKey_(std::move(firstKey)), fresh_(firstKey_) {}

    bool needsFreshKey(const std::string& webviewLabel) const;
    void installed(const std::string& webviewLabel, std::string key, std::string url);
    void committed(const std::string& webviewLabel, std::string_view url);
    void restored(const std::string& webviewLabel, std::string_view key);
    bool accepts(const std::string& webviewLabel, std::string_view key) const;

private:
    // A web view's keys, made on its first install, commit or restore.
    DocumentKeys& keysOf(const std::string& webviewLabel);
    // A web view's keys, or fresh ones for a web view that has none yet.
    const DocumentKeys& keysOrFresh(const std::string& webviewLabel) const;

    std::string firstKey_;
    // The keys of a web view nothing was installed, committed or restored in.
    const DocumentKeys fresh_;
    std::map<std::string, DocumentKeys> keys_;
};

}  // namespace lexora::bridge
