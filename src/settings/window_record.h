#pragma once
// One window of the settings record: every key with its default. A record
// made with only `label` given carries these defaults.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/web_values.h"

namespace lexora::settings {

enum class Theme { Light, Dark };
enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class ScrollBarStyle { Default, FluentOverlay };
enum class BackgroundThrottling { Disabled, Suspend, Throttle };

// A margin kept free around the window when it must not overflow the work area.
struct OverflowMargin {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const OverflowMargin&) const = default;
};
// `preventOverflow`: either a plain switch or a margin.
using PreventOverflow = std::variant<bool, OverflowMargin>;

// `url`: a path inside the application, or an absolute URL.
struct AppPath {
    std::string path;
    bool operator==(const AppPath&) const = default;
};
struct ExternalUrl {
    std::string url;
    bool operator==(const ExternalUrl&) const = default;
};
using WebviewUrl = std::variant<AppPath, ExternalUrl>;

struct Position {
    double x = 0;
    double y = 0;
    bool operator==(const Position&) const = default;
};

// Window effects are carried for completeness; no window here has any.
struct WindowEffects {
    bool operator==(const WindowEffects&) const = default;
};

inline constexpr const char* DefaultWindowTitle = "Ovrel Lexora LMS window";

struct WindowRecord {
    std::string label = "main";
    bool create = true;
    WebviewUrl url = AppPath{"index.html"};
    std::optional<std::string> userAgent;
    bool dragDropEnabled = true;
    bool center = false;
    std::optional<double> x;
    std::optional<double> y;
    double width = 800;
    double height = 600;
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    std::optional<double> maxWidth;
    std::optional<double> maxHeight;
    std::optional<PreventOverflow> preventOverflow;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string title = DefaultWindowTitle;
    bool fullscreen = false;
    bool focus = true;
    bool focusable = true;
    bool transparent = false;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool alwaysOnBottom = false;
    bool alwaysOnTop = false;
    bool visibleOnAllWorkspaces = false;
    bool contentProtected = false;
    bool skipTaskbar = false;
    std::optional<std::string> windowClassname;
    std::optional<Theme> theme;
    TitleBarStyle titleBarStyle = TitleBarStyle::Visible;
    std::optional<Position> trafficLightPosition;
    bool hiddenTitle = false;
    bool acceptFirstMouse = false;
    std::optional<std::string> tabbingIdentifier;
    std::optional<std::string> additionalBrowserArgs;
    bool shadow = true;
    std::optional<WindowEffects> windowEffects;
    bool incognito = false;
    std::optional<std::string> parent;
    std::optional<std::string> proxyUrl;
    bool zoomHotkeysEnabled = false;
    bool browserExtensionsEnabled = false;
    bool useHttpsScheme = false;
    std::optional<bool> devtools;
    std::optional<Rgba> backgroundColor;
    std::optional<BackgroundThrottling> backgroundThrottling;
    bool javascriptDisabled = false;
    bool allowLinkPreview = true;
    bool disableInputAccessoryView = false;
    std::optional<std::string> dataDirectory;
    std::optional<std::array<std::uint8_t, 16>> dataStoreIdentifier;
    ScrollBarStyle scrollBarStyle = ScrollBarStyle::Default;

    bool operator==(const WindowRecord&) const = default;
};

// A record with every default and the given label.
WindowRecord windowRecordWithLabel(std::string label);

}  // namespace lexora::settings
