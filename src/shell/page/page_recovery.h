#pragma once
// How a web view gets the LMS page back: the offline page after a network
// failure of the main frame, tries again by itself (when the network comes
// back, and on a growing delay), reloads a page whose content process ended
// (once; a second end soon after shows "The page stopped working"), Reload
// and Reload Ignoring Cache, and whether the page can answer a shortcut.

#include <chrono>
#include <cstdint>
#include <string>

#include "shell/platform/web_view.h"
#include "shell/page/content_process_memory.h"
#include "shell/page/shortcut_routing.h"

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
    // A main-frame load of `url` is under way and shows nothing yet.
    void didStartProvisional(const std::string& url) { provisionalUrl_ = url; }
    void didCommit(const std::string& url);
    void didFail(const platform::LoadFailure& failure);
    void processTerminated(platform::TerminationReason reason);
    void networkAvailabilityChanged(bool available);
    void timerFired(std::uint64_t timerId);
    // The user's Reload / Reload Ignoring Cache.
    void reload(platform::CachePolicy cache);
    // How a shortcut is routed with the page as it is (shortcut_routing.h).
    platform::ShortcutRoute routeShortcut(platform::MenuAction action, platform::WindowMode mode) const;
    void pageDidNotAnswer() { pageUnresponsive_ = true; }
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
    // The page as it stands again: a load under way that shows nothing yet
    // starts again from its address (the engine's reload would reload the
    // page before it, or nothing at start-up); otherwise the engine reloads
    // the current page.
    void reloadPage(platform::CachePolicy cache);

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
    // The content process ended once and was reloaded within the window.
    bool endedRecently_ = false;
    MemoryEndReloads memoryEndReloads_;
    // The application ended an unresponsive page's process to reload it.
    std::optional<platform::CachePolicy> reloadAfterTermination_;
};

}  // namespace lexora::shell
