#include "shell/page/page_navigation.h"

#include "base/main_thread.h"
#include "shell/page/notice_address.h"
#include "shell/page/page_policy.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {

NavigationCheck PageNavigation::navigationCheck() const {
    return [this](const Url& url) {
        for (const auto& check : pending_.navigationChecks) {
            if (check && !check(url))
                return false;
        }
        return true;
    };
}

LinkOpening PageNavigation::linkOpening(const std::string& link) const {
    const platform::NavigationAction click{link, false, true, true, platform::NavigationOrigin::OpenLinkEntry};
    if (opensOnDesktop(click))
        return presses_.pressedLink() == link ? LinkOpening::Launches : LinkOpening::Nothing;
    if (navigationSchemePolicy(click, pending_.configuration.urlSchemes))
        return LinkOpening::Nothing;
    return navigationActionPolicy(click, pending_.policies.downloads, navigationCheck()) ==
                   platform::NavigationPolicy::Allow
               ? LinkOpening::Loads
               : LinkOpening::Nothing;
}

void PageNavigation::tell(Refusal refusal, const std::string& url) {
    if (presses_.tell(refusal, url) == PressAttribution::Answer::Now)
        notices_.show(refusal, url);
}

void PageNavigation::askLaunch(const platform::NavigationAction& action) {
    // The context menu's Open Link: the link the user's press opened the
    // menu on, whenever the user chooses it.
    if (action.origin == platform::NavigationOrigin::OpenLinkEntry) {
        if (presses_.pressedLink() == action.url)
            launcher_.launch(action.url);
        return;
    }
    // One launch per press, for the link it hit; a press whose link is not
    // known yet holds the launch until it is (pressTargetFound).
    if (presses_.launch(action.url, PressAttribution::Clock::now()) == PressAttribution::Answer::Now)
        launcher_.launch(action.url);
}

platform::NavigationPolicy PageNavigation::decidePolicyForNavigationAction(const platform::NavigationAction& asked) {
    LEXORA_ASSERT_MAIN_THREAD();
    platform::NavigationAction action = asked;
    // Choosing the context menu's Open Link is the user's own gesture (the
    // engine's own entry navigates without one).
    if (action.origin == platform::NavigationOrigin::OpenLinkEntry)
        action.userGesture = true;
    if (!action.shouldPerformDownload) {
        if (const auto bySchemes = navigationSchemePolicy(action, pending_.configuration.urlSchemes)) {
            if (opensOnDesktop(action))
                askLaunch(action);
            return *bySchemes;
        }
    }
    const platform::NavigationPolicy policy =
        navigationActionPolicy(action, pending_.policies.downloads, navigationCheck());
    if (action.shouldPerformDownload && policy == platform::NavigationPolicy::Cancel) {
        if (action.userGesture)
            tell(Refusal::Download, action.url);
    } else if (policy == platform::NavigationPolicy::Allow && action.mainFrame && action.userGesture &&
               action.origin == platform::NavigationOrigin::Page) {
        clickedUrl_ = action.url;
    }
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
        tell(Refusal::Download, *clickedUrl_);
        clickedUrl_.reset();
    }
    return policy;
}

void PageNavigation::decideNewWindow(const platform::NavigationAction& action) {
    LEXORA_ASSERT_MAIN_THREAD();
    // What the new window would load is a main frame's navigation, whatever
    // frame asked for it.
    platform::NavigationAction navigation = action;
    navigation.mainFrame = true;
    switch (action.origin) {
    case platform::NavigationOrigin::OpenLinkInBrowserEntry:
        // The user chose Open Link in Browser: a web address goes there.
        if (isWebAddressToHandOn(action.url))
            launcher_.launch(action.url);
        return;
    case platform::NavigationOrigin::OpenLinkEntry:
        // The user chose Open Link: decided as a click on the link in this
        // window would be.
        navigation.userGesture = true;
        if (opensOnDesktop(navigation)) {
            askLaunch(navigation);
            return;
        }
        navigation.origin = platform::NavigationOrigin::Page;
        if (view_ && decidePolicyForNavigationAction(navigation) == platform::NavigationPolicy::Allow)
            view_->loadUrl(action.url);
        return;
    case platform::NavigationOrigin::Page:
        break;
    }
    // No web view is ever opened: a user's mail link aimed at a new window
    // goes to the desktop as a click on it would, and every other request
    // is refused.
    if (opensOnDesktop(navigation)) {
        askLaunch(navigation);
        return;
    }
    if (action.userGesture)
        tell(Refusal::NewWindow, action.url);
}

bool PageNavigation::allowsDownload(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    const bool allowed = shell::allowsDownload(pending_.policies.downloads);
    // A download the engine started from the navigation the user's click
    // asked for (a link with a download attribute).
    if (!allowed && clickedUrl_) {
        tell(Refusal::Download, url.empty() ? *clickedUrl_ : url);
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

void PageNavigation::enableAction(platform::MenuAction action, bool enabled) {
    shortcuts_.setActionEnabled(action, enabled);
    if (view_)
        view_->setMenuActionEnabled(action, enabled);
}

void PageNavigation::didCommitNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    clickedUrl_.reset();
    bridge_.documentCommitted(url);
    // The page's address is at hand for a web page of the site's or
    // another's, not for the application's own.
    const bool webPage = isWebAddressToHandOn(url);
    enableAction(platform::MenuAction::CopyPageAddress, webPage);
    enableAction(platform::MenuAction::OpenPageInBrowser, webPage);
    recovery_.didCommit(url);
    responsiveness_.pageReplaced();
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
    responsiveness_.pageReplaced();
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
    enableAction(platform::MenuAction::GoBack, canGoBack);
    enableAction(platform::MenuAction::GoForward, canGoForward);
}

void PageNavigation::webProcessResponsivenessChanged(platform::Responsiveness responsiveness) {
    LEXORA_ASSERT_MAIN_THREAD();
    responsiveness_.engineSays(responsiveness);
}

void PageNavigation::pageProcessAnswered(std::uint64_t question) {
    LEXORA_ASSERT_MAIN_THREAD();
    responsiveness_.answered(question);
}

}  // namespace lexora::shell
