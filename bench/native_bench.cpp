// The native side of the bridge alone, timed with Google Benchmark: one
// request from decoding to reply, each of its steps, and the encoding of a
// large reply for the message way. bench/run runs it with repetitions and
// prints the figures.
//
// The handler is set up as the application sets it up (built-in groups and
// the channel group registered, the compiled-in access authority), and every
// request is one the page really sends: a group command the access list
// refuses, from the LMS site, with the right invoke key.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "base/wire_names.h"
#include "bridge/access_authority.h"
#include "bridge/base64.h"
#include "bridge/bridge_scripts.h"
#include "bridge/command_router.h"
#include "bridge/invoke_key.h"
#include "bridge/ipc_handler.h"
#include "bridge/message_reply_script.h"
#include "bridge/scheme_request_decoder.h"
#include "bridge/script_message_decoder.h"
#include "groups/builtin_groups.h"
#include "groups/command_group_registry.h"
#include "settings/settings_builder.h"
#include "shell/app_handle.h"

namespace {

using namespace lexora;

constexpr const char* kSite = "http://127.0.0.1:47613/";
constexpr const char* kRefused = "plugin:window|start_dragging";

template <typename T>
T orDie(Result<T> result, const char* what) {
    if (!result.ok()) {
        std::cerr << what << ": " << result.error().message << "\n";
        std::abort();
    }
    return std::move(result).value();
}

void orDie(Result<void> result, const char* what) {
    if (!result.ok()) {
        std::cerr << what << ": " << result.error().message << "\n";
        std::abort();
    }
}

// The bridge's native end as the application builds it.
class Bridge {
public:
    Bridge()
        : state_(orDie(settings::buildSettings(settings::AssetTable{}, settings::compiledInTexts()), "settings"),
                 {}, {}),
          app_(state_),
          key_(orDie(bridge::makeInvokeKey(), "invoke key")),
          authority_(orDie(bridge::buildAccessAuthority(), "access authority")) {
        for (auto& group : groups::makeBuiltinGroups())
            orDie(registry_.registerGroup(std::move(group), app_), "group");
        orDie(registry_.registerGroup(groups::makeChannelGroup(), app_), "channel group");
        handler_ = std::make_unique<bridge::IpcHandler>(bridge::IpcContext{
            orDie(Url::parse(kSite), "site URL"), key_, *authority_, registry_, queue_,
            [](const std::string& label) -> std::optional<std::string> {
                if (label == "main")
                    return std::string("main");
                return std::nullopt;
            }});
    }

    // What the request script sends for invoke(kRefused) with no payload.
    lexora::SchemeRequest schemeRequest() const {
        lexora::SchemeRequest request;
        request.url = "ipc://localhost/plugin%3Awindow%7Cstart_dragging";
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"},
                           {wire::CallbackHeader, "3141592653"},
                           {wire::ErrorHeader, "2718281828"},
                           {wire::InvokeKeyHeader, key_},
                           {wire::PayloadHeader, "e30="},  // "{}"
                           {"Origin", "http://127.0.0.1:47613"},
                           {"Accept", "*/*"},
                           {"User-Agent", "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15"}};
        return request;
    }

    // What the request script posts on the message way for the same call.
    std::string scriptMessage() const {
        return "{\"cmd\":\"plugin:window|start_dragging\",\"callback\":3141592653,\"error\":2718281828,"
               "\"options\":{\"customProtocolIpcBlocked\":true},\"payload\":{},\"" +
               std::string(wire::InvokeKeyMember) + "\":\"" + key_ + "\"}";
    }

    const bridge::IpcHandler& handler() const { return *handler_; }
    bridge::IpcHandler& handler() { return *handler_; }
    const bridge::IpcContext& context() const { return handler_->context(); }
    const std::string& key() const { return key_; }
    std::vector<std::string> groupScripts() const { return registry_.pageScripts(); }
    const bridge::AccessAuthority& authority() const { return *authority_; }

private:
    AppState state_;
    AppHandle app_;
    std::string key_;
    std::unique_ptr<bridge::AccessAuthority> authority_;
    groups::CommandGroupRegistry registry_;
    bridge::ChannelDataQueue queue_;
    std::unique_ptr<bridge::IpcHandler> handler_;
};

