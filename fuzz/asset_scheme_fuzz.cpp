// The application-asset scheme "veska": the path of any request URL and the
// answer to it. The input is the request URL, bytes as they are.
//
// Checked: the asset path is valid UTF-8, and for a URL whose path (up to a
// "?" or "#") holds no "%" and neither starts nor ends with "/" it is that
// path as text (invalid UTF-8 replaced), whatever bytes it holds; with the empty
// asset table of this program every request gets status 500, text/plain,
// the window origin and "asset not found: " + the path; with a small table
// an answer of 200 serves one of the four candidates the path names, in
// their order, with the window origin.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/url.h"
#include "fuzz_input.h"
#include "shell/page/asset_scheme.h"

namespace {

using lexora::fuzz::check;
using lexora::HeaderList;
using lexora::SchemeRequest;
using lexora::shell::AssetSchemeContext;

constexpr const char* WindowOrigin = "https://localhost:8443";

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

const std::map<std::string, std::vector<std::uint8_t>, std::less<>>& table() {
    static const std::map<std::string, std::vector<std::uint8_t>, std::less<>> assets{
        {"about", bytes("about")},
        {"courses.html", bytes("<!doctype html><p>courses")},
        {"dir/index.html", bytes("<html>dir")},
        {"app.js", bytes("app")},
    };
    return assets;
}

const std::set<std::string> MimeTypes = {
    "text/html",  "text/javascript", "text/css",  "application/json", "image/svg+xml",
    "image/png",  "image/jpeg",      "image/gif", "image/webp",       "image/vnd.microsoft.icon",
    "application/wasm", "font/woff2", "text/plain", "application/octet-stream",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(lexora::fuzz::asText(data, size));
    const std::string path = lexora::shell::assetPath(url);
    check(lexora::isValidUtf8(path), "asset path is not UTF-8", path);
    const std::string_view prefix = "veska://localhost/";
    if (url.starts_with(prefix)) {
        std::string_view rest = std::string_view(url).substr(prefix.size());
        rest = rest.substr(0, rest.find_first_of("?#"));
        if (!rest.empty() && rest.find('%') == std::string_view::npos && !rest.starts_with('/') &&
            !rest.ends_with('/'))
            check(path == lexora::replaceInvalidUtf8(rest), "the asset path is not the URL's path", path);
    }
    check(MimeTypes.count(lexora::shell::assetMimeType(path, bytes(url))) == 1, "unknown MIME type", path);

    const SchemeRequest request{url, "GET", {}};
    const AssetSchemeContext empty{[](std::string_view) { return nullptr; }, WindowOrigin, std::nullopt, {}};
    const auto missing = lexora::shell::answerAssetRequest(empty, request);
    check(missing.status == 500, "a request to the empty table not answered 500", url);
    check(missing.headers == HeaderList{{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", WindowOrigin}},
          "wrong headers on a not-found answer", url);
    check(missing.body == bytes("asset not found: " + path), "wrong not-found text", path);

    std::vector<std::string> asked;
    const AssetSchemeContext small{[&](std::string_view candidate) -> const std::vector<std::uint8_t>* {
                                       asked.emplace_back(candidate);
                                       const auto found = table().find(candidate);
                                       return found == table().end() ? nullptr : &found->second;
                                   },
                                   WindowOrigin, "default-src 'self'", {}};
    const auto answer = lexora::shell::answerAssetRequest(small, request);
    const std::array<std::string, 4> candidates{path, path + ".html", path + "/index.html", "index.html"};
    check(!asked.empty() && asked.size() <= candidates.size(), "wrong number of lookups", path);
    for (std::size_t i = 0; i < asked.size(); ++i)
        check(asked[i] == candidates[i], "lookups out of order", asked[i]);
    if (answer.status == 200) {
        check(answer.body == table().at(asked.back()), "served something else than the last lookup", path);
        check(answer.headers.back() == std::pair<std::string, std::string>{"Access-Control-Allow-Origin", WindowOrigin},
              "served without the window origin", path);
    } else {
        check(asked.size() == candidates.size(), "gave up before the last candidate", path);
        check(answer.body == missing.body, "not-found text depends on the table", path);
    }
    return 0;
}
