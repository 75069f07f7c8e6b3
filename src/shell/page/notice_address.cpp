#include "shell/page/notice_address.h"

#include <algorithm>

#include "base/url.h"
#include "shell/page/page_policy.h"

namespace lexora::shell {
namespace {

bool printableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Every byte outside printable ASCII as %XX; nothing is decoded.
std::string escaped(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

// At most MaxShownAddressBytes, never ending inside a %XX.
std::string cut(std::string text) {
    if (text.size() <= MaxShownAddressBytes)
        return text;
    std::size_t keep = MaxShownAddressBytes - 1;
    const std::size_t percent = text.rfind('%', keep - 1);
    if (percent != std::string::npos && percent + 3 > keep)
        keep = percent;
    text.resize(keep);
    return text + "\u2026";
}

bool isWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// A host name of letters, digits, "-" and ".", or an IP literal.
bool plainHost(std::string_view host) {
    if (host.empty())
        return false;
    if (host.front() == '[')
        return host.back() == ']' && std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.';
               });
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

// What follows the scheme's ":".
std::string_view afterScheme(std::string_view url) { return url.substr(url.find(':') + 1); }

}  // namespace

std::string shownAddress(std::string_view url) {
    // Parsed as shown: with every byte outside printable ASCII escaped.
    const std::string text = escaped(url);
    const auto parsed = Url::parse(text);
    if (!parsed)
        return {};
    const Url& address = parsed.value();
    if (isDesktopHandledScheme(address.scheme()))
        return cut(std::string(afterScheme(text)));
    if (!isWebScheme(address.scheme()))
        return {};
    if (address.hasUserInfo() || !address.hasHost())
        return cut(text);
    std::string shown = address.host();
    if (address.port() && address.port() != defaultPort(address.scheme()))
        shown += ":" + std::to_string(*address.port());
    return cut(std::move(shown));
}

bool isWebAddressToHandOn(std::string_view url) {
    if (!printableAscii(url))
        return false;
    const auto parsed = Url::parse(url);
    return parsed && isWebScheme(parsed.value().scheme()) && !parsed.value().hasUserInfo() &&
           plainHost(parsed.value().host());
}

bool isAddressToLaunch(std::string_view url) {
    if (isWebAddressToHandOn(url))
        return true;
    const auto parsed = Url::parse(url);
    return parsed && printableAscii(url) && isDesktopHandledScheme(parsed.value().scheme());
}

std::optional<std::string> copiedAddress(std::string_view url) {
    if (isWebAddressToHandOn(url))
        return std::string(url);
    if (!isAddressToLaunch(url))
        return std::nullopt;
    return std::string(afterScheme(url));
}

}  // namespace lexora::shell
