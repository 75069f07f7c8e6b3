#include "shell/page/page_navigation.h"

#include "base/main_thread.h"
#include "shell/page/page_policy.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {

platform::NavigationPolicy PageNavigation::decidePolicyForNavigationAction(const platform::NavigationAction& action) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!action.shouldPerformDownload) {
        if (const auto bySchemes = navigationSchemePolicy(action, pending_.configuration.urlSchemes)) {
            if (*bySchemes != platform::NavigationPolicy::OpenExternally || action.origin == platform::NavigationOrigin::OpenLinkEntry)
                return *bySchemes;
            // One launch per press of the user's, none from a press in a
            // child frame; a press whose frame is not known yet holds the
            // launch until it is (gestureFrameFound).
            switch (launches_.request(action.url, DesktopLaunchGate::Clock::now())) {
            case DesktopLaunchGate::Launch::Now:
                return platform::NavigationPolicy::OpenExternally;
            case DesktopLaunchGate::Launch::WhenFrameKnown:
            case DesktopLaunchGate::Launch::Refused:
                return platform::NavigationPolicy::Cancel;
            }
        }
    }
    const platform::NavigationPolicy policy =
        navigationActionPolicy(action, pending_.policies.downloads, [this](const Url& url) {
            for (const auto& check : pending_.navigationChecks) {
                if (check && !check(url))
                    return false;
            }
            return true;
        });
    const Gesture gesture = action.userGesture ? Gesture::User : Gesture::ScriptOnly;
    if (action.shouldPerformDownload && policy == platform::NavigationPolicy::Cancel)
        notices_.refused(Refusal::Download, action.url, gesture);
    else if (policy == platform::NavigationPolicy::Allow && action.mainFrame && gesture == Gesture::User &&
             action.origin == platform::NavigationOrigin::Page)
        clickedUrl_ = action.url;
    // The document this navigation makes gets a key of its own, installed
    // before the engine is told to go on.
    if (policy == platform::NavigationPolicy::Allow && action.mainFrame)
        bridge_.mainFrameNavigationAllowed(action.url);
    return policy;
}

platform::NavigationPolicy PageNavigation::decidePolicyForNavigationResponse(
    const platform::NavigationResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    const platform::NavigationPolicy policy = navigationResponsePolicy(response, pending_.policies.downloads);
    // A file the user's click asked for that is not shown as a page.
    if (policy == platform::NavigationPolicy::Cancel && clickedUrl_) {
        notices_.refused(Refusal::Download, *clickedUrl_, Gesture::User);
        clickedUrl_.reset();
    }
    return policy;
}

platform::NewWindowAction PageNavigation::decideNewWindow(const platform::NavigationAction& action) {
    LEXORA_ASSERT_MAIN_THREAD();
    // What the new window would load is a main frame's navigation, whatever
    // frame asked for it.
    platform::NavigationAction navigation = action;
    navigation.mainFrame = true;
    if (loadsNewWindowLinkHere(action) && view_) {
        // The user chose Open Link: decided as a click on the link in this
        // window would be.
        navigation.userGesture = true;
        navigation.origin = platform::NavigationOrigin::Page;
        if (decidePolicyForNavigationAction(navigation) == platform::NavigationPolicy::Allow)
            view_->loadUrl(action.url);
        return platform::NewWindowAction::Drop;
    }
    const platform::NewWindowAction answer = newWindowAction(decidePolicyForNavigationAction(navigation));
    if (answer == platform::NewWindowAction::Drop)
        notices_.refused(Refusal::NewWindow, action.url, action.userGesture ? Gesture::User : Gesture::ScriptOnly);
    return answer;
}

bool PageNavigation::allowsDownload(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    const bool allowed = shell::allowsDownload(pending_.policies.downloads);
    // A download the engine started from the navigation the user's click
    // asked for (a link with a download attribute).
    if (!allowed && clickedUrl_) {
        notices_.refused(Refusal::Download, url.empty() ? *clickedUrl_ : url, Gesture::User);
        clickedUrl_.reset();
    }
    return allowed;
}

void PageNavigation::reportPageLoad(const std::string& url, PageLoadPhase phase) {
    for (const auto& hook : pending_.pageLoadHooks) {
        if (hook)
            hook(pending_.label, url, phase);
    }
}

void PageNavigation::didStartProvisionalNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.didStartProvisional(url);
}

void PageNavigation::didCommitNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    clickedUrl_.reset();
    bridge_.documentCommitted(url);
    recovery_.didCommit(url);
    // The application's own pages are not the site's: no hook hears of
    // them, and scripts meant for the site wait for it.
    if (isOwnPageUrl(url))
        return;
    reportPageLoad(url, PageLoadPhase::Started);
    bridge_.siteCommitted();
}

void PageNavigation::didFinishNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!isOwnPageUrl(url))
        reportPageLoad(url, PageLoadPhase::Finished);
}

void PageNavigation::didFailNavigation(const platform::LoadFailure& failure) {
    LEXORA_ASSERT_MAIN_THREAD();
    clickedUrl_.reset();
    recovery_.didFail(failure);
}

void PageNavigation::webContentProcessDidTerminate(platform::TerminationReason reason) {
    LEXORA_ASSERT_MAIN_THREAD();
    bridge_.contentProcessEnded();
    recovery_.processTerminated(reason);
    // Last: a shortcut that waited for the page acts now, and Quit and
    // Close Window may end this object.
    shortcuts_.contentProcessEnded();
}

void PageNavigation::networkAvailabilityChanged(bool available) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.networkAvailabilityChanged(available);
}

void PageNavigation::backForwardListChanged(bool canGoBack, bool canGoForward) {
    LEXORA_ASSERT_MAIN_THREAD();
    shortcuts_.setActionEnabled(platform::MenuAction::GoBack, canGoBack);
    shortcuts_.setActionEnabled(platform::MenuAction::GoForward, canGoForward);
    if (view_)
        view_->setBackForwardEnabled(canGoBack, canGoForward);
}

// Only a user's click opens a link on the desktop (OpenExternally), so a
// failed launch is always told.
void PageNavigation::desktopLaunchFailed(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    notices_.refused(Refusal::NoDesktopHandler, url, Gesture::User);
}

}  // namespace lexora::shell
