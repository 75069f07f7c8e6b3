#pragma once
// The scripts the web view injects at document start into every document of
// its main frame, in this order:
//   1. window close guard       window.close() does nothing (the web view puts
//                               it first, before any page script)
//   2. messageChannelScript()   window.ipc
//   3. detection script         window.isVeska, window.__VESKA_INTERNALS__
//   4. request script           __VESKA_INTERNALS__.postMessage (holds the invoke key)
//   5. metadata script          __VESKA_INTERNALS__.metadata
//   6. bridge core bundle       __VESKA_PATTERN__, ipc, convertFileSrc, the callback
//                               registry, invoke, the event-delivery function
//   7.. the page scripts of the registered command groups, in registration
//       order, each wrapped as "(function () { " + script + " })();"
//   last: documentRestoredScript(), in the application's own script world
//       (not the page's): tells of a restore from the back/forward cache
// Entries 3 to 7.. come from buildScriptList(); the application appends the
// last one to them.

#include <string>
#include <vector>

#include "base/web_values.h"

namespace lexora::bridge {

// The OS name the scripts are rendered for.
inline constexpr const char* kOsName = "macos";

// Script 2: window.ipc, a frozen object whose postMessage hands a string to
// the "ipc" script message handler.
std::string messageChannelScript();

// Renders the request script with the invoke key: once per process right
// after the first key is made (kept for the first documents of every web
// view), and again for the fresh key of each later main-frame document.
std::string renderRequestScript(const std::string& invokeKey);

// A script of the application's own script world: posts the invoke key to
// the DocumentRestoredHandler when the engine restores the document from its
// back/forward cache. Rendered with each key the request script is.
std::string documentRestoredScript(const std::string& invokeKey);

enum class FreezePrototype { No, Yes };

struct ScriptListInputs {
    std::string windowLabel;
    std::string webviewLabel;
    FreezePrototype freezePrototype = FreezePrototype::No;
    // The output of renderRequestScript().
    std::string requestScript;
    // The page scripts of the registered command groups, in registration
    // order, unwrapped.
    std::vector<std::string> groupScripts;
};

// Entries 3 to 7.. of the injection order, every one main-frame-only.
// Called once per web view while it is prepared.
std::vector<UserScript> buildScriptList(const ScriptListInputs& inputs);

// The page scripts of the built-in groups, rendered (not yet wrapped).
std::string pathScript();          // group "path"
std::string eventScript();         // group "event"
std::string dragRegionScript();    // group "window"
std::string printOverrideScript(); // group "webview": print() sends wire::PrintCommand

// The parts of the bridge core bundle, rendered.
std::string freezePrototypeScript();
std::string patternScript();
std::string dispatchScript();
std::string coreScript();
std::string eventInitializationScript();
std::string bridgeCoreBundle(FreezePrototype freezePrototype);

std::string detectionScript();
std::string metadataScript(const std::string& windowLabel, const std::string& webviewLabel);
// The message encoder, a function expression inlined into the request script.
std::string messageEncoderScript();

}  // namespace lexora::bridge
