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

void PageRecovery::didCommit(const std::string& url) {
    provisionalUrl_.clear();
    processGone_ = false;
    pageUnresponsive_ = false;
    if (isOwnPageUrl(url))
        return;
    // The site (or wherever the user went) is back.
    trying_ = false;
    if (showing_ != Showing::Site && view_ != nullptr)
        view_->cancelTimer(RetryTimer);
    showing_ = Showing::Site;
    failedTries_ = 0;
    lastSiteUrl_ = url;
}

void PageRecovery::didFail(const platform::LoadFailure& failure) {
    provisionalUrl_.clear();
    // Something of the page is already shown, or nothing went wrong on the
    // way to the site (a cancelled load, a mailto: link, a refused download):
    // the page stays as it is.
    if (!failure.beforeCommit || !isNetworkFailure(failure.kind) || isOwnPageUrl(failure.url))
        return;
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
    view_->cancelTimer(RetryTimer);
    // Only the LMS site's own addresses are tried again by themselves:
    // another site's failure says nothing of the connection.
    if (!isLmsSiteUrl(failure.url, siteOrigin_)) {
        view_->loadOwnPage(renderOfflinePage(productName_, siteOrigin_, failure, std::nullopt, lastSiteUrl_),
                           OfflinePageUrl);
        return;
    }
    const std::chrono::seconds delay = retryDelay(failedTries_);
    view_->loadOwnPage(renderOfflinePage(productName_, siteOrigin_, failure, delay), OfflinePageUrl);
    view_->startTimer(RetryTimer, delay);
}

void PageRecovery::showStopped(const std::string& url) {
    showing_ = Showing::Stopped;
    failedUrl_ = url;
    if (view_ == nullptr)
        return;
    view_->cancelTimer(RetryTimer);
    view_->loadOwnPage(renderStoppedPage(productName_, url), StoppedPageUrl);
}

void PageRecovery::tryAgain() {
    if (view_ == nullptr)
        return;
    view_->cancelTimer(RetryTimer);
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
    if (!memoryEndReloads_.allowReload(reason) || endedRecently_) {
        endedRecently_ = false;
        view_->cancelTimer(CrashWindowTimer);
        showStopped(url);
        return;
    }
    endedRecently_ = true;
    view_->startTimer(CrashWindowTimer, CrashRepeatWindow);
    reloadPage(CachePolicy::Use);
}

void PageRecovery::networkAvailabilityChanged(bool available) {
    if (available && showing_ == Showing::Offline && !trying_ && isLmsSiteUrl(failedUrl_, siteOrigin_))
        tryAgain();
}

void PageRecovery::timerFired(std::uint64_t timerId) {
    if (timerId == CrashWindowTimer) {
        endedRecently_ = false;
        return;
    }
    if (timerId == RetryTimer && showing_ == Showing::Offline && !trying_)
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
        view_->terminateWebContentProcess();
        return;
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

platform::ShortcutRoute PageRecovery::routeShortcut(platform::MenuAction action, platform::WindowMode mode) const {
    return shortcutRoute(action, mode, processGone_ ? ContentProcess::Gone : ContentProcess::Running);
}

}  // namespace lexora::shell
