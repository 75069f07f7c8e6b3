#include "bridge/document_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexora::bridge {
namespace {

// One event of a web view's life, as the core tells the keys.
struct Step {
    enum Kind { Install, Commit, Restore } kind;
    std::string key;  // Install, Restore
    std::string url;  // Install, Commit
};

Step install(std::string key, std::string url) { return {Step::Install, std::move(key), std::move(url)}; }
Step commit(std::string url) { return {Step::Commit, {}, std::move(url)}; }
Step restore(std::string key) { return {Step::Restore, std::move(key), {}}; }

void apply(DocumentKeys& keys, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Install:
            keys.installed(step.key, step.url);
            break;
        case Step::Commit:
            keys.committed(step.url);
            break;
        case Step::Restore:
            keys.restored(step.key);
            break;
        }
    }
}

constexpr const char* First = "first-key-of-the-web";
const std::string Lms = "https://lms.example/";
const std::string Course = "https://lms.example/course";
const std::string Foreign = "https://foreign.example/";

TEST(DocumentKeys, AcceptsOnlyTheKeysTheDocumentShownMayHold) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> accepted;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"the first key before and after the first document", {}, {First}, {"another-key"}},
        {"the first document keeps the first key", {commit(Lms)}, {First}, {}},
        {"a navigation under way, or one that never commits: the old document's key and the new ones",
         {commit(Lms), install("k1", Course), install("k2", Course)},
         {First, "k1", "k2"},
         {}},
        {"at the commit only the new document's key",
         {commit(Lms), install("k1", Foreign), commit(Foreign)},
         {"k1"},
         {First}},
        {"a stolen key after its document left",
         {commit(Lms), install("k1", Foreign), commit(Foreign), install("k2", Lms), commit(Lms)},
         {"k2"},
         {First, "k1"}},
        {"a redirect: the key installed for the address that committed and after",
         {commit(Lms), install("k1", Course), install("k2", Foreign), commit(Foreign)},
         {"k2"},
         {First, "k1"}},
        {"a navigation stopped for another (a javascript: URL took its key): the later one",
         {commit(Foreign), install("k1", Lms), install("k2", Lms), commit(Lms)},
         {"k2"},
         {First, "k1"}},
        {"the keys installed after the committed navigation's (a frame's navigation)",
         {commit(Lms), install("k1", Course), install("k2", Foreign + "frame"), commit(Course)},
         {"k1", "k2"},
         {First}},
        {"no key installed for the committed address: the last one",
         {commit(Lms), install("k1", Course), install("k2", Foreign), commit("https://other.example/")},
         {"k2"},
         {First, "k1"}},
        {"a commit with no navigation allowed since the last: the key in the scripts",
         {commit(Lms), install("k1", Course), commit(Course), commit(Lms)},
         {"k1"},
         {First}},
        {"a reload commits the same address again with a new key",
         {commit(Lms), install("k1", Lms), commit(Lms), install("k2", Lms), commit(Lms)},
         {"k2"},
         {First, "k1"}},
        {"a document restored from the cache: its key again, until the next commit",
         {commit(Lms), install("k1", Course), commit(Course), install("k2", Lms), commit(Lms), restore(First)},
         {"k2", First},
         {"k1"}},
        {"a restored document's key is refused once another commits",
         {commit(Lms), install("k1", Course), commit(Course), install("k2", Lms), commit(Lms), restore(First),
          install("k3", Course), commit(Course)},
         {"k3"},
         {First, "k2"}},
        {"a restore with a key never installed changes nothing",
         {commit(Lms), install("k1", Course), commit(Course), restore("made-up-key-made-up-")},
         {"k1"},
         {"made-up-key-made-up-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentKeys keys(First);
        apply(keys, c.steps);
        for (const std::string& key : c.accepted)
            EXPECT_TRUE(keys.accepts(key)) << key;
        for (const std::string& key : c.refused)
            EXPECT_FALSE(keys.accepts(key)) << key;
        EXPECT_FALSE(keys.accepts("")) << "the empty key";
        EXPECT_FALSE(keys.accepts(std::string(First) + "x")) << "a key one longer";
    }
}

TEST(DocumentKeys, AFreshKeyIsNeededOnceADocumentHasBeenShown) {
    DocumentKeys keys(First);
    EXPECT_FALSE(keys.needsFreshKey());
    keys.committed(Lms);
    EXPECT_TRUE(keys.needsFreshKey());
}

TEST(DocumentKeys, TheListsStayBoundedAndKeepTheNewestKeys) {
    DocumentKeys keys(First);
    keys.committed(Lms);
    const std::size_t many = DocumentKeys::MaxKeys * 3;
    for (std::size_t i = 0; i < many; ++i)
        keys.installed("frame-key-" + std::to_string(i), Foreign + std::to_string(i));
    // The document shown keeps its key however many navigations its frames make.
    EXPECT_TRUE(keys.accepts(First));
    EXPECT_TRUE(keys.accepts("frame-key-" + std::to_string(many - 1)));
    EXPECT_TRUE(keys.accepts("frame-key-" + std::to_string(many - DocumentKeys::MaxKeys)));
    EXPECT_FALSE(keys.accepts("frame-key-" + std::to_string(many - DocumentKeys::MaxKeys - 1)));
    keys.committed(Foreign + std::to_string(many - 2));
    EXPECT_FALSE(keys.accepts(First));
    EXPECT_FALSE(keys.accepts("frame-key-" + std::to_string(many - 3)));
    EXPECT_TRUE(keys.accepts("frame-key-" + std::to_string(many - 2)));
    EXPECT_TRUE(keys.accepts("frame-key-" + std::to_string(many - 1)));
    // Only the last installed keys can be restored.
    keys.restored("frame-key-0");
    EXPECT_FALSE(keys.accepts("frame-key-0"));
}

TEST(DocumentKeyTable, EachWebViewHasKeysOfItsOwn) {
    DocumentKeyTable table(First);
    EXPECT_TRUE(table.accepts("main", First));
    EXPECT_TRUE(table.accepts("other", First));
    table.committed("main", Lms);
    EXPECT_TRUE(table.needsFreshKey("main"));
    EXPECT_FALSE(table.needsFreshKey("other"));
    table.installed("main", "k1", Course);
    table.committed("main", Course);
    EXPECT_FALSE(table.accepts("main", First));
    EXPECT_TRUE(table.accepts("main", "k1"));
    EXPECT_FALSE(table.accepts("other", "k1"));
    EXPECT_TRUE(table.accepts("other", First));
}

}  // namespace
}  // namespace lexora::bridge
