#pragma once
// A URL pattern for remote grants, after the WHATWG URL Pattern standard,
// reduced to what grants need.
//
// A pattern has six components: protocol, hostname, port, pathname, search
// and hash. A component pattern is literal text with
//   `*`      any run of characters (also none),
//   `:name`  a named group: one or more characters up to the component's
//            separator ("/" in the pathname, "." in the hostname, none elsewhere),
//   `\c`     the character c taken literally.
// A URL matches when every component matches the whole of the URL's
// component. A component left out is `*`.
//
// Not supported (construction fails): regular-expression groups "(...)",
// group modifiers "?", "+" and "*" after a group, "{...}" groups; the
// constructor-string form ("https://*.example.com/*"), base URLs, the username
// and password components (they always match) and the ignore-case option.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/url.h"

namespace lexora::bridge {

// The components of a pattern as written; an absent component matches anything.
struct UrlPatternInit {
    std::optional<std::string> protocol = std::nullopt;
    std::optional<std::string> hostname = std::nullopt;
    std::optional<std::string> port = std::nullopt;
    std::optional<std::string> pathname = std::nullopt;
    std::optional<std::string> search = std::nullopt;
    std::optional<std::string> hash = std::nullopt;
};

class UrlPattern {
public:
    // Compiles the components; fails on syntax the matcher does not support.
    static Result<UrlPattern> compile(const UrlPatternInit& init);

    // True when every component of the URL matches.
    bool matches(const Url& url) const;

    struct Part {
        enum class Kind { Literal, FullWildcard, SegmentWildcard };
        Kind kind = Kind::Literal;
        std::string text;  // the literal text
    };
    struct Component {
        std::vector<Part> parts;
        char separator = '\0';  // what a named group stops at; '\0' for none
        bool matches(std::string_view input) const;
    };

private:
    UrlPattern() = default;

    Component protocol_, hostname_, port_, pathname_, search_, hash_;
};

}  // namespace lexora::bridge
