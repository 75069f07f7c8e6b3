#include "base/url.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "base/ascii.h"

namespace lexora {
namespace {

// An absent part and an empty one both come back as an empty string; rangePresent tells them
// apart.
std::string rangeText(const UriTextRangeA& range) {
    if (range.first == nullptr || range.afterLast == nullptr)
        return {};
    return std::string(range.first, range.afterLast);
}

bool rangePresent(const UriTextRangeA& range) { return range.first != nullptr; }

// Owns a UriUriA and frees its members on scope exit.
struct UriHolder {
    UriUriA uri{};
    // Set only once uriparser has succeeded, so that the destructor frees nothing after a failed
    // call.
    bool parsed = false;
    ~UriHolder() {
        if (parsed)
            uriFreeUriMembersA(&uri);
    }
};

std::string serialise(const UriUriA& uri) {
    int length = 0;
    if (uriToStringCharsRequiredA(&uri, &length) != URI_SUCCESS)
        return {};
    // The required length leaves out the terminating NUL, which uriToStringA also writes; hence
    // one extra byte here, cut off again by the resize below.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (uriToStringA(text.data(), &uri, length + 1, nullptr) != URI_SUCCESS)
        return {};
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string pathText(const UriUriA& uri) {
    std::string path;
    if (uri.absolutePath || (uri.hostText.first != nullptr && uri.pathHead != nullptr))
        path = "/";
    for (const UriPathSegmentA* segment = uri.pathHead; segment != nullptr; segment = segment->next) {
        path += rangeText(segment->text);
        if (segment->next != nullptr)
            path += "/";
    }
    return path;
}

}  // namespace

std::string urlScheme(std::string_view text) {
    // Only the text up to the first ":" is parsed, so that nothing after it
    // can make the whole fail; text with no scheme reads as a relative
    // reference, or fails.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return {};
    UriHolder holder;
    const char* errorPos = nullptr;
    if (uriParseSingleUriExA(&holder.uri, text.data(), text.data() + colon + 1, &errorPos) != URI_SUCCESS)
        return {};
    holder.parsed = true;
    return toAsciiLower(rangeText(holder.uri.scheme));
}

std::optional<std::uint16_t> defaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    if (scheme == "ftp")
        return 21;
    return std::nullopt;
}

Result<Url> Url::parse(std::string_view text) {
    if (text.empty())
        return makeError("empty URL");
    if (std::any_of(text.begin(), text.end(), [](char c) { return c == '\0'; }))
        return makeError("URL contains a NUL character");
    std::string owned(text);
    UriHolder holder;
    const char* errorPos = nullptr;
    if (uriParseSingleUriA(&holder.uri, owned.c_str(), &errorPos) != URI_SUCCESS)
        return makeError("invalid URL");
    holder.parsed = true;
    if (!rangePresent(holder.uri.scheme))
        return makeError("relative URL without a base");

    Url url;
    url.scheme_ = toAsciiLower(rangeText(holder.uri.scheme));
    url.hasHost_ = holder.uri.hostText.first != nullptr;
    url.host_ = toAsciiLower(rangeText(holder.uri.hostText));
    if (holder.uri.hostData.ip6 != nullptr || holder.uri.hostData.ipFuture.first != nullptr)
        url.host_ = "[" + url.host_ + "]";
    const std::string portText = rangeText(holder.uri.portText);
    if (!portText.empty()) {
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), ::isdigit))
            return makeError("invalid port");
        const unsigned long value = std::stoul(portText);
        if (value > 65535)
            return makeError("invalid port");
        url.port_ = static_cast<std::uint16_t>(value);
    }
    url.hasUserInfo_ = rangePresent(holder.uri.userInfo);
    url.path_ = pathText(holder.uri);
    url.hasQuery_ = rangePresent(holder.uri.query);
    url.query_ = rangeText(holder.uri.query);
    url.hasFragment_ = rangePresent(holder.uri.fragment);
    url.fragment_ = rangeText(holder.uri.fragment);

    // Serialise with a lower-case scheme and host; everything else as written.
    url.text_ = url.scheme_ + ":";
    if (url.hasHost_) {
        url.text_ += "//";
        if (url.hasUserInfo_)
            url.text_ += rangeText(holder.uri.userInfo) + "@";
        url.text_ += url.host_;
        if (!portText.empty())
            url.text_ += ":" + portText;
    }
    url.text_ += url.path_;
    if (url.hasQuery_)
        url.text_ += "?" + url.query_;
    if (url.hasFragment_)
        url.text_ += "#" + url.fragment_;
    return url;
}

