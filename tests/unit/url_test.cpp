#include "base/url.h"

#include <gtest/gtest.h>

namespace lexora {
namespace {

TEST(Url, ParsesPartsAndLowersSchemeAndHost) {
    auto url = Url::parse("HTTPS://Learn.Example.COM:8443/a/b?q=1#frag");
    ASSERT_TRUE(url.ok());
    EXPECT_EQ(url.value().scheme(), "https");
    EXPECT_EQ(url.value().host(), "learn.example.com");
    EXPECT_EQ(url.value().port(), 8443);
    EXPECT_EQ(url.value().path(), "/a/b");
    EXPECT_EQ(url.value().query(), "q=1");
    EXPECT_EQ(url.value().fragment(), "frag");
    EXPECT_EQ(url.value().text(), "https://learn.example.com:8443/a/b?q=1#frag");
}

TEST(Url, RejectsWhatIsNotAnAbsoluteUrl) {
    // The reasons differ: no scheme in most, a port above 65535 in one, and an IPv6 host without
    // its closing bracket in the last.
    for (const char* text : {"", "null", "/relative", "https://host:99999/", "not a url", "http://[::1"}) {
        EXPECT_FALSE(Url::parse(text).ok()) << text;
    }
}

TEST(UrlScheme, ReadsTheSchemeWhateverFollowsIt) {
    struct Case {
        const char* text;
        const char* scheme;
    };
    const Case cases[] = {
        {"https://learn.example.com/", "https"},
        {"HTTPS://Learn.Example.COM/", "https"},
        {"MailTo:teacher@example.org", "mailto"},
        {"web+lms.v2-x:anything", "web+lms.v2-x"},
        // The rest is no valid URL: the scheme is still read.
        {"data:text/html,<p>a b</p>", "data"},
        {"https://lms.example.org/download.php?files[]=3&x=a|b", "https"},
        {"mailto:a b@example.org", "mailto"},
        {"https:", "https"},
        // No scheme.
        {"", ""},
        {"index.html", ""},
        {":no-scheme", ""},
        {"1http://x/", ""},
        {"-x:y", ""},
        {" https://x/", ""},
        {"ht tp://x/", ""},
        {"ht_tp://x/", ""},
        {"a/b:c", ""},
        {"?q=a:b", ""},
        {"#a:b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(urlScheme(c.text), c.scheme) << c.text;
    EXPECT_EQ(urlScheme(std::string_view("ht\0tp://x/", 10)), "");
}

TEST(Url, JoinsRelativeReferences) {
    // The trailing slash makes "courses" a directory: "page.html" lands inside it, and "../up"
    // removes it to give "/up".
    auto base = Url::parse("https://learn.example.com/courses/");
    ASSERT_TRUE(base.ok());
    struct Case {
        const char* reference;
        const char* expected;
    } cases[] = {
        {"page.html", "https://learn.example.com/courses/page.html"},
        {"/root.html", "https://learn.example.com/root.html"},
        {"../up", "https://learn.example.com/up"},
        {"https://other.example/x", "https://other.example/x"},
    };
    for (const auto& c : cases) {
        auto joined = base.value().join(c.reference);
        ASSERT_TRUE(joined.ok()) << c.reference;
        EXPECT_EQ(joined.value().text(), c.expected);
    }
}

TEST(Url, OriginComparisonUsesDefaultPorts) {
    auto a = Url::parse("https://learn.example.com/");
    // 443 is the default for https, so writing it out leaves the origin unchanged; the path plays
    // no part.
    auto b = Url::parse("https://learn.example.com:443/x");
    auto c = Url::parse("https://learn.example.com:8443/");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    EXPECT_TRUE(a.value().sameOrigin(b.value()));
    EXPECT_FALSE(a.value().sameOrigin(c.value()));
}

TEST(PercentDecode, ReplacesInvalidUtf8) {
    EXPECT_EQ(percentDecodeLossy("a%20b"), "a b");
    EXPECT_EQ(percentDecodeLossy("plugin%3Awindow%7Cprint"), "plugin:window|print");
    EXPECT_EQ(percentDecodeLossy("%FF"), "\xEF\xBF\xBD");
    // E2 82 is the start of a three-byte character cut short, and gives one replacement, not one
    // per byte.
    EXPECT_EQ(percentDecodeLossy("%E2%82"), "\xEF\xBF\xBD");
    EXPECT_EQ(percentDecodeLossy("%E2%82%AC"), "\xE2\x82\xAC");
    // A percent sign without two hex digits after it stays as it is.
    EXPECT_EQ(percentDecodeLossy("100%"), "100%");
}

TEST(Url, PercentDecodingKeepsEverythingAfterANulByte) {
    using namespace std::string_literals;
    // The s suffix keeps the length, so a NUL does not end the string. "%4\0" and "1" are separate
    // literals because "\01" would be read as a single octal escape.
    const std::pair<std::string, std::string> cases[] = {
        {"/\0\x1b"s, "/\0\x1b"s},
        {"a\0b%20c"s, "a\0b c"s},
        {"a%00b"s, "a\0b"s},
        {"%4\0" "1"s, "%4\0" "1"s},
        {"\0"s, "\0"s},
        {"x\0%FF"s, "x\0\xEF\xBF\xBD"s},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(percentDecodeLossy(text), decoded);
}

}  // namespace
}  // namespace lexora
