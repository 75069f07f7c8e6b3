#pragma once
// What the event loop reports to the application layer, one event at a time
// on the main thread, and the messages other threads post into the loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/menu/menu_event.h"
#include "shell/prevent_handle.h"
#include "shell/window/window_event.h"

namespace lexora::shell {

// A message posted from any thread and handed to the application layer as
// UserEvent.
using UserMessage = std::variant<MenuEvent>;

namespace webview_event {
// A drag over a web view that reports drags on its own behalf. The web views
// of this program report drags as window events (each window holds one web
// view), so this event is never produced here.
struct DragDrop {
    DragDropEvent event;
};
}  // namespace webview_event
using WebviewEvent = std::variant<webview_event::DragDrop>;

namespace run_event {
struct Ready {};
struct WindowEvent {
    std::string label;
    shell::WindowEvent event;
};
struct WebviewEvent {
    std::string label;
    shell::WebviewEvent event;
};
// The last window is gone (no code), or an exit with a code was requested.
struct ExitRequested {
    std::optional<std::int32_t> code;
    PreventHandle prevent;
};
struct Exit {};
struct Reopen {
    bool hasVisibleWindows = false;
};
struct Opened {
    std::vector<std::string> urls;
};
struct MainEventsCleared {};
struct Resumed {};
struct UserEvent {
    UserMessage message;
};
}  // namespace run_event

using RunEvent = std::variant<run_event::Ready, run_event::WindowEvent, run_event::WebviewEvent,
                              run_event::ExitRequested, run_event::Exit, run_event::Reopen, run_event::Opened,
                              run_event::MainEventsCleared, run_event::Resumed, run_event::UserEvent>;

// Called on the main thread for every run event.
using RunEventHandler = std::function<void(const RunEvent&)>;

// A short name of the event's kind ("Ready", "WindowEvent", ...), for
// diagnostics and tests.
std::string runEventName(const RunEvent& event);

}  // namespace lexora::shell