Bridge& theBridge() {
    static Bridge bridge;
    return bridge;
}

// Scheme way, decode to reply: the response the web view would send.
void BM_HandleRequest_Scheme(benchmark::State& state) {
    const Bridge& bridge = theBridge();
    const lexora::SchemeRequest request = bridge.schemeRequest();
    for (auto _ : state) {
        lexora::SchemeResponse response;
        bridge.handler().handleSchemeRequest("main", request,
                                             [&](lexora::SchemeResponse r) { response = std::move(r); });
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(BM_HandleRequest_Scheme);

// The same with a payload of 900 KB of JSON text (a string of 921,600
// letters) in its base64 field, as the round-trip page's large calls send it.
void BM_HandleRequest_Scheme_900KB(benchmark::State& state) {
    const Bridge& bridge = theBridge();
    lexora::SchemeRequest request = bridge.schemeRequest();
    const std::string json = "\"" + std::string(921600, 'a') + "\"";
    for (auto& [name, value] : request.headers) {
        if (name == wire::PayloadHeader)
            value = bridge::base64Encode({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
    }
    for (auto _ : state) {
        lexora::SchemeResponse response;
        bridge.handler().handleSchemeRequest("main", request,
                                             [&](lexora::SchemeResponse r) { response = std::move(r); });
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(BM_HandleRequest_Scheme_900KB)->Unit(benchmark::kMillisecond);

// Message way, decode to reply: the runCallback script the page would run.
void BM_HandleRequest_Message(benchmark::State& state) {
    const Bridge& bridge = theBridge();
    const std::string message = bridge.scriptMessage();
    for (auto _ : state) {
        std::string script;
        bridge.handler().handleScriptMessage("main", "http://127.0.0.1:47613/", message,
                                             [&](std::string s) { script = std::move(s); });
        benchmark::DoNotOptimize(script);
    }
}
BENCHMARK(BM_HandleRequest_Message);

void BM_Step_Decode(benchmark::State& state) {
    const lexora::SchemeRequest request = theBridge().schemeRequest();
    for (auto _ : state) {
        auto decoded = bridge::decodeSchemeRequest(request);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_Step_Decode);

// The message way's decoding alone: one streaming pass over the posted text.
void BM_Step_DecodeMessage(benchmark::State& state) {
    const std::string message = theBridge().scriptMessage();
    const Url page = orDie(Url::parse(kSite), "page URL");
    for (auto _ : state) {
        auto decoded = bridge::decodeScriptMessage(message, page);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_Step_DecodeMessage);

// The key check against the keys the web view's document may hold, as the
// router checks it.
void BM_Step_KeyCheck(benchmark::State& state) {
    const std::string given = theBridge().key();
    const bridge::DocumentKeyTable& keys = theBridge().handler().documentKeys();
    for (auto _ : state) {
        bool accepted = keys.accepts("main", given);
        benchmark::DoNotOptimize(accepted);
    }
}
BENCHMARK(BM_Step_KeyCheck);

// The decision with the authority's lock taken, as the router takes it.
void BM_Step_AccessDecision(benchmark::State& state) {
    const bridge::AccessAuthority& authority = theBridge().authority();
    const auto origin = bridge::RequestOrigin::local();
    for (auto _ : state) {
        auto lock = authority.lock();
        auto decision = authority.decide(kRefused, "main", "main", origin);
        benchmark::DoNotOptimize(decision);
    }
}
BENCHMARK(BM_Step_AccessDecision);

// Routing of a decoded request (origin, key, decision, refusal) into its sink.
void BM_Step_Route(benchmark::State& state) {
    const Bridge& bridge = theBridge();
    const bridge::BridgeRequest request = orDie(bridge::decodeSchemeRequest(bridge.schemeRequest()), "decode");
    const bridge::CommandRouter router(bridge.context(), bridge.handler().documentKeys());
    for (auto _ : state) {
        bool replied = false;
        auto sink = bridge::ReplySink::create(request.callback, request.error,
                                              [&](bridge::BridgeReply reply) {
                                                  replied = true;
                                                  benchmark::DoNotOptimize(reply);
                                              });
        router.route(request, "main", sink);
        benchmark::DoNotOptimize(replied);
    }
}
BENCHMARK(BM_Step_Route);

// What a main-frame navigation adds to its decision: a fresh key made and
// installed, and the bridge's document-start scripts rendered with it (the
// backend then hands them to the engine).
void BM_Step_FreshDocumentKey(benchmark::State& state) {
    Bridge& bridge = theBridge();
    bridge::ScriptListInputs inputs{"main", "main", bridge::FreezePrototype::No, {}, bridge.groupScripts()};
    bridge::DocumentKeyTable& keys = bridge.handler().documentKeys();
    int navigation = 0;
    for (auto _ : state) {
        std::string key = orDie(bridge::makeInvokeKey(), "invoke key");
        keys.installed("bench", key, "https://lms.example/page/" + std::to_string(navigation++ % 8));
        inputs.requestScript = bridge::renderRequestScript(key);
        auto scripts = bridge::buildScriptList(inputs);
        scripts.push_back(UserScript{bridge::documentRestoredScript(key), true, ScriptWorld::Application});
        benchmark::DoNotOptimize(scripts);
        keys.committed("bench", "https://lms.example/page/" + std::to_string((navigation - 1) % 8));
    }
}
BENCHMARK(BM_Step_FreshDocumentKey);

// A 1 MiB JSON array of records, with quotes and backslashes in its strings
// so that the escaping has work to do.
std::string largeJsonArray() {
    std::string text = "[";
    for (int i = 0; text.size() < (1u << 20) - 64; ++i) {
        if (i > 0)
            text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"title\":\"Lesson \\\"" + std::to_string(i) +
                "\\\"\",\"path\":\"units\\\\" + std::to_string(i % 97) + "\"}";
    }
    text += "]";
    return text;
}

// The large reply on the message way: the runCallback script with the
// JSON.parse('...') argument for a 1 MiB array.
void BM_LargeReply_1MiB(benchmark::State& state) {
    const std::string json = largeJsonArray();
    for (auto _ : state) {
        std::string script = bridge::runCallbackScript(bridge::BridgeReply::json(json), 1, 2);
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(json.size()));
}
BENCHMARK(BM_LargeReply_1MiB)->Unit(benchmark::kMicrosecond);

// The reference the large reply is compared with: the same script built as
// it was built before, a character-by-character copy with escaping into a
// string that grows, then joined with the rest of the script.
std::string byteByByteScript(const bridge::BridgeReply& reply, std::uint32_t id) {
    std::string json = std::get<bridge::BridgeReply::Json>(reply.outcome).text;
    const auto extra = static_cast<std::size_t>(
        std::count_if(json.begin(), json.end(), [](char c) { return c == '\\' || c == '\''; }));
    std::string argument;
    argument.reserve(json.size() + extra + 14);
    argument += "JSON.parse('";
    for (const char c : json) {
        if (c == '\\' || c == '\'')
            argument += '\\';
        argument += c;
    }
    argument += "')";
    return std::string("window.") + wire::Internals + ".runCallback(" + std::to_string(id) + ", " + argument + ")";
}

void BM_LargeReply_1MiB_Reference(benchmark::State& state) {
    const std::string json = largeJsonArray();
    if (byteByByteScript(bridge::BridgeReply::json(json), 1) !=
        bridge::runCallbackScript(bridge::BridgeReply::json(json), 1, 2)) {
        state.SkipWithError("the reference builds another script");
        return;
    }
    for (auto _ : state) {
        std::string script = byteByByteScript(bridge::BridgeReply::json(json), 1);
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(json.size()));
}
BENCHMARK(BM_LargeReply_1MiB_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
