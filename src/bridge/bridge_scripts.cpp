#include "bridge/bridge_scripts.h"

#include "bridge/access_authority.h"
#include "bridge/embedded_scripts.h"
#include "bridge/script_template.h"

namespace lexora::bridge {
namespace {

// Strips newlines and spaces from the end only, so "f() \n" becomes "f()". Leading space, tabs and
// carriage returns stay, and a text of nothing but newlines and spaces becomes empty.
std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::string messageChannelScript() { return std::string(embedded::message_channel); }

std::string detectionScript() { return std::string(embedded::detection); }

std::string messageEncoderScript() { return trimmed(embedded::message_encoder); }

// The encoder goes in raw because it has to stay a function expression; the other values are data.
// The key becomes part of the text, so a result works only with the key it was rendered for.
std::string renderRequestScript(const std::string& invokeKey) {
    return renderTemplate(embedded::request, {
                                                 Placeholder::raw("process_ipc_message_fn", messageEncoderScript()),
                                                 Placeholder::json("os_name", kOsName),
                                                 Placeholder::json("fetch_channel_data_command",
                                                                   std::string(kChannelFetchCommand)),
                                                 Placeholder::json("invoke_key", invokeKey),
                                             });
}

std::string documentRestoredScript(const std::string& invokeKey) {
    return renderTemplate(embedded::document_restored, {Placeholder::json("invoke_key", invokeKey)});
}

std::string metadataScript(const std::string& windowLabel, const std::string& webviewLabel) {
    return renderTemplate(embedded::metadata, {
                                                  Placeholder::json("current_window_label", windowLabel),
                                                  Placeholder::json("current_webview_label", webviewLabel),
                                              });
}

std::string freezePrototypeScript() { return std::string(embedded::freeze_prototype); }

// The nested braces pair a name with a value, unlike the plain strings the other scripts pass.
std::string patternScript() {
    return renderTemplate(embedded::pattern, {Placeholder::json("pattern", {{"pattern", "brownfield"}})});
}

std::string dispatchScript() {
    return renderTemplate(embedded::dispatch, {Placeholder::json("isolation_origin", "")});
}

std::string coreScript() {
    return renderTemplate(embedded::core, {
                                              Placeholder::json("os_name", kOsName),
                                              // "https" only with the web view's https-scheme setting, which is off.
                                              Placeholder::json("protocol_scheme", "http"),
                                          });
}

std::string eventInitializationScript() { return std::string(embedded::event_initialization); }

// The parts are already rendered, so they go in raw. Freezing is the one optional part: with No
// its placeholder is still supplied, filled with nothing, so the same template serves both cases.
std::string bridgeCoreBundle(FreezePrototype freezePrototype) {
    return renderTemplate(embedded::bridge_core_bundle,
                          {
                              Placeholder::raw("freeze_prototype", freezePrototype == FreezePrototype::Yes
                                                                       ? freezePrototypeScript()
                                                                       : std::string()),
                              Placeholder::raw("pattern_script", patternScript()),
                              Placeholder::raw("ipc_script", dispatchScript()),
                              Placeholder::raw("core_script", coreScript()),
                              Placeholder::raw("event_initialization_script", eventInitializationScript()),
                          });
}

// These are the Unix separators, in keeping with kOsName; change them together.
std::string pathScript() {
    return renderTemplate(embedded::path, {Placeholder::json("sep", "/"), Placeholder::json("delimiter", ":")});
}

std::string eventScript() {
    // The embedded text becomes the body of an arrow function, so the placeholder receives one
    // complete function expression.
    return renderTemplate(embedded::event, {Placeholder::raw("unregister_listener_function",
                                                             "(event, eventId) => " +
                                                                 trimmed(embedded::unregister_listener))});
}

std::string dragRegionScript() { return renderTemplate(embedded::drag_region, {Placeholder::json("os_name", kOsName)}); }

std::string printOverrideScript() { return std::string(embedded::print); }

std::vector<UserScript> buildScriptList(const ScriptListInputs& inputs) {
    std::vector<UserScript> scripts;
    // Four fixed scripts plus one for each group: with two groups, six entries and a single
    // allocation.
    scripts.reserve(4 + inputs.groupScripts.size());
    scripts.push_back({detectionScript(), true});
    // Must follow the detection script, which creates the __VESKA_INTERNALS__ object that this one
    // and the metadata script add to.
    scripts.push_back({inputs.requestScript, true});
    scripts.push_back({metadataScript(inputs.windowLabel, inputs.webviewLabel), true});
    scripts.push_back({bridgeCoreBundle(inputs.freezePrototype), true});
    // The function wrapper gives each group its own scope, so a variable declared in one script
    // does not clash with the same name in another. Groups come last because the bridge core has
    // to be in place before them.
    for (const std::string& script : inputs.groupScripts)
        scripts.push_back({"(function () { " + script + " })();", true});
    return scripts;
}

}  // namespace lexora::bridge
