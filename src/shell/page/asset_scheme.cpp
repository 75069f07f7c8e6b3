#include "shell/page/asset_scheme.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/ascii.h"
#include "base/url.h"

namespace lexora::shell {
namespace {

platform::Bytes bytesOf(std::string_view text) { return platform::Bytes(text.begin(), text.end()); }

// The content begins with the prefix, in either case.
bool startsWith(const std::vector<std::uint8_t>& content, std::string_view prefix) {
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    return startsWithIgnoringAsciiCase(text, prefix);
}

}  // namespace

std::string assetPath(std::string_view url) {
    const auto cut = url.find_first_of("?#");
    if (cut != std::string_view::npos)
        url = url.substr(0, cut);
    std::string_view path;
    if (url.starts_with(AssetUrlPrefix))
        path = url.substr(std::string_view(AssetUrlPrefix).size());
    if (path.ends_with('/'))
        path.remove_suffix(1);
    std::string decoded = percentDecodeLossy(path);
    if (decoded.empty())
        return "index.html";
    if (decoded.front() == '/')
        decoded.erase(0, 1);
    return decoded;
}

std::string assetMimeType(std::string_view path, const std::vector<std::uint8_t>& content) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> byExtension{{
        {".html", "text/html"},
        {".htm", "text/html"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/vnd.microsoft.icon"},
        {".wasm", "application/wasm"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain"},
    }};
    for (const auto& [extension, type] : byExtension) {
        if (path.ends_with(extension))
            return std::string(type);
    }
    if (startsWith(content, "<!doctype html") || startsWith(content, "<html"))
        return "text/html";
    return "application/octet-stream";
}

platform::SchemeResponse answerAssetRequest(const AssetSchemeContext& context,
                                            const platform::SchemeRequest& request) {
    const std::string path = assetPath(request.url);
    const std::array<std::string, 4> candidates{path, path + ".html", path + "/index.html", "index.html"};
    for (const auto& candidate : candidates) {
        const std::vector<std::uint8_t>* content = context.lookup ? context.lookup(candidate) : nullptr;
        if (content == nullptr)
            continue;
        const std::string mimeType = assetMimeType(candidate, *content);
        platform::SchemeResponse response;
        response.status = 200;
        response.headers.emplace_back("Content-Type", mimeType);
        if (mimeType == "text/html" && context.contentSecurityPolicy)
            response.headers.emplace_back("Content-Security-Policy", *context.contentSecurityPolicy);
        for (const auto& [name, value] : context.securityHeaders)
            response.headers.emplace_back(name, value);
        response.headers.emplace_back("Access-Control-Allow-Origin", context.windowOrigin);
        response.body = *content;
        return response;
    }
    platform::SchemeResponse response;
    response.status = 500;
    response.headers = {{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", context.windowOrigin}};
    response.body = bytesOf("asset not found: " + path);
    return response;
}

}  // namespace lexora::shell
