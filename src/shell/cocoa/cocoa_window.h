#pragma once
// The AppKit backend's window: an NSWindow with its delegate and the content
// view that holds the web view. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <memory>

#include "shell/platform/window.h"

@class LXContentView;
@class LXWindow;
@class LXWindowDelegate;

namespace lexora::cocoa {

class CocoaWindow final : public platform::Window {
public:
    static Result<std::unique_ptr<CocoaWindow>> create(const platform::WindowAttributes& attributes,
                                                       platform::WindowDelegate& delegate);
    ~CocoaWindow() override;
    // The room the frame of a window with these attributes takes around its
    // content (the title bar; AppKit windows have no borders).
    static platform::FrameInsets frameInsets(const platform::WindowAttributes& attributes);

    Result<std::unique_ptr<platform::WebView>> createWebView(const platform::WebViewConfiguration& configuration,
                                                             const platform::WebViewClients& clients) override;
    void close() override;
    bool isVisible() const override;
    bool isMiniaturized() const override;
    double scaleFactor() const override;
    platform::PhysicalSize innerSize() const override;
    platform::PhysicalPosition outerPosition() const override;
    std::string title() const override;

    NSWindow* native() const;
    LXContentView* contentView() const { return content_; }
    // Called by the web view when it goes.
    void webViewGone() { hasWebView_ = false; }

private:
    CocoaWindow() = default;
    void apply(const platform::WindowAttributes& attributes);

    LXWindow* window_ = nil;
    // NSWindow keeps its delegate weakly: this object owns it.
    LXWindowDelegate* windowDelegate_ = nil;
    LXContentView* content_ = nil;
    bool hasWebView_ = false;
};

}  // namespace lexora::cocoa
