#include "shell/window/window_creation.h"

#include <nlohmann/json.hpp>

#include "base/main_thread.h"
#include "shell/page/spell_checking.h"
#include "shell/page/web_view_host.h"
#include "shell/window/window_attributes.h"
#include "shell/window/window_host.h"
#include "shell/window/window_placement.h"

namespace lexora::shell {

Result<WindowId> createWindow(EventLoop& loop, const settings::WindowRecord& record, const WebViewBridge& bridge,
                              WindowEventListener listener, std::vector<SchemeRegistration> applicationSchemes) {
    if (!isProcessMainThread())
        return makeError("Windows can only be created on the main thread on macOS");
    AppState& state = loop.state();
    LEXORA_TRY(checkWindowLabel(record.label));
    if (state.labels.hasWindow(record.label))
        return makeError("a window with label `" + record.label + "` already exists");

    // Prepared before anything native exists, so that a refused web view
    // leaves no window behind.
    auto pending = prepareWebView(state, record, bridge, std::move(applicationSchemes));
    if (!pending.ok())
        return makeError(WebViewCreationFailurePrefix + pending.error().message);

    platform::Application& application = loop.application();
    if (switchesOffAutomaticTabbing(record))
        application.setAllowsAutomaticWindowTabbing(false);
    // The frame's room depends on the window's style, which the placement
    // does not change: it is measured on the attributes of the record alone.
    const auto* icon = state.settings.defaultWindowIcon.data();
    const platform::FrameInsets frame =
        application.windowFrameInsets(windowAttributes(record, placeWindow(record, {}, {}), icon));
    const Placement placement = placeWindow(record, application.monitors(), frame);
    const platform::WindowAttributes attributes = windowAttributes(record, placement, icon);

    const WindowId id = loop.reserveWindowId();
    auto delegate = std::make_unique<WindowHost>(loop, id);
    auto native = application.createWindow(attributes, *delegate);
    if (!native.ok())
        return makeError(WindowCreationFailure);

    PendingWebView& prepared = pending.value();
    const std::string contextKey = webContextKey(record);
    prepared.configuration.webContextKey = contextKey;
    prepared.configuration.spellCheckingLanguages = spellCheckingLanguages(application.preferredLanguages());
    prepared.configuration.schemesNewToContext =
        state.webContexts.unregisteredSchemes(contextKey, prepared.configuration.urlSchemes);
    auto host = std::make_unique<WebViewHost>(loop.proxy(), std::move(pending).value());
    auto view = native.value()->createWebView(host->configuration(), host->clients());
    if (!view.ok())
        return makeError(WebViewCreationFailurePrefix + view.error().message);
    state.webContexts.attach(contextKey, host->label(), host->configuration().urlSchemes);
    host->attach(std::move(view).value());
    host->native()->focus();
    application.activate();

    LEXORA_TRY(state.labels.addWindow(record.label, id));
    if (auto added = state.labels.addWebView(host->label(), record.label, *host); !added.ok()) {
        state.labels.removeWindow(record.label);
        return added.takeError();
    }
    const std::string webViewLabel = host->label();
    NewWindow window{id, record.label, std::move(delegate), std::move(native).value(), {}};
    window.webViews.push_back(std::move(host));
    loop.addWindow(std::move(window));
    if (listener)
        loop.addWindowEventListener(id, std::move(listener));

    // No page listener can exist for these; they are offered all the same.
    state.pageEventListeners.offer(record.label, WebviewCreatedEventName,
                                   nlohmann::json{{"label", webViewLabel}}.dump());
    state.pageEventListeners.offer(record.label, WindowCreatedEventName,
                                   nlohmann::json{{"label", record.label}}.dump());
    return id;
}

}  // namespace lexora::shell
