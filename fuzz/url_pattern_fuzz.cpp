// URL-pattern compilation and matching. The input is "name=value" lines:
// protocol, hostname, port, pathname, search and hash give the pattern's
// components (a component without a line is left out), every "url" line is a
// URL to match. Compilation either succeeds or fails with a URL-pattern
// message; matching any parseable URL returns. Two properties are checked:
// the pattern with every component left out matches every URL, and the
// pattern made of a URL's own components, every character escaped, matches
// that URL.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/url.h"
#include "bridge/url_pattern.h"
#include "fuzz_input.h"

namespace {

using lexora::Url;
using lexora::bridge::UrlPattern;
using lexora::bridge::UrlPatternInit;
using lexora::fuzz::check;

std::optional<std::string>* slot(UrlPatternInit& init, const std::string& name) {
    if (name == "protocol")
        return &init.protocol;
    if (name == "hostname")
        return &init.hostname;
    if (name == "port")
        return &init.port;
    if (name == "pathname")
        return &init.pathname;
    if (name == "search")
        return &init.search;
    if (name == "hash")
        return &init.hash;
    return nullptr;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += '\\';
        out += c;
    }
    return out;
}

// The URL's components as a pattern of literals only.
UrlPatternInit literalPattern(const Url& url) {
    std::string port;
    if (url.port() && url.port() != lexora::defaultPort(url.scheme()))
        port = std::to_string(*url.port());
    std::string path = url.path();
    const std::string& scheme = url.scheme();
    const bool special = scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
                         scheme == "ftp" || scheme == "file";
    if (path.empty() && special)
        path = "/";
    return {.protocol = escaped(url.scheme()),
            .hostname = escaped(url.host()),
            .port = escaped(port),
            .pathname = escaped(path),
            .search = escaped(url.query()),
            .hash = escaped(url.fragment())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UrlPatternInit init;
    std::vector<std::string> urls;
    for (auto& [name, value] : lexora::fuzz::fields(lexora::fuzz::asText(data, size))) {
        if (name == "url")
            urls.push_back(value);
        else if (auto* component = slot(init, name))
            *component = value;
    }

    auto pattern = UrlPattern::compile(init);
    if (!pattern.ok())
        check(pattern.error().message.rfind("URL pattern ", 0) == 0, "unexpected compile error",
              pattern.error().message);
    static const UrlPattern anything = UrlPattern::compile({}).value();

    for (const std::string& text : urls) {
        auto url = Url::parse(text);
        if (!url.ok())
            continue;
        if (pattern.ok())
            (void)pattern.value().matches(url.value());
        check(anything.matches(url.value()), "the empty pattern refused a URL", text);
        auto literal = UrlPattern::compile(literalPattern(url.value()));
        check(literal.ok(), "an escaped literal pattern did not compile", text);
        check(literal.value().matches(url.value()), "a URL does not match its own components", text);
    }
    return 0;
}