Result<Url> Url::join(std::string_view reference) const {
    UriHolder base;
    if (uriParseSingleUriA(&base.uri, text_.c_str(), nullptr) != URI_SUCCESS)
        return makeError("invalid base URL");
    base.parsed = true;
    std::string owned(reference);
    UriHolder relative;
    if (uriParseSingleUriA(&relative.uri, owned.c_str(), nullptr) != URI_SUCCESS)
        return makeError("invalid relative URL");
    relative.parsed = true;
    UriHolder resolved;
    if (uriAddBaseUriA(&resolved.uri, &relative.uri, &base.uri) != URI_SUCCESS)
        return makeError("cannot resolve URL");
    resolved.parsed = true;
    uriNormalizeSyntaxA(&resolved.uri);
    return Url::parse(serialise(resolved.uri));
}

std::optional<std::uint16_t> Url::effectivePort() const {
    if (port_)
        return port_;
    return defaultPort(scheme_);
}

bool Url::sameOrigin(const Url& other) const {
    return scheme_ == other.scheme_ && host_ == other.host_ && effectivePort() == other.effectivePort();
}

// Valid text passes through the replacement unchanged, including a U+FFFD already in it, so
// equality means that nothing was invalid. Each call builds a full copy.
bool isValidUtf8(std::string_view text) { return replaceInvalidUtf8(text) == text; }

std::string replaceInvalidUtf8(std::string_view text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        const unsigned char c = byte(i);
        std::size_t length = 0;
        // Bounds for the second byte only. They are narrowed for four lead bytes: E0 and F0 to
        // refuse overlong forms, ED to refuse surrogates, and F4 to refuse values above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 to FF can never start a sequence, so each is
            // replaced alone.
            out += replacement;
            ++i;
            continue;
        }
        // Maximal-subpart replacement, as the WHATWG decoder does: a broken
        // sequence becomes one U+FFFD and decoding resumes at the bad byte.
        std::size_t k = 1;
        for (; k < length && i + k < n; ++k) {
            const unsigned char next = byte(i + k);
            const unsigned char lo = (k == 1) ? low : 0x80;
            const unsigned char hi = (k == 1) ? high : 0xBF;
            if (next < lo || next > hi)
                break;
        }
        if (k == length) {
            out.append(text.substr(i, length));
        } else {
            out += replacement;
        }
        // k counts the bytes accepted so far, at least the lead byte, so the loop always advances.
        // For E2 82 41, k stops at 2: one U+FFFD is written and 41 is then read as "A".
        i += k;
    }
    return out;
}

std::string percentDecodeLossy(std::string_view text) {
    // The unescaper works on NUL-terminated text: each run between NUL bytes
    // is decoded alone, so that nothing after a NUL is lost.
    std::string decoded;
    decoded.reserve(text.size());
    while (true) {
        const std::size_t nul = text.find('\0');
        std::string bytes(text.substr(0, nul));
        bytes.push_back('\0');
        // URI_FALSE leaves "+" as it is instead of making it a space, and line breaks are not
        // converted. The returned end gives the length, so a NUL decoded from "%00" is kept.
        const char* end = uriUnescapeInPlaceExA(bytes.data(), URI_FALSE, URI_BR_DONT_TOUCH);
        decoded.append(bytes.data(), static_cast<std::size_t>(end - bytes.data()));
        if (nul == std::string_view::npos)
            break;
        decoded.push_back('\0');
        text.remove_prefix(nul + 1);
    }
    // Repair has to wait until everything is decoded, because one character may span several
    // escapes, as in "%E2%82%AC".
    return replaceInvalidUtf8(decoded);
}

}  // namespace lexora
