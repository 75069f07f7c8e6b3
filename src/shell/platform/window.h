#pragma once
// A native window (NSWindow), its attributes and its delegate.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "shell/platform/geometry.h"
#include "shell/platform/web_view.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::platform {

enum class Theme { Light, Dark };
enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class WindowLevel { Normal, AlwaysOnTop, AlwaysOnBottom };

// What the core asks of the native window when it creates it.
struct WindowAttributes {
    std::string title;
    LogicalSize contentSize;
    std::optional<LogicalPosition> position;  // top-left of the content; absent: platform centres
    std::optional<LogicalSize> minContentSize;
    std::optional<LogicalSize> maxContentSize;
    // Style mask.
    bool titled = true;
    bool closable = true;
    bool miniaturizable = true;
    bool resizable = true;
    bool fullSizeContentView = false;
    bool zoomButtonEnabled = true;
    TitleBarStyle titleBarStyle = TitleBarStyle::Visible;
    bool hiddenTitle = false;
    std::optional<LogicalPosition> trafficLightPosition;
    std::optional<std::string> tabbingIdentifier;
    bool visible = true;
    bool focus = true;
    bool focusable = true;
    bool maximized = false;
    bool fullscreen = false;
    WindowLevel level = WindowLevel::Normal;
    bool visibleOnAllWorkspaces = false;
    bool contentProtected = false;
    bool shadow = true;
    std::optional<Rgba> backgroundColor;
    std::optional<Theme> theme;
    bool acceptsMouseMovedEvents = true;
    bool registersFileDrags = true;
    // 32x32 RGBA pixels (4096 bytes) shown where the platform shows window icons.
    const std::uint8_t* iconRgba = nullptr;
};

// Implemented by the core; the backend calls it on the main thread, from the
// platform event named in each line.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    // windowShouldClose: (the close button, the window manager's close):
    // true: close the window; false: keep it. The core answers false and
    // closes the window itself (through close()) when nothing prevents it.
    virtual bool windowShouldClose() = 0;
    // The user chose Close Window (its item or its shortcut): the core
    // decides and closes the window itself (through close()) when nothing
    // prevents it; nothing to apply, and the backend asks nothing more.
    virtual void closeChosen() = 0;
    // windowWillClose: the native window is going away; the core may release
    // the Window object inside the call, so the backend touches nothing after it.
    virtual void windowWillClose() = 0;
    // windowDidResize: new inner size in physical pixels; nothing to apply.
    virtual void windowDidResize(PhysicalSize innerSize) = 0;
    // windowDidMove: new outer position in physical pixels; nothing to apply.
    virtual void windowDidMove(PhysicalPosition position) = 0;
    // windowDidBecomeKey (true) / windowDidResignKey (false); nothing to apply.
    virtual void windowDidChangeFocus(bool focused) = 0;
    // windowDidChangeBackingProperties: new scale factor and inner size.
    virtual void windowDidChangeScaleFactor(double scaleFactor, PhysicalSize innerSize) = 0;
    // effectiveAppearance changed; nothing to apply.
    virtual void windowDidChangeTheme(Theme theme) = 0;
};

// Implemented by a backend; every call on the main thread (a call from
// another thread is a programming error and ends the process).
class Window {
public:
    virtual ~Window() = default;

    // Creates the window's one web view (a second is a programming error),
    // filling the content area, and loads the configuration's URL. The
    // clients outlive the web view.
    virtual Result<std::unique_ptr<WebView>> createWebView(const WebViewConfiguration& configuration,
                                                           const WebViewClients& clients) = 0;
    // Closes the native window (the delegate's windowWillClose follows).
    virtual void close() = 0;
    // isVisible: true while the window is on screen (a minimised window counts as visible).
    virtual bool isVisible() const = 0;
    // isMiniaturized: true while the window is minimised to its Dock tile.
    virtual bool isMiniaturized() const = 0;
    // backingScaleFactor of the window's screen.
    virtual double scaleFactor() const = 0;
    // The content area's size in physical pixels.
    virtual PhysicalSize innerSize() const = 0;
    // The frame's top-left corner in physical pixels.
    virtual PhysicalPosition outerPosition() const = 0;
    // The window's title as shown.
    virtual std::string title() const = 0;
};

}  // namespace lexora::platform
