#pragma once
// The native end of the bridge as the application sets it up: the compiled-in
// settings and permission catalogue, the built-in groups and the channel
// group, an empty channel queue, and one web view labelled "main" in window
// "main". Built once per fuzz process.

#include <cstdlib>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bridge/access_authority.h"
#include "bridge/channel_data_queue.h"
#include "bridge/ipc_handler.h"
#include "groups/builtin_groups.h"
#include "groups/command_group_registry.h"
#include "settings/settings_builder.h"
#include "shell/app_handle.h"

namespace lexora::fuzz {

// The key the seeds carry, so that the fuzzer starts past the key check.
inline constexpr const char* BridgeKey = "abcdefghij0123456789";
inline constexpr const char* SiteUrl = "https://localhost:8443/";

class BridgeFixture {
public:
    static BridgeFixture& get() {
        static BridgeFixture fixture;
        return fixture;
    }

    const bridge::IpcHandler& handler() const { return *handler_; }
    // The handler's clock (for the rate of its message errors): it stands
    // still until moved on.
    void advance(std::chrono::steady_clock::duration by) { now_ += by; }

private:
    BridgeFixture()
        : state_(required(settings::buildSettings(settings::AssetTable{}, settings::compiledInTexts())), BridgeKey,
                 {}),
          app_(state_),
          authority_(required(bridge::AccessAuthority::build(settings::buildPermissionCatalogue(), {}))) {
        for (auto& group : groups::makeBuiltinGroups())
            required(registry_.registerGroup(std::move(group), app_));
        required(registry_.registerGroup(groups::makeChannelGroup(), app_));
        bridge::IpcContext context{required(Url::parse(SiteUrl)), BridgeKey, *authority_, registry_, queue_,
                                   [](const std::string& label) -> std::optional<std::string> {
                                       if (label == "main")
                                           return std::string("main");
                                       return std::nullopt;
                                   }};
        context.now = [this] { return now_; };
        handler_ = std::make_unique<bridge::IpcHandler>(std::move(context));
    }

    template <typename T>
    static T required(Result<T> result) {
        if (!result)
            std::abort();
        return std::move(result).value();
    }
    static void required(Result<void> result) {
        if (!result)
            std::abort();
    }

    AppState state_;
    AppHandle app_;
    std::unique_ptr<bridge::AccessAuthority> authority_;
    groups::CommandGroupRegistry registry_;
    bridge::ChannelDataQueue queue_;
    std::unique_ptr<bridge::IpcHandler> handler_;
    std::chrono::steady_clock::time_point now_{};
};

}  // namespace lexora::fuzz
