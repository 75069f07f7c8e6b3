#pragma once
// Connects the bridge (page scripts and request handling) to the web views
// the shell creates.

#include <memory>

#include "bridge/ipc_handler.h"
#include "shell/app_state.h"
#include "shell/page/web_view_preparation.h"

namespace lexora {

// The request handler of the process: the site URL, the invoke key, the
// access authority, the command groups and the channel data queue of the
// shared state. The state outlives it.
std::shared_ptr<bridge::IpcHandler> makeIpcHandler(AppState& state);

// What every web view gets from the bridge: the message-channel script, the
// script list for its window, and the "ipc" scheme and message handlers.
shell::WebViewBridge makeWebViewBridge(AppState& state, std::shared_ptr<bridge::IpcHandler> handler);

}  // namespace lexora
