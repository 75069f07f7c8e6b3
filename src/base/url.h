#pragma once
// An absolute URL, parsed once into its parts.
//
// Parsing, percent-decoding and reference resolution are done by uriparser
// (RFC 3986). The scheme and host are kept in lower case, as browsers
// serialise them, so that origin comparisons are plain string comparisons.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lexora {

class Url {
public:
    // Parses an absolute URL (one with a scheme). Relative references, text
    // that is not a URL and ports above 65535 fail.
    static Result<Url> parse(std::string_view text);

    // Resolves a relative reference against this URL (standard URL joining).
    Result<Url> join(std::string_view reference) const;

    const std::string& text() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    // Empty when the URL has no authority (for example "data:" or "about:blank").
    const std::string& host() const { return host_; }
    bool hasHost() const { return hasHost_; }
    // The port written in the URL, if any.
    std::optional<std::uint16_t> port() const { return port_; }
    // The written port, or the scheme's default port (http 80, https 443, ws 80, wss 443, ftp 21).
    std::optional<std::uint16_t> effectivePort() const;
    const std::string& path() const { return path_; }
    const std::string& query() const { return query_; }
    const std::string& fragment() const { return fragment_; }
    bool hasQuery() const { return hasQuery_; }
    bool hasFragment() const { return hasFragment_; }
    bool hasUserInfo() const { return hasUserInfo_; }

    // Same scheme, host and effective port.
    bool sameOrigin(const Url& other) const;

    bool operator==(const Url& other) const { return text_ == other.text_; }

private:
    Url() = default;

    std::string text_;
    std::string scheme_;
    std::string host_;
    std::optional<std::uint16_t> port_;
    std::string path_;
    std::string query_;
    std::string fragment_;
    bool hasHost_ = false;
    bool hasQuery_ = false;
    bool hasFragment_ = false;
    bool hasUserInfo_ = false;
};

// The scheme that URL text begins with, in lower case, read by the URL grammar
// (a letter, then letters, digits, "+", "-" or ".", then ":") whatever the
// rest of the text holds; empty when it begins with none. For text that is
// classified by its scheme even when it is no valid URL as a whole: a data
// URL's body, a link of any scheme, an address with characters a browser
// leaves unescaped (a query's "[]").
std::string urlScheme(std::string_view text);

// The default port of a scheme, when it has one.
std::optional<std::uint16_t> defaultPort(std::string_view scheme);

// Percent-decodes text; byte sequences that are not valid UTF-8 in the result
// become U+FFFD replacement characters.
std::string percentDecodeLossy(std::string_view text);

// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string replaceInvalidUtf8(std::string_view text);

bool isValidUtf8(std::string_view text);

}  // namespace lexora
