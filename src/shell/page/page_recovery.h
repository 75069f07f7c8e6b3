#pragma once
// How a web view gets the LMS page back: the offline page after a network
// failure of the main frame, tries again by itself (when the network comes
// back, and on a growing delay), reloads a page whose content process ended
// (once; a second end soon after shows "The page stopped working"), Reload
// and Reload Ignoring Cache, and which shortcuts act without the page.

#include <chrono>
#include <cstdint>
#include <string>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// The delay before the try after `failedTries` failed ones: 2, 4, 8, 16,
// 32, then 60 seconds.
std::chrono::seconds retryDelay(int failedTries);

// A second end of the content process within this time after the first one's
// reload shows the stopped page instead of reloading again.
inline constexpr std::chrono::seconds CrashRepeatWindow{20};
// How long a page may take to give back or answer a key before Quit, Close
// Window and Reload act without it.
inline constexpr std::chrono::milliseconds ShortcutAnswerTime{300};

// True for the menu actions whose shortcut must work whatever the page does.
bool actsWithoutPage(platform::MenuAction action);

class PageRecovery {
public:
    enum class Showing { Site, Offline, Stopped };
    // Timer ids on the web view.
    static constexpr std::uint64_t RetryTimer = 1;
    static constexpr std::uint64_t CrashWindowTimer = 2;

    // The product name the own pages show, and the LMS site's origin.
    PageRecovery(std::string productName, std::string siteOrigin)
        : productName_(std::move(productName)), siteOrigin_(std::move(siteOrigin)) {}

    // The native web view the decisions are applied to; null once it is gone.
    void attach(platform::WebView* view) { view_ = view; }

    // The engine's reports, as the web view's delegate hears them. Commits
    // of the application's own pages are reported too.
    void didCommit(const std::string& url);
    void didFail(const platform::LoadFailure& failure);
    void processTerminated(platform::TerminationReason reason);
    void networkAvailabilityChanged(bool available);
    void timerFired(std::uint64_t timerId);
    // The user's Reload / Reload Ignoring Cache.
    void reload(platform::CachePolicy cache);
    platform::ShortcutRoute routeShortcut(platform::MenuAction action) const;
    void pageDidNotAnswer() { pageUnresponsive_ = true; }

    Showing showing() const { return showing_; }
    // The address the offline or stopped page brings back.
    const std::string& failedUrl() const { return failedUrl_; }
    int failedTries() const { return failedTries_; }

private:
    void showOffline(const platform::LoadFailure& failure);
    void showStopped(const std::string& url);
    void tryAgain();

    std::string productName_;
    std::string siteOrigin_;
    platform::WebView* view_ = nullptr;
    Showing showing_ = Showing::Site;
    std::string failedUrl_;
    std::string lastSiteUrl_;
    int failedTries_ = 0;
    // A try of the failed address is under way (no commit or failure yet).
    bool trying_ = false;
    bool processGone_ = false;
    bool pageUnresponsive_ = false;
    // The content process ended once and was reloaded within the window.
    bool endedRecently_ = false;
    // The application ended an unresponsive page's process to reload it.
    std::optional<platform::CachePolicy> reloadAfterTermination_;
};

}  // namespace lexora::shell
