#include "shell/page/page_recovery.h"

#include <algorithm>

#include "shell/page/load_failure.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {

using platform::CachePolicy;
using platform::TerminationReason;

std::chrono::seconds retryDelay(int failedTries) {
    const int exponent = std::clamp(failedTries, 0, 5);
    return std::chrono::seconds(std::min(2 << exponent, 60));
}

PageRecovery::PageRecovery(std::string productName, std::string siteOrigin)
    : productName_(std::move(productName)),
      siteOrigin_(std::move(siteOrigin)),
      retry_(RetryTimer, [this] { retryDue(); }),
      crashWindow_(CrashWindowTimer, [] {}) {}

void PageRecovery::attach(platform::WebView* view) {
    view_ = view;
    if (view_ != nullptr)
        return;
    retry_.cancel();
    crashWindow_.cancel();
}

void PageRecovery::didCommit(const std::string& url) {
    provisionalUrl_.clear();
    processGone_ = false;
    pageUnresponsive_ = false;
    if (isOwnPageUrl(url))
        return;
    // The site (or wherever the user went) is back.
    trying_ = false;
    if (showing_ != Showing::Site)
        retry_.cancel();
    showing_ = Showing::Site;
    failedTries_ = 0;
    lastSiteUrl_ = url;
}

void PageRecovery::didFail(const platform::LoadFailure& failure) {
    provisionalUrl_.clear();
    // Something of the page is already shown, or nothing went wrong on the
    // way to the site (a cancelled load, a mailto: link, a refused download):
    // the page stays as it is.
    if (!failure.beforeCommit || !isNetworkFailure(failure.kind) || isOwnPageUrl(failure.url)) {
        if (trying_ && failure.beforeCommit && !isOwnPageUrl(failure.url))
            tryEndedWithoutAnswer();
        return;
    }
    if (showing_ == Showing::Offline)
        ++failedTries_;
    else
        failedTries_ = 0;
    trying_ = false;
    showOffline(failure);
}

void PageRecovery::showOffline(const platform::LoadFailure& failure) {
    showing_ = Showing::Offline;
    failedUrl_ = failure.url;
    if (view_ == nullptr)
        return;
    retry_.cancel();
    // Only the LMS site's own addresses are tried again by themselves:
    // another site's failure says nothing of the connection.
    if (!isLmsSiteUrl(failure.url, siteOrigin_)) {
        view_->loadOwnPage(renderOfflinePage(productName_, siteOrigin_, failure, std::nullopt, lastSiteUrl_),
                           OfflinePageUrl);
        return;
    }
    const std::chrono::seconds delay = retryDelay(failedTries_);
    view_->loadOwnPage(renderOfflinePage(productName_, siteOrigin_, failure, delay), OfflinePageUrl);
    retry_.start(view_, delay);
}

void PageRecovery::showStopped(const std::string& url) {
    showing_ = Showing::Stopped;
    failedUrl_ = url;
    if (view_ == nullptr)
        return;
    retry_.cancel();
    view_->loadOwnPage(renderStoppedPage(productName_, url), StoppedPageUrl);
}

void PageRecovery::tryAgain() {
    if (view_ == nullptr)
        return;
    retry_.cancel();
    trying_ = true;
    view_->loadUrl(failedUrl_);
}

void PageRecovery::processTerminated(TerminationReason reason) {
    processGone_ = true;
    pageUnresponsive_ = false;
    trying_ = false;
    if (view_ == nullptr)
        return;
    if (reason == TerminationReason::ByApplication) {
        // Ended to reload a page that stopped answering.
        if (const auto cache = reloadAfterTermination_) {
            reloadAfterTermination_.reset();
            if (showing_ == Showing::Site)
                reloadPage(*cache);
            else
                tryAgain();
        }
        return;
    }
    switch (showing_) {
    case Showing::Offline:
        tryAgain();
        return;
    case Showing::Stopped:
        showStopped(failedUrl_);
        return;
    case Showing::Site:
        break;
    }
    const std::string url = lastSiteUrl_.empty() ? view_->currentUrl() : lastSiteUrl_;
    if (!memoryEndReloads_.allowReload(reason) || crashWindow_.running()) {
        crashWindow_.cancel();
        showStopped(url);
        return;
    }
    crashWindow_.start(view_, CrashRepeatWindow);
    reloadPage(CachePolicy::Use);
}

void PageRecovery::networkAvailabilityChanged(bool available) {
    if (available && showing_ == Showing::Offline && !trying_ && isLmsSiteUrl(failedUrl_, siteOrigin_))
        tryAgain();
}

void PageRecovery::tryEndedWithoutAnswer() {
    // The engine can end a try of its own accord (it cancels a connection
    // it had started) without saying whether the site answers. The offline
    // page stays, and the next try is timed as if this one had not been
    // made; otherwise it would say "Trying again" and never try. A load the
    // user starts meanwhile ends the timer with its commit or failure.
    trying_ = false;
    if (view_ == nullptr || showing_ != Showing::Offline || !isLmsSiteUrl(failedUrl_, siteOrigin_))
        return;
    retry_.start(view_, retryDelay(failedTries_));
}

void PageRecovery::retryDue() {
    if (showing_ == Showing::Offline && !trying_)
        tryAgain();
}

void PageRecovery::reload(CachePolicy cache) {
    memoryEndReloads_.userActed();
    if (view_ == nullptr)
        return;
    if (pageUnresponsive_ && !processGone_) {
        // A page stuck in a script would never start the new load: its
        // process is ended first, and the load follows its end.
        reloadAfterTermination_ = cache;
        if (view_->terminateWebContentProcess())
            return;
        // The engine cannot end it: the page is asked for again as it
        // stands, and loads once its script lets go.
        reloadAfterTermination_.reset();
    }
    if (showing_ != Showing::Site) {
        tryAgain();
        return;
    }
    reloadPage(cache);
}

void PageRecovery::reloadPage(CachePolicy cache) {
    if (!provisionalUrl_.empty()) {
        view_->loadUrl(provisionalUrl_);
        return;
    }
    view_->reload(cache);
}

}  // namespace lexora::shell
