#pragma once
// The application-asset scheme "veska": answers "veska://localhost/..."
// requests from the embedded asset table.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/web_view.h"

namespace lexora::shell {

inline constexpr const char* AssetScheme = "veska";
inline constexpr const char* AssetUrlPrefix = "veska://localhost";

// Looks a path up in the asset table; null when it holds none.
using AssetLookup = std::function<const std::vector<std::uint8_t>*(std::string_view path)>;

struct AssetSchemeContext {
    AssetLookup lookup;
    // The window origin, sent as Access-Control-Allow-Origin.
    std::string windowOrigin;
    // The settings record's content security policy for HTML files, if any.
    std::optional<std::string> contentSecurityPolicy;
    // The settings record's extra response headers.
    std::map<std::string, std::string> securityHeaders;
};

// The asset path of a request URL: cut at the first "?" or "#", without the
// "veska://localhost" prefix (empty when the URL lacks it) and one trailing
// "/", percent-decoded (invalid UTF-8 becomes U+FFFD); empty becomes
// "index.html", otherwise one leading "/" is removed.
std::string assetPath(std::string_view url);

// The answer to one request: the first of path, path + ".html",
// path + "/index.html" and "index.html" that the table holds, or status 500
// "asset not found: " + path.
platform::SchemeResponse answerAssetRequest(const AssetSchemeContext& context, const platform::SchemeRequest& request);

// The MIME type of an asset, from its file name and, for names that tell
// nothing, its first bytes.
std::string assetMimeType(std::string_view path, const std::vector<std::uint8_t>& content);

}  // namespace lexora::shell
