#include "shell/page/recovery_page.h"

#include <map>

#include "shell/embedded_pages.h"
#include "shell/page/load_failure.h"

namespace lexora::shell {
namespace {

// The product icon as a data URL: every byte outside the unreserved set is
// percent-encoded, so that "#" in a colour cannot end the URL.
std::string iconUrl() {
    static const std::string url = [] {
        static constexpr char hex[] = "0123456789ABCDEF";
        std::string encoded = "data:image/svg+xml,";
        for (const unsigned char c : embedded::scalable) {
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                               c == '-' || c == '_' || c == '.' || c == '~';
            if (plain) {
                encoded += static_cast<char>(c);
            } else {
                encoded += '%';
                encoded += hex[c >> 4];
                encoded += hex[c & 0xF];
            }
        }
        return encoded;
    }();
    return url;
}

std::string fill(std::string_view text, const std::map<std::string_view, std::string>& values) {
    std::string out;
    out.reserve(text.size() + 1024);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find("{{", at);
        if (open == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        const std::size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        const auto found = values.find(text.substr(open + 2, close - open - 2));
        // A name the template uses and nobody filled stays empty.
        if (found != values.end())
            out.append(escapeHtml(found->second));
        at = close + 2;
    }
    return out;
}

}  // namespace

bool isOwnPageUrl(std::string_view url) { return url.starts_with(OwnPagesUrl); }

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string renderRecoveryTemplate(std::string_view productName, std::string_view heading,
                                   std::string_view explanation, std::string_view action, std::string_view url,
                                   std::string_view detail, std::optional<std::chrono::seconds> nextTry,
                                   const WaysOn& ways) {
    const auto web = [](std::string_view address) {
        return address.starts_with("https://") || address.starts_with("http://");
    };
    std::map<std::string_view, std::string> values{
        {"productName", std::string(productName)},
        {"iconUrl", iconUrl()},
        {"heading", std::string(heading)},
        {"explanation", std::string(explanation)},
        {"action", std::string(action)},
        {"url", std::string(url)},
        // Only a web address is the button's to load: the page must not run
        // whatever a failing address holds.
        {"href", url.starts_with("https://") || url.starts_with("http://") ? std::string(url) : std::string("#")},
        {"detail", std::string(detail)},
        {"retryClass", nextTry ? "" : "hidden"},
        {"retrySentence", nextTry ? "The page loads by itself as soon as the site can be reached." : ""},
        {"retrySeconds", nextTry ? std::to_string(nextTry->count()) : ""},
        {"backLabel", std::string(BackLabel)},
        {"backHref", web(ways.backUrl) ? ways.backUrl : std::string("#")},
        {"backClass", web(ways.backUrl) ? "" : "hidden"},
        {"homeLabel", std::string(HomeLabel)},
        {"homeHref", web(ways.homeUrl) ? ways.homeUrl : std::string("#")},
        {"homeClass", web(ways.homeUrl) ? "" : "hidden"},
    };
    return fill(embedded::recovery, values);
}

bool isLmsSiteUrl(std::string_view url, std::string_view siteOrigin) {
    // The engine's addresses of web pages always carry a path.
    return !siteOrigin.empty() && url.starts_with(siteOrigin) && url.substr(siteOrigin.size()).starts_with("/");
}

std::string renderOfflinePage(std::string_view productName, std::string_view siteOrigin,
                              const platform::LoadFailure& failure, std::optional<std::chrono::seconds> nextTry,
                              std::string_view backUrl) {
    if (isLmsSiteUrl(failure.url, siteOrigin)) {
        const FailureWords words = failureWords(failure.kind, Destination::LmsSite);
        return renderRecoveryTemplate(productName, words.heading, words.explanation, TryAgainLabel, failure.url,
                                      failure.engineText, nextTry);
    }
    // The other site by its host (and port), as the address shows it.
    std::string_view host;
    const std::size_t start = failure.url.find("://");
    if (start != std::string::npos) {
        const std::size_t from = start + 3;
        const std::size_t end = failure.url.find_first_of("/?#", from);
        host = std::string_view(failure.url).substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
            host = host.substr(at + 1);
    }
    const FailureWords words = failureWords(failure.kind, Destination::OtherSite, host);
    WaysOn ways{std::string(backUrl), std::string(siteOrigin) + "/"};
    if (ways.backUrl == failure.url)
        ways.backUrl.clear();
    return renderRecoveryTemplate(productName, words.heading, words.explanation, TryAgainLabel, failure.url,
                                  failure.engineText, nextTry, ways);
}

std::string renderStoppedPage(std::string_view productName, std::string_view url) {
    return renderRecoveryTemplate(productName, StoppedHeading,
                                  "The page closed unexpectedly twice in a row, so it was not opened again by "
                                  "itself. Choose Reload to try again.",
                                  ReloadLabel, url, "The page's content process ended.", std::nullopt);
}

}  // namespace lexora::shell
