#pragma once
// A headless window: keeps the attributes and state AppKit would keep and
// enforces the content size limits; tests drive it like a user.

#include <memory>
#include <optional>
#include <string>

#include "base/main_thread.h"
#include "shell/platform/window.h"

namespace lexora::headless {

class HeadlessApplication;
class HeadlessWebView;

class HeadlessWindow final : public platform::Window {
public:
    HeadlessWindow(HeadlessApplication& application, platform::WindowAttributes attributes,
                   platform::WindowDelegate& delegate);
    ~HeadlessWindow() override;

    Result<std::unique_ptr<platform::WebView>> createWebView(const platform::WebViewConfiguration& configuration,
                                                             const platform::WebViewClients& clients) override;
    void close() override;
    HeadlessApplication& application() const { return application_; }
    bool isVisible() const override {
        LEXORA_ASSERT_MAIN_THREAD();
        return visible_ && !closed_;
    }
    bool isMiniaturized() const override {
        LEXORA_ASSERT_MAIN_THREAD();
        return miniaturized_;
    }
    double scaleFactor() const override;
    platform::PhysicalSize innerSize() const override;
    platform::PhysicalPosition outerPosition() const override;
    std::string title() const override {
        LEXORA_ASSERT_MAIN_THREAD();
        return attributes.title;
    }

    // The user's side, for tests (on the loop's thread).
    // The close button: asks the delegate, closes only on its yes.
    void pressCloseButton();
    // Close Window from the menu or its key: the choice goes to the
    // delegate (closeChosen), also in a window that has no close button.
    void closeFromMenu();
    void miniaturize();
    // Restored from its own Dock tile.
    void deminiaturize();
    // A resize by dragging the window's edge: the size is kept within the
    // limits, as AppKit does, then reported.
    void userResize(platform::LogicalSize requested);
    void makeKey();
    // Toggle Full Screen: the window enters or leaves full screen and tells
    // its web view, as the platform's window does.
    void toggleFullScreen();

    const platform::WindowAttributes attributes;
    platform::LogicalSize contentSize() const { return contentSize_; }
    bool closed() const { return closed_; }
    bool isKey() const;
    HeadlessWebView* webView() const { return webView_; }
    // Called by the web view's destructor.
    void forgetWebView() { webView_ = nullptr; }
    // Called by the application when the screen's scale factor changes.
    void screenChanged(double previousScale);

private:
    HeadlessApplication& application_;
    platform::WindowDelegate* delegate_;
    platform::LogicalSize contentSize_;
    bool visible_ = false;
    bool miniaturized_ = false;
    bool closed_ = false;
    platform::WindowMode mode_ = platform::WindowMode::Windowed;
    HeadlessWebView* webView_ = nullptr;
};

}  // namespace lexora::headless
