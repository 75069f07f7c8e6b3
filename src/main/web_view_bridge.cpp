#include "main/web_view_bridge.h"

#include "base/wire_names.h"
#include "bridge/bridge_scripts.h"
#include "bridge/invoke_key.h"
#include "shell/page/web_view_host.h"

namespace lexora {

std::shared_ptr<bridge::IpcHandler> makeIpcHandler(AppState& state) {
    auto channelData = state.state.get<bridge::ChannelDataQueue>();
    bridge::IpcContext context{
        state.settings.siteUrl(),
        state.invokeKey,
        *state.authority,
        state.commandGroups,
        *channelData,
        [&state](const std::string& webviewLabel) { return state.labels.windowOfWebView(webviewLabel); },
    };
    // The page's print(), refused like every command: the web view may tell
    // the user, with the application's own Print. The page's answer is the
    // refusal, as before.
    context.commandRefused = [&state](const std::string& webviewLabel, const std::string& command) {
        if (command != wire::PrintCommand)
            return;
        if (shell::WebViewHost* host = state.labels.webView(webviewLabel))
            host->pagePrintRefused();
    };
    return std::make_shared<bridge::IpcHandler>(std::move(context));
}

shell::WebViewBridge makeWebViewBridge(AppState& state, std::shared_ptr<bridge::IpcHandler> handler) {
    shell::WebViewBridge bridge;
    bridge.messageChannelScript = bridge::messageChannelScript();
    bridge.scriptList = [&state](const settings::WindowRecord& record, const std::string& invokeKey) {
        // The request script of the first key was rendered at start-up.
        auto scripts = bridge::buildScriptList(bridge::ScriptListInputs{
            record.label,
            record.label,
            state.settings.record.app.security.freezePrototype ? bridge::FreezePrototype::Yes
                                                                : bridge::FreezePrototype::No,
            invokeKey == state.invokeKey ? state.requestScript : bridge::renderRequestScript(invokeKey),
            state.commandGroups.pageScripts(),
        });
        scripts.push_back(
            platform::UserScript{bridge::documentRestoredScript(invokeKey), true, platform::ScriptWorld::Application});
        return scripts;
    };
    bridge.documentKeys.freshKey = [handler](const std::string& label,
                                             const std::string& url) -> Result<std::optional<std::string>> {
        bridge::DocumentKeyTable& keys = handler->documentKeys();
        if (!keys.needsFreshKey(label))
            return std::optional<std::string>();
        std::string key = LEXORA_TRY(bridge::makeInvokeKey());
        keys.installed(label, key, url);
        return std::optional<std::string>(std::move(key));
    };
    bridge.documentKeys.committed = [handler](const std::string& label, const std::string& url) {
        handler->documentKeys().committed(label, url);
    };
    bridge.documentKeys.restored = [handler](const std::string& label, const std::string& key) {
        handler->documentKeys().restored(label, key);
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
