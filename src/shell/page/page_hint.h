#pragma once
// A hint over the page for a moment, as a browser shows one: the keys that
// leave full screen when the window enters it, and the zoom level after a
// zoom command. One at a time; a new one takes the place of the one shown.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "shell/page/page_timer.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

inline constexpr std::chrono::seconds FullScreenHintShownFor{4};
inline constexpr std::chrono::milliseconds ZoomHintShownFor{1500};

// "Press Esc or F11 to leave full screen" for the names of the keys that
// leave it, in order; empty when there is none.
std::string fullScreenHint(const std::vector<std::string>& keyNames);
// "Zoom: 110%" for a zoom factor of 1.1.
std::string zoomHint(double factor);

class PageHint {
public:
    // The name of the timer that hides the hint.
    static constexpr const char* HideTimer = "hint hiding";

    PageHint() : hideTimer_(HideTimer, [this] { hide(); }) {}
    PageHint(const PageHint&) = delete;
    PageHint& operator=(const PageHint&) = delete;

    // The native web view; null once it is gone (the timer stops then).
    void attach(platform::WebView* view);
    // Shows the text for that long, in place of the hint shown; nothing for
    // an empty text.
    void show(std::string text, std::chrono::milliseconds shownFor);
    void hide();

private:
    platform::WebView* view_ = nullptr;
    std::optional<std::string> shown_;
    PageTimer hideTimer_;
};

}  // namespace lexora::shell
