#pragma once
// A one-shot timer of one part of a web view's host (the offline page's
// retry, the notice that goes away by itself, ...): the part owns it, and
// it calls the part back when it runs out.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "shell/platform/web_view.h"

namespace lexora::shell {

class PageTimer {
public:
    // `fired` runs on the main thread each time a start runs out; the name
    // is the platform timer's.
    PageTimer(std::string name, std::function<void()> fired) : name_(std::move(name)), fired_(std::move(fired)) {}
    PageTimer(const PageTimer&) = delete;
    PageTimer& operator=(const PageTimer&) = delete;

    // Starts it on the web view, from the beginning when it is running;
    // nothing without a web view.
    void start(platform::WebView* view, std::chrono::milliseconds delay);
    void cancel() { native_.reset(); }
    bool running() const { return native_ != nullptr; }

private:
    std::string name_;
    std::function<void()> fired_;
    std::unique_ptr<platform::Timer> native_;
};

}  // namespace lexora::shell
