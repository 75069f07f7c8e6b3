#pragma once
// The application layer: handles every run event. At Ready it creates the
// windows of the settings record; later it applies the lifecycle rules
// through one window-event listener per window; at Exit it runs the
// clean-up.

#include <string>

#include "base/result.h"
#include "shell/event_loop.h"
#include "shell/page/web_view_preparation.h"

namespace lexora::shell {

class ApplicationLayer {
public:
    ApplicationLayer(EventLoop& loop, WebViewBridge bridge);

    // Handles one run event. Fails only at Ready, when a window cannot be
    // created; the caller reports setupFailureReport() and aborts.
    Result<void> handle(const RunEvent& event);

    // Creates one window of a record with its web view (main thread).
    Result<WindowId> createWindow(const settings::WindowRecord& record);

    // Empties the resource tables of the application, each window and each
    // web view, in that order.
    void cleanUp();

    // "Failed to setup app: " followed by the error's message.
    static std::string setupFailureReport(const Error& error);

private:
    Result<void> createSettingsWindows();
    void onWindowEvent(const std::string& label, const WindowEvent& event);

    EventLoop& loop_;
    WebViewBridge bridge_;
};

}  // namespace lexora::shell
