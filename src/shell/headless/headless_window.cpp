#include "shell/headless/headless_window.h"

#include <algorithm>
#include <cmath>

#include "base/main_thread.h"
#include "shell/headless/headless_application.h"
#include "shell/headless/headless_web_view.h"

namespace lexora::headless {
namespace {

// The maximum is applied last, so it wins if the limits contradict each other: width 500 with
// minimum 800 and maximum 600 becomes 800, then 600.
platform::LogicalSize clampToLimits(platform::LogicalSize size, const platform::WindowAttributes& attributes) {
    if (attributes.minContentSize) {
        size.width = std::max(size.width, attributes.minContentSize->width);
        size.height = std::max(size.height, attributes.minContentSize->height);
    }
    if (attributes.maxContentSize) {
        size.width = std::min(size.width, attributes.maxContentSize->width);
        size.height = std::min(size.height, attributes.maxContentSize->height);
    }
    return size;
}

// Rounds to the nearest pixel and turns negative results into 0, since the result is unsigned:
// 100.5 at scale 1.5 is 150.75, so 151.
std::uint32_t physical(double logical, double scale) {
    return static_cast<std::uint32_t>(std::max(0.0, std::round(logical * scale)));
}

}  // namespace

HeadlessWindow::HeadlessWindow(HeadlessApplication& application, platform::WindowAttributes windowAttributes,
                               platform::WindowDelegate& delegate)
    : attributes(std::move(windowAttributes)),
      application_(application),
      delegate_(&delegate),
      contentSize_(clampToLimits(attributes.contentSize, attributes)),
      visible_(attributes.visible) {
    LEXORA_ASSERT_MAIN_THREAD();
    application_.windowCreated(*this);
    // A window that starts hidden or cannot take focus leaves the current key window alone.
    if (attributes.visible && attributes.focus && attributes.focusable)
        application_.windowBecameKey(this);
}

HeadlessWindow::~HeadlessWindow() {
    application_.windowGone(*this);
    // The caller owns the web view and may keep it longer than the window, so its pointer back is
    // cleared here.
    if (webView_ != nullptr)
        webView_->windowGone();
}

Result<std::unique_ptr<platform::WebView>> HeadlessWindow::createWebView(
    const platform::WebViewConfiguration& configuration, const platform::WebViewClients& clients) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (application_.failNextWebView) {
        std::string message = std::move(*application_.failNextWebView);
        application_.failNextWebView.reset();
        return makeError(std::move(message));
    }
    auto view = std::make_unique<HeadlessWebView>(*this, configuration, clients);
    webView_ = view.get();
    if (configuration.urlToLoad)
        view->loadUrl(*configuration.urlToLoad);
    return std::unique_ptr<platform::WebView>(std::move(view));
}

void HeadlessWindow::close() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (closed_)
        return;
    // Set before any callback, so a close() made from inside windowWillClose returns at the check
    // above.
    closed_ = true;
    visible_ = false;
    if (application_.keyWindow() == this)
        application_.windowBecameKey(nullptr);
    // windowWillClose: the delegate is told once and then detached.
    platform::WindowDelegate* delegate = delegate_;
    delegate_ = nullptr;
    if (delegate != nullptr)
        delegate->windowWillClose();
}

double HeadlessWindow::scaleFactor() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return application_.scaleFactorAt(attributes.position);
}

platform::PhysicalSize HeadlessWindow::innerSize() const {
    LEXORA_ASSERT_MAIN_THREAD();
    const double scale = scaleFactor();
    return {physical(contentSize_.width, scale), physical(contentSize_.height, scale)};
}

platform::PhysicalPosition HeadlessWindow::outerPosition() const {
    LEXORA_ASSERT_MAIN_THREAD();
    const double scale = scaleFactor();
    // Without a requested position there is nothing to scale. Unlike sizes, coordinates may be
    // negative and are not raised to 0.
    if (!attributes.position)
        return {};
    return {static_cast<std::int32_t>(std::lround(attributes.position->x * scale)),
            static_cast<std::int32_t>(std::lround(attributes.position->y * scale))};
}

bool HeadlessWindow::isKey() const { return application_.keyWindow() == this; }

void HeadlessWindow::pressCloseButton() {
    if (!attributes.closable || closed_ || delegate_ == nullptr)
        return;
    if (delegate_->windowShouldClose())
        close();
}

void HeadlessWindow::closeFromMenu() {
    if (!closed_ && delegate_ != nullptr)
        delegate_->closeChosen();
}

void HeadlessWindow::miniaturize() {
    if (closed_ || miniaturized_ || !attributes.miniaturizable)
        return;
    // Only this flag changes: isVisible() stays true for a miniaturized window. No other window is
    // made key in its place.
    miniaturized_ = true;
    if (isKey()) {
        application_.windowBecameKey(nullptr);
        if (delegate_ != nullptr)
            delegate_->windowDidChangeFocus(false);
    }
}

void HeadlessWindow::deminiaturize() {
    if (closed_ || !miniaturized_)
        return;
    miniaturized_ = false;
    makeKey();
}

void HeadlessWindow::makeKey() {
    if (closed_ || !attributes.focusable || isKey())
        return;
    HeadlessWindow* previous = application_.keyWindow();
    // The application is switched first, so both delegates find the new key window; the old one
    // hears of its loss before the new one hears of its gain.
    application_.windowBecameKey(this);
    if (previous != nullptr && previous->delegate_ != nullptr)
        previous->delegate_->windowDidChangeFocus(false);
    if (delegate_ != nullptr)
        delegate_->windowDidChangeFocus(true);
}

void HeadlessWindow::userResize(platform::LogicalSize requested) {
    if (closed_ || !attributes.resizable)
        return;
    const platform::LogicalSize size = clampToLimits(requested, attributes);
    // Compared after clamping, so dragging a window already at its minimum of 400 down to 300
    // reports nothing.
    if (size == contentSize_)
        return;
    contentSize_ = size;
    if (delegate_ != nullptr)
        delegate_->windowDidResize(innerSize());
}

void HeadlessWindow::screenChanged(double previousScale) {
    // The application must already hold the new scale when it calls this. The logical size stays
    // the same, but the pixel size goes along because it changes with the scale.
    const double scale = scaleFactor();
    if (scale != previousScale && delegate_ != nullptr)
        delegate_->windowDidChangeScaleFactor(scale, innerSize());
}

}  // namespace lexora::headless
