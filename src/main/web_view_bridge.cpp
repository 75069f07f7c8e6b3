#include "main/web_view_bridge.h"

#include "bridge/bridge_scripts.h"

namespace lexora {

std::shared_ptr<bridge::IpcHandler> makeIpcHandler(AppState& state) {
    auto channelData = state.state.get<bridge::ChannelDataQueue>();
    return std::make_shared<bridge::IpcHandler>(bridge::IpcContext{
        state.settings.siteUrl(),
        state.invokeKey,
        *state.authority,
        state.commandGroups,
        *channelData,
        [&state](const std::string& webviewLabel) { return state.labels.windowOfWebView(webviewLabel); },
    });
}

shell::WebViewBridge makeWebViewBridge(AppState& state, std::shared_ptr<bridge::IpcHandler> handler) {
    shell::WebViewBridge bridge;
    bridge.messageChannelScript = bridge::messageChannelScript();
    bridge.scriptList = [&state](const settings::WindowRecord& record) {
        return bridge::buildScriptList(bridge::ScriptListInputs{
            record.label,
            record.label,
            state.settings.record.app.security.freezePrototype ? bridge::FreezePrototype::Yes
                                                                : bridge::FreezePrototype::No,
            state.requestScript,
            state.commandGroups.pageScripts(),
        });
    };
    bridge.ipcSchemeHandler = [handler](const std::string& label, const platform::SchemeRequest& request,
                                        shell::SchemeResponder responder) {
        handler->handleSchemeRequest(label, request, std::move(responder));
    };
    bridge.messageHandler = [handler](const std::string& label, const std::string& pageUrl,
                                      std::optional<std::string_view> text, std::function<void(std::string)> evaluate) {
        handler->handleScriptMessage(label, pageUrl, text, std::move(evaluate));
    };
    bridge.messageErrorsFlush = [handler](const std::string& label, std::function<void(std::string)> evaluate) {
        return handler->flushMessageErrors(label, evaluate);
    };
    return bridge;
}

}  // namespace lexora
