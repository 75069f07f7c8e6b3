#pragma once
// What the native end of the bridge needs from the application, handed in
// explicitly so that it can be driven alone in tests.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/url.h"
#include "bridge/access_authority.h"
#include "bridge/channel_data_queue.h"
#include "bridge/command_table.h"
#include "bridge/wrong_key_log.h"

namespace lexora::bridge {

struct IpcContext {
    // The LMS site's base URL: requests from its scheme, host and port are local.
    Url siteUrl;
    // The invoke key made at start-up: the key of every web view's first
    // documents (IpcHandler::documentKeys() keeps those of later ones).
    std::string invokeKey;
    // Kept behind its own lock (AccessAuthority::lock()).
    const AccessAuthority& authority;
    // The command groups' handlers.
    const CommandTable& groups;
    ChannelDataQueue& channelData;
    // The label of the window that holds the web view, or nothing when the
    // web view no longer exists. Called on the main thread; it may take the
    // web view's window lock (always after the authority's lock). Required.
    std::function<std::optional<std::string>(const std::string& webviewLabel)> windowLabelOf;
    // Told of each request with a wrong invoke key, on the thread that routes
    // it; it must not block. The process's rate-limited standard-error log.
    std::function<void()> wrongInvokeKey = [] { WrongKeyLog::standardError().record(); };
    // The time, for the rate of the message channel's error replies.
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    // Told of each command the access authority refused (after its refusal
    // was answered), with the web view's label, on the thread that routes
    // it (the main thread). May be empty.
    std::function<void(const std::string& webviewLabel, const std::string& command)> commandRefused = {};
};

}  // namespace lexora::bridge
