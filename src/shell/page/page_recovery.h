#pragma once
// How a web view gets the LMS page back: the offline page after a network
// failure of the main frame, tries again by itself (when the network comes
// back, and on a growing delay), reloads a page whose content process ended
// (once; a second end soon after shows "The page stopped working"), and
// Reload and Reload Ignoring Cache, which end the content process first
// after a page that did not answer a shortcut or a question.

#include <chrono>
#include <optional>
#include <string>

#include "shell/page/content_process_memory.h"
#include "shell/page/page_timer.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

// The delay before the try after `failedTries` failed ones: 2, 4, 8, 16,
// 32, then 60 seconds.
std::chrono::seconds retryDelay(int failedTries);

// A second end of the content process within this time after the first one's
// reload shows the stopped page instead of reloading again.
inline constexpr std::chrono::seconds CrashRepeatWindow{20};

class PageRecovery {
public:
    enum class Showing { Site, Offline, Stopped };
    // The names of its timers on the web view.
    static constexpr const char* RetryTimer = "offline page retry";
    static constexpr const char* CrashWindowTimer = "repeated crash window";

    // The product name the own pages show, and the LMS site's origin.
    PageRecovery(std::string productName, std::string siteOrigin);

    // The native web view the decisions are applied to; null once it is
    // gone (its timers stop then).
    void attach(platform::WebView* view);

    // The engine's reports, as the web view's navigation client hears them. Commits
    // of the application's own pages are reported too.
    // A main-frame load of `url` is under way and shows nothing yet.
    void didStartProvisional(const std::string& url) { provisionalUrl_ = url; }
    void didCommit(const std::string& url);
    void didFail(const platform::LoadFailure& failure);
    void processTerminated(platform::TerminationReason reason);
    void networkAvailabilityChanged(bool available);
    // The user's Reload / Reload Ignoring Cache.
    void reload(platform::CachePolicy cache);
    // The page's process did not answer a shortcut, or a question, in time:
    // Reload ends the process first.
    void pageDidNotAnswer() { pageUnresponsive_ = true; }
    // The page's process answers again: Reload loads the page as it stands.
    void pageAnswersAgain() { pageUnresponsive_ = false; }
    // The content process ended and no page has committed since.
    bool contentProcessGone() const { return processGone_; }
    // A press of the user's in the page (content_process_memory.h).
    void userActed() { memoryEndReloads_.userActed(); }

    Showing showing() const { return showing_; }
    // The address the offline or stopped page brings back.
    const std::string& failedUrl() const { return failedUrl_; }
    int failedTries() const { return failedTries_; }

private:
    void showOffline(const platform::LoadFailure& failure);
    void showStopped(const std::string& url);
    void tryAgain();
    // A try ended with neither a page nor a network failure.
    void tryEndedWithoutAnswer();
    // The page as it stands again: a load under way that shows nothing yet
    // starts again from its address (the engine's reload would reload the
    // page before it, or nothing at start-up); otherwise the engine reloads
    // the current page.
    void reloadPage(platform::CachePolicy cache);
    void retryDue();

    std::string productName_;
    std::string siteOrigin_;
    platform::WebView* view_ = nullptr;
    Showing showing_ = Showing::Site;
    std::string failedUrl_;
    std::string lastSiteUrl_;
    // The address of the main-frame load that shows nothing yet; empty for none.
    std::string provisionalUrl_;
    int failedTries_ = 0;
    // A try of the failed address is under way (no commit or failure yet).
    bool trying_ = false;
    bool processGone_ = false;
    bool pageUnresponsive_ = false;
    MemoryEndReloads memoryEndReloads_;
    // The application ended an unresponsive page's process to reload it.
    std::optional<platform::CachePolicy> reloadAfterTermination_;
    // The offline page's next try of the failed address.
    PageTimer retry_;
    // Runs for CrashRepeatWindow after an end of the content process that was
    // reloaded; a second end while it runs shows the stopped page.
    PageTimer crashWindow_;
};

}  // namespace lexora::shell
