#include "shell/page/page_hint.h"

#include <cmath>

#include "base/main_thread.h"

namespace lexora::shell {

std::string fullScreenHint(const std::vector<std::string>& keyNames) {
    if (keyNames.empty())
        return {};
    std::string keys;
    for (const std::string& name : keyNames)
        keys += (keys.empty() ? "" : " or ") + name;
    return "Press " + keys + " to leave full screen";
}

std::string zoomHint(double factor) { return "Zoom: " + std::to_string(std::lround(factor * 100)) + "%"; }

void PageHint::attach(platform::WebView* view) {
    view_ = view;
    if (view_ == nullptr)
        hideTimer_.cancel();
}

void PageHint::show(std::string text, std::chrono::milliseconds shownFor) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (view_ == nullptr || text.empty())
        return;
    shown_ = std::move(text);
    view_->showHint(*shown_);
    hideTimer_.start(view_, shownFor);
}

void PageHint::hide() {
    LEXORA_ASSERT_MAIN_THREAD();
    hideTimer_.cancel();
    if (!shown_)
        return;
    shown_.reset();
    if (view_ != nullptr)
        view_->hideHint();
}

}  // namespace lexora::shell
