#pragma once
// The application's own pages shown in place of the site: the offline page
// (the site could not be reached) and its sibling for a page whose content
// process ended twice in a row. Both come from one HTML + CSS template
// embedded at build time; every text put into it is escaped.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// Where the application's own pages live: no document-start script (the
// bridge) and no message handler reach a document under it.
inline constexpr const char* OwnPagesUrl = "veska://app/";
inline constexpr const char* OfflinePageUrl = "veska://app/offline";
inline constexpr const char* StoppedPageUrl = "veska://app/stopped";

inline constexpr std::string_view StoppedHeading = "The page stopped working";
inline constexpr std::string_view TryAgainLabel = "Try again";
inline constexpr std::string_view ReloadLabel = "Reload";

// True for an address of one of the application's own pages.
bool isOwnPageUrl(std::string_view url);

// &, <, >, " and ' as character references.
std::string escapeHtml(std::string_view text);

// The template with each {{name}} replaced by the escaped value of that name.
std::string renderRecoveryTemplate(std::string_view productName, std::string_view heading,
                                   std::string_view explanation, std::string_view action, std::string_view url,
                                   std::string_view detail, std::optional<std::chrono::seconds> nextTry);

// The offline page for a network failure: what happened, the engine's text
// small underneath, "Try again" (a new load of the address that failed) and
// when the next try by itself is.
// `siteOrigin` is the LMS site's (scheme://host[:port]).
std::string renderOfflinePage(std::string_view productName, std::string_view siteOrigin,
                              const platform::LoadFailure& failure, std::chrono::seconds nextTry);

// "The page stopped working", with "Reload" for the address it showed.
std::string renderStoppedPage(std::string_view productName, std::string_view url);

}  // namespace lexora::shell
