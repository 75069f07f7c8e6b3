#include "shell/page/page_url.h"

#include "base/url.h"
#include "base/wire_names.h"

namespace lexora::shell {
namespace {

constexpr const char* DataUrlRefusal = "data URLs are not supported in this build: the page URL must not be a data URL";

}  // namespace

std::string applicationUrl(const std::optional<settings::FrontendLocation>& frontend) {
    if (frontend) {
        if (const auto* url = std::get_if<Url>(&*frontend))
            return url->text();
    }
    return std::string(wire::AssetOrigin);
}

Result<std::string> resolvePageUrl(const settings::WebviewUrl& url,
                                   const std::optional<settings::FrontendLocation>& frontend) {
    std::string resolved;
    if (const auto* path = std::get_if<settings::AppPath>(&url)) {
        const std::string application = applicationUrl(frontend);
        if (path->path == "index.html") {
            resolved = application;
        } else {
            auto base = Url::parse(application);
            if (!base.ok())
                return makeError("invalid application URL '" + application + "': " + base.error().message);
            auto joined = base.value().join(path->path);
            if (!joined.ok())
                return makeError("invalid page path '" + path->path + "': " + joined.error().message);
            resolved = joined.value().text();
        }
    } else {
        resolved = std::get<settings::ExternalUrl>(url).url;
    }
    // By the scheme alone, so that a data URL whose body is no valid URL is
    // still recognised.
    if (urlScheme(resolved) == "data")
        return makeError(DataUrlRefusal);
    return resolved;
}

bool loadsNothing(std::string_view pageUrl) { return pageUrl == "about:blank"; }

std::string windowOrigin(std::string_view pageUrl) {
    if (urlScheme(pageUrl) == "data")
        return "null";
    const auto parsed = Url::parse(pageUrl);
    if (!parsed.ok())
        return "null";
    const Url& url = parsed.value();
    if (url.scheme() == "data" || !url.hasHost() || url.host().empty())
        return "null";
    std::string origin = url.scheme() + "://" + url.host();
    if (url.port() && url.port() != defaultPort(url.scheme()))
        origin += ":" + std::to_string(*url.port());
    return origin;
}

}  // namespace lexora::shell
