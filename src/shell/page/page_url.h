#pragma once
// The URL a web view loads, and the window origin derived from it.

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "settings/settings_record.h"
#include "settings/window_record.h"

namespace lexora::shell {

// The application URL: the frontend location when it is an absolute URL,
// otherwise "veska://localhost".
std::string applicationUrl(const std::optional<settings::FrontendLocation>& frontend);

// The page URL of a window record. A relative path of exactly "index.html"
// is the application URL itself; another path is joined onto it; an
// absolute URL is used unchanged. A "data" URL is refused.
Result<std::string> resolvePageUrl(const settings::WebviewUrl& url,
                                   const std::optional<settings::FrontendLocation>& frontend);

// Whether the web view is created without loading anything.
bool loadsNothing(std::string_view pageUrl);

// "null" for a data URL or a URL without a host (or text that is no URL);
// otherwise scheme + "://" + host, with ":" + port when the port is not the
// scheme's default.
std::string windowOrigin(std::string_view pageUrl);

}  // namespace lexora::shell
