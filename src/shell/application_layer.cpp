#include "shell/application_layer.h"

#include "shell/page/web_view_host.h"
#include "shell/window/window_creation.h"

namespace lexora::shell {

ApplicationLayer::ApplicationLayer(EventLoop& loop, WebViewBridge bridge) : loop_(loop), bridge_(std::move(bridge)) {}

std::string ApplicationLayer::setupFailureReport(const Error& error) { return "Failed to setup app: " + error.message; }

Result<void> ApplicationLayer::handle(const RunEvent& event) {
    if (std::holds_alternative<run_event::Ready>(event))
        return createSettingsWindows();
    if (std::holds_alternative<run_event::Exit>(event))
        cleanUp();
    // Reopen and Opened are ignored; ExitRequested is never prevented; menu
    // events reached their listeners in the loop already.
    return success();
}

Result<void> ApplicationLayer::createSettingsWindows() {
    // Windows are created in record order and the first failure ends the loop; nothing here closes
    // those already created.
    for (const auto& record : loop_.state().settings.record.app.windows) {
        if (!record.create)
            continue;
        LEXORA_TRY(createWindow(record));
    }
    return success();
}

Result<WindowId> ApplicationLayer::createWindow(const settings::WindowRecord& record) {
    // The label is copied into the listener because the record is only borrowed for this call,
    // while events arrive later.
    return shell::createWindow(loop_, record, bridge_, [this, label = record.label](const WindowEvent& event) {
        onWindowEvent(label, event);
    });
}

void ApplicationLayer::onWindowEvent(const std::string& label, const WindowEvent& event) {
    AppState& state = loop_.state();
    const std::string name = pageEventName(event);
    if (const auto* close = std::get_if<window_event::CloseRequested>(&event)) {
        // Only a page-side listener may keep the window open.
        if (state.pageEventListeners.hasListener(label, name)) {
            close->prevent.prevent();
            state.pageEventListeners.offer(label, name, pageEventPayload(event));
        }
        return;
    }
    if (std::holds_alternative<window_event::Destroyed>(event)) {
        // The window's web views are looked up by its label, so this must run before removeWindow
        // drops that label. Likewise the page listeners are offered the event before they are
        // removed, or they would never hear of it.
        for (const auto& webView : state.labels.webViewsOfWindow(label))
            state.webContexts.detach(webView);
        state.labels.removeWindow(label);
        state.menuListeners.removeWindowListener(label);
        state.pageEventListeners.offer(label, name, pageEventPayload(event));
        state.pageEventListeners.removeWindow(label);
        return;
    }
    state.pageEventListeners.offer(label, name, pageEventPayload(event));
}

void ApplicationLayer::cleanUp() {
    AppState& state = loop_.state();
    state.resources.clear();
    // One list of ids serves both passes, so all window tables are emptied before the first web
    // view's table.
    const auto ids = loop_.windowIds();
    for (const WindowId id : ids) {
        if (ResourceTable* resources = loop_.windowResources(id))
            resources->clear();
    }
    for (const WindowId id : ids) {
        for (WebViewHost* host : loop_.webViewsOf(id))
            host->resources().clear();
    }
}

}  // namespace lexora::shell
