/*
 * Checks UrlPattern as a whole: the tests compile a pattern from optional URL components and match
 * it against parsed URLs. They fix which syntax is understood, which is refused when compiling,
 * and that a pattern with many wildcards still reaches an answer on a long input.
 */
#include "bridge/url_pattern.h"

#include <gtest/gtest.h>

namespace lexora::bridge {
namespace {

UrlPattern compiled(const UrlPatternInit& init) {
    auto pattern = UrlPattern::compile(init);
    // error() is asked for only when compiling failed, hence the condition inside the message.
    EXPECT_TRUE(pattern.ok()) << (pattern.ok() ? "" : pattern.error().message);
    return std::move(pattern).value();
}

Url url(const char* text) {
    auto parsed = Url::parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return std::move(parsed).value();
}

TEST(UrlPattern, MatchesComponentsWithWildcardsAndNamedGroups) {
    struct Case {
        UrlPatternInit init;
        const char* url;
        bool matches;
    };
    // A component left out matches anything, while an empty one matches only an empty component:
    // port "" accepts https on 443, the scheme's default, but not 8443. A star runs across
    // separators; a named group stops at the dot in a hostname and at the slash in a path.
    // Hostnames ignore case, paths do not, and a backslash makes the star literal.
    const Case cases[] = {
        {{}, "https://anything.example/x?y#z", true},
        {{.protocol = "https", .hostname = "learn.example.com"}, "https://learn.example.com/a", true},
        {{.protocol = "https", .hostname = "learn.example.com"}, "http://learn.example.com/a", false},
        {{.hostname = "*.example.com"}, "https://a.b.example.com/", true},
        {{.hostname = "*.example.com"}, "https://example.com/", false},
        {{.hostname = ":sub.example.com"}, "https://a.example.com/", true},
        {{.hostname = ":sub.example.com"}, "https://a.b.example.com/", false},
        {{.hostname = "LEARN.example.com"}, "https://learn.example.com/", true},
        {{.port = ""}, "https://h.example:443/", true},
        {{.port = ""}, "https://h.example:8443/", false},
        {{.port = "8443"}, "https://h.example:8443/", true},
        {{.pathname = "/courses/:id"}, "https://h.example/courses/12", true},
        {{.pathname = "/courses/:id"}, "https://h.example/courses/12/unit", false},
        {{.pathname = "/courses/*"}, "https://h.example/courses/12/unit", true},
        {{.pathname = "/"}, "https://h.example", true},
        {{.pathname = "/Courses"}, "https://h.example/courses", false},
        {{.search = ""}, "https://h.example/?", true},
        {{.search = ""}, "https://h.example/?a=1", false},
        {{.search = "a=*"}, "https://h.example/?a=1", true},
        {{.hash = "top"}, "https://h.example/#top", true},
        {{.hash = "top"}, "https://h.example/#bottom", false},
        {{.pathname = "/a\\*b"}, "https://h.example/a*b", true},
        {{.pathname = "/a\\*b"}, "https://h.example/axb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(compiled(c.init).matches(url(c.url)), c.matches);
    }
}

TEST(UrlPattern, RefusesSyntaxItDoesNotSupport) {
    // Groups with a regular expression, modifiers, braces, a colon without a name, a trailing
    // backslash and a doubled star all make compile fail, instead of being taken as literal text.
    const UrlPatternInit cases[] = {
        {.pathname = "/(\\d+)"}, {.pathname = "/:id?"}, {.pathname = "/:id+"},
        {.pathname = "/{a}"},    {.pathname = "/:"},    {.pathname = "/a\\"},
        {.pathname = "/**"},
    };
    for (const UrlPatternInit& init : cases) {
        SCOPED_TRACE(*init.pathname);
        EXPECT_FALSE(UrlPattern::compile(init).ok());
    }
}

TEST(UrlPattern, ManyWildcardsAgainstALongInputStillDecide) {
    // Backtracking over every split of the input once took O(n^k) for k
    // wildcards; this case did not finish.
    const UrlPattern pattern = compiled({.pathname = "/*a*a*a*a*a*a*a*a*b"});
    // Without a final b every way of sharing out the 2000 letters fails, which is the costly case;
    // adding the b must turn the answer to true.
    const std::string run(2000, 'a');
    EXPECT_FALSE(pattern.matches(url(("https://h.example/" + run).c_str())));
    EXPECT_TRUE(pattern.matches(url(("https://h.example/" + run + "b").c_str())));
    // The same for named groups: the pattern needs five dots, the host has one.
    const UrlPattern segments = compiled({.hostname = ":a.:b.:c.:d.:e.x"});
    EXPECT_FALSE(segments.matches(url(("https://" + run + ".y/").c_str())));
}

}  // namespace
}  // namespace lexora::bridge
