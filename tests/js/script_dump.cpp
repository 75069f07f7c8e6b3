// Prints, as one JSON object, the scripts the web view injects, rendered
// exactly as the application renders them but with a fixed test key, so that
// the JavaScript tests check the very text the binary injects.
//
//   { "invokeKey": "...", "messageChannel": "...", "scripts": [{"source": "...", "mainFrameOnly": true}, ...],
//     "parts": { "pattern": "...", "dispatch": "...", "core": "..." }, "backForwardRelease": "...",
//     "documentRestored": "...", "wire": { "CallbackHeader": "...", ... }, "pressTarget": "...",
//     "editableFocus": "..." }
//
// "parts" are pieces of the bridge core bundle, rendered alone, so that a
// test can run them in another order than the bundle does; "backForwardRelease"
// is the script the back mouse button's release evaluates; "documentRestored"
// is the script of the application's script world that tells of a document
// restored from the back/forward cache, with the test key; "wire" are the
// wire names (base/wire_names.h) the tests expect in the scripts' requests;
// "pressTarget" and "editableFocus" are the scripts a backend runs in a
// script world of its own, as the web view's configuration carries them.

#include <iostream>

#include <nlohmann/json.hpp>

#include "base/wire_names.h"
#include "bridge/bridge_scripts.h"
#include "groups/builtin_groups.h"
#include "shell/page/back_forward_script.h"
#include "shell/page/web_view_preparation.h"
#include "shell/platform/native_menu.h"

int main() {
    using namespace lexora;
    const std::string key = "TestKey0123456789+=.";  // 20 characters of the Z85 alphabet

    bridge::ScriptListInputs inputs;
    inputs.windowLabel = "main";
    inputs.webviewLabel = "main";
    inputs.requestScript = bridge::renderRequestScript(key);
    for (const auto& group : groups::makeBuiltinGroups()) {
        if (group->pageScript())
            inputs.groupScripts.push_back(*group->pageScript());
    }
    const auto channel = groups::makeChannelGroup();
    if (channel->pageScript())
        inputs.groupScripts.push_back(*channel->pageScript());

    nlohmann::json scripts = nlohmann::json::array();
    for (const auto& script : bridge::buildScriptList(inputs))
        scripts.push_back({{"source", script.source}, {"mainFrameOnly", script.mainFrameOnly}});
    const nlohmann::json parts = {
        {"pattern", bridge::patternScript()}, {"dispatch", bridge::dispatchScript()}, {"core", bridge::coreScript()}};
    // The back-button release the tests replay: at (40.8, -5), Control and
    // Shift held, a second click, the back button still reported pressed.
    platform::MouseButtonEvent back;
    back.down = false;
    back.buttonNumber = shell::BackButton;
    back.x = 40.8;
    back.y = -5;
    back.clickCount = 2;
    back.pressedButtons = 8;
    back.modifierFlags = platform::ModifierControl | platform::ModifierShift;
    const platform::WebViewConfiguration configuration = shell::webViewConfiguration(settings::WindowRecord{});
    const nlohmann::json out = {{"invokeKey", key},
                                {"messageChannel", bridge::messageChannelScript()},
                                {"scripts", scripts},
                                {"parts", parts},
                                {"backForwardRelease", *shell::backForwardScript(back)},
                                {"documentRestored", bridge::documentRestoredScript(key)},
                                {"wire",
                                 {{"IpcScheme", wire::IpcScheme},
                                  {"SchemeHost", wire::SchemeHost},
                                  {"CallbackHeader", wire::CallbackHeader},
                                  {"ErrorHeader", wire::ErrorHeader},
                                  {"InvokeKeyHeader", wire::InvokeKeyHeader},
                                  {"PayloadHeader", wire::PayloadHeader},
                                  {"ResponseHeader", wire::ResponseHeader},
                                  {"MessageHandler", wire::MessageHandler},
                                  {"MessageChannel", wire::MessageChannel},
                                  {"DocumentRestoredHandler", wire::DocumentRestoredHandler},
                                  {"DetectionFlag", wire::DetectionFlag},
                                  {"Internals", wire::Internals},
                                  {"InvokeKeyMember", wire::InvokeKeyMember},
                                  {"PatternMember", wire::PatternMember},
                                  {"EventPluginInternals", wire::EventPluginInternals},
                                  {"ListenersFunction", wire::ListenersFunction},
                                  {"ListenersObject", wire::ListenersObject},
                                  {"ToIpcKey", wire::ToIpcKey},
                                  {"DragRegionAttribute", wire::DragRegionAttribute},
                                  {"EditableFocusHandler", wire::EditableFocusHandler}}},
                                {"pressTarget", configuration.pressTargetScript},
                                {"editableFocus", configuration.editableFocusScript}};
    std::cout << out.dump() << '\n';
    return 0;
}
