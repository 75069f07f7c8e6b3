#pragma once
// The application's own pages shown in place of the site: the offline page
// (the site could not be reached) and its sibling for a page whose content
// process ended twice in a row. Both come from one HTML + CSS template
// embedded at build time; every text put into it is escaped.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/wire_names.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

// Where the application's own pages live: no document-start script (the
// bridge) and no message handler reach a document under it.
inline constexpr const char* OwnPagesUrl = wire::OwnPagesPrefix.data();
inline constexpr char OfflinePageName[] = "offline";
inline constexpr char StoppedPageName[] = "stopped";
inline constexpr const char* OfflinePageUrl = wire::joined<wire::OwnPagesPrefix, OfflinePageName>.data();
inline constexpr const char* StoppedPageUrl = wire::joined<wire::OwnPagesPrefix, StoppedPageName>.data();

inline constexpr std::string_view StoppedHeading = "The page stopped working";
inline constexpr std::string_view TryAgainLabel = "Try again";
inline constexpr std::string_view ReloadLabel = "Reload";

// True for an address of one of the application's own pages.
bool isOwnPageUrl(std::string_view url);

// &, <, >, " and ' as character references.
std::string escapeHtml(std::string_view text);

// The template with each {{name}} replaced by the escaped value of that name.
// The ways on from an own page besides its action: Back (to the page the
// user came from) and the LMS home page; a way whose address is not a web
// address is not shown.
struct WaysOn {
    std::string backUrl;
    std::string homeUrl;
};

std::string renderRecoveryTemplate(std::string_view productName, std::string_view heading,
                                   std::string_view explanation, std::string_view action, std::string_view url,
                                   std::string_view detail, std::optional<std::chrono::seconds> nextTry,
                                   const WaysOn& ways = {});

inline constexpr std::string_view BackLabel = "Back";
inline constexpr std::string_view HomeLabel = "LMS home page";

// Whether an address that failed is the LMS site's (`siteOrigin` is
// scheme://host[:port]).
bool isLmsSiteUrl(std::string_view url, std::string_view siteOrigin);

// The offline page for a network failure: what happened, the engine's text
// small underneath, "Try again" (a new load of the address that failed) and
// when the next try by itself is (none: no try by itself). Another site than
// the LMS site is named by its host, and the page offers Back (to
// `backUrl`, the page before) and the LMS home page beside Try again.
std::string renderOfflinePage(std::string_view productName, std::string_view siteOrigin,
                              const platform::LoadFailure& failure, std::optional<std::chrono::seconds> nextTry,
                              std::string_view backUrl = {});

// "The page stopped working", with "Reload" for the address it showed.
std::string renderStoppedPage(std::string_view productName, std::string_view url);

}  // namespace lexora::shell
