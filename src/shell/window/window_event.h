#pragma once
// What a native window reports, and the names under which each event is
// offered to page-side listeners.

#include <optional>
#include <string>
#include <variant>

#include "shell/page/drag_drop_event.h"
#include "shell/platform/geometry.h"
#include "shell/platform/window.h"
#include "shell/prevent_handle.h"

namespace lexora::shell {

namespace window_event {
struct Resized {
    platform::PhysicalSize innerSize;
};
struct Moved {
    platform::PhysicalPosition position;
};
struct CloseRequested {
    PreventHandle prevent;
};
struct Destroyed {};
struct Focused {
    bool focused = false;
};
struct ScaleFactorChanged {
    double scaleFactor = 1.0;
    platform::PhysicalSize innerSize;
};
struct DragDrop {
    DragDropEvent event;
};
struct ThemeChanged {
    platform::Theme theme = platform::Theme::Light;
};
}  // namespace window_event

using WindowEvent = std::variant<window_event::Resized, window_event::Moved, window_event::CloseRequested,
                                 window_event::Destroyed, window_event::Focused, window_event::ScaleFactorChanged,
                                 window_event::DragDrop, window_event::ThemeChanged>;

// Page-side event names.
inline constexpr const char* WindowCreatedEventName = "veska://window-created";
inline constexpr const char* WebviewCreatedEventName = "veska://webview-created";

// The page-side name of a window event ("veska://resize", "veska://blur", ...).
std::string pageEventName(const WindowEvent& event);

// The JSON payload offered with the page-side event: the new size, position,
// scale, theme, or the drop's `paths` and `position`; "null" when the event
// carries nothing.
std::string pageEventPayload(const WindowEvent& event);

}  // namespace lexora::shell
