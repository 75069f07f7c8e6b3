#pragma once
// Creating a window of the settings record with its web view, and
// registering both.

#include <vector>

#include "base/result.h"
#include "settings/window_record.h"
#include "shell/event_loop.h"
#include "shell/page/web_view_preparation.h"

namespace lexora::shell {

inline constexpr const char* WindowCreationFailure = "failed to create window";
inline constexpr const char* WebViewCreationFailurePrefix = "failed to create webview: ";

// Main thread only. Checks the label, prepares the web view, places and
// creates the native window, creates the web view inside it, then registers
// the window in the loop's registry and the label registry and attaches the
// listener. Fails with "failed to create window" or
// "failed to create webview: " + the web view's error.
Result<WindowId> createWindow(EventLoop& loop, const settings::WindowRecord& record, const WebViewBridge& bridge,
                              WindowEventListener listener,
                              std::vector<SchemeRegistration> applicationSchemes = {});

}  // namespace lexora::shell
