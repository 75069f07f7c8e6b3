#include "bridge/ipc_handler.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "base/request_limits.h"
#include "base/wire_names.h"
#include "bridge/base64.h"
#include "bridge/http_header.h"
#include "bridge/invoke_key.h"
#include "bridge/message_reply_script.h"
#include "groups/builtin_groups.h"
#include "groups/command_group_registry.h"
#include "settings/settings_builder.h"
#include "shell/app_handle.h"

namespace lexora::bridge {
namespace {

// Both keys have 20 characters and differ at each position, so a mismatch between them is found by
// content and not by length.
constexpr const char* kKey = "abcdefghij0123456789";
constexpr const char* kOtherKey = "ZYXWVUTSRQ9876543210";

AppState makeState() {
    auto bundle = settings::buildSettings(settings::AssetTable{}, settings::compiledInTexts());
    // gtest's fatal ASSERT macros need a function returning void, so helpers that return a value
    // use EXPECT.
    EXPECT_TRUE(bundle.ok());
    return AppState{std::move(bundle).value(), {}, {}};
}

Url url(const char* text) {
    auto parsed = Url::parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return std::move(parsed).value();
}

std::string text(const lexora::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class IpcHandlerTest : public ::testing::Test {
protected:
    explicit IpcHandlerTest(ResolvedAccess access = {}) {
        auto built = AccessAuthority::build(settings::buildPermissionCatalogue(), std::move(access));
        EXPECT_TRUE(built.ok());
        authority_ = std::move(built).value();
        for (auto& group : groups::makeBuiltinGroups())
            EXPECT_TRUE(registry_.registerGroup(std::move(group), app_).ok());
        EXPECT_TRUE(registry_.registerGroup(groups::makeChannelGroup(), app_).ok());
        handler_ = std::make_unique<IpcHandler>(IpcContext{
            url("https://localhost:8443/"), kKey, *authority_, registry_, queue_,
            [](const std::string& label) -> std::optional<std::string> {
                if (label == "main")
                    return std::string("main");
                return std::nullopt;
            },
            [this] { ++wrongKeys_; }, [this] { return now_; }});
    }

    static lexora::SchemeRequest post(const std::string& command, lexora::HeaderList extra = {},
                                        const char* key = kKey) {
        lexora::SchemeRequest request;
        request.url = "ipc://localhost/" + command;
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"},
                           {wire::InvokeKeyHeader, key},
                           {"Origin", "https://localhost:8443"},
                           {wire::CallbackHeader, "11"},
                           {wire::ErrorHeader, "22"}};
        request.headers.insert(request.headers.end(), extra.begin(), extra.end());
        return request;
    }

    std::vector<lexora::SchemeResponse> send(const lexora::SchemeRequest& request,
                                               const std::string& label = "main") {
        // The callback writes to this local vector, so only answers given before
        // handleSchemeRequest returns are collected, and a later one would touch a destroyed
        // object. A vector rather than a single value lets tests tell no answer, one answer and
        // two answers apart.
        std::vector<lexora::SchemeResponse> responses;
        handler_->handleSchemeRequest(label, request,
                                      [&](lexora::SchemeResponse response) { responses.push_back(response); });
        return responses;
    }

    std::vector<std::string> postMessage(const std::string& message, const std::string& label = "main",
                                  const std::string& pageUrl = "https://localhost:8443/course") {
        // Works like send(): replies must come during the call, and the number of scripts is part
        // of the result.
        std::vector<std::string> scripts;
        handler_->handleScriptMessage(label, pageUrl, message, [&](std::string script) { scripts.push_back(script); });
        return scripts;
    }

    AppState state_ = makeState();
    AppHandle app_{state_};
    std::unique_ptr<AccessAuthority> authority_;
    groups::CommandGroupRegistry registry_;
    ChannelDataQueue queue_;
    std::unique_ptr<IpcHandler> handler_;
    int wrongKeys_ = 0;
    LogRateLimit::Clock::time_point now_{};
};

const lexora::HeaderList kAccessControl = {{"Access-Control-Allow-Origin", "*"},
                                             {"Access-Control-Expose-Headers", wire::ResponseHeader}};

// The channel's fetch command as the page encodes it in the URL path.
const std::string kChannelFetchPath = "plugin%3A" + std::string(wire::ChannelGroup) + "%7Cfetch";

lexora::HeaderList headersWith(lexora::HeaderList first) {
    first.insert(first.end(), kAccessControl.begin(), kAccessControl.end());
    return first;
}

TEST_F(IpcHandlerTest, RoutesCommandsToTheirOutcome) {
    queue_.insert(7, ChannelJson{"{\"stored\":true}"});
    struct Case {
        std::string path;  // as the page encodes it
        lexora::HeaderList extra;
        const char* response;  // "ok" or "error"
        std::string body;
    };
    const Case cases[] = {
        {"plugin%3Awebview%7Cprint", {}, "error", "\"Command plugin:webview|print not allowed by ACL\""},
        {"plugin%3Awindow%7Cinternal_toggle_maximize",
         {},
         "error",
         "\"Command plugin:window|internal_toggle_maximize not allowed by ACL\""},
        {"plugin%3Awindow%7Cstart_dragging", {}, "error", "\"Command plugin:window|start_dragging not allowed by ACL\""},
        {"plugin%3Awindow", {}, "error", "\"Command plugin:window not allowed by ACL\""},
        {"plugin%3A", {}, "error", "\"Command plugin: not allowed by ACL\""},
        {"plugin%3Atray%7Cnew", {}, "error", "\"Command plugin:tray|new not allowed by ACL\""},
        {"PLUGIN%3Awindow%7Cx", {}, "error", "\"Command PLUGIN:window|x not found\""},
        {"greet", {}, "error", "\"Command greet not found\""},
        {kChannelFetchPath, {}, "error", "\"missing channel id header\""},
        {kChannelFetchPath, {{wire::ChannelIdHeader, "x"}}, "error", "\"missing channel id header\""},
        {kChannelFetchPath, {{wire::ChannelIdHeader, "8"}}, "error", "\"data not found\""},
        {kChannelFetchPath, {{wire::ChannelIdHeader, "+7"}}, "ok", "{\"stored\":true}"},
        {kChannelFetchPath, {{wire::ChannelIdHeader, "7"}}, "error", "\"data not found\""},
        {"plugin%3A" + std::string(wire::ChannelGroup) + "%7Cfetc", {}, "error",
         "\"Command plugin:" + std::string(wire::ChannelGroup) + "|fetc not allowed by ACL\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto responses = send(post(c.path, c.extra));
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].status, 200);
        EXPECT_EQ(responses[0].headers,
                  headersWith({{wire::ResponseHeader, c.response}, {"Content-Type", "application/json"}}));
        EXPECT_EQ(text(responses[0].body), c.body);
    }
}

TEST_F(IpcHandlerTest, ChannelFetchAnswersStoredBytesAsOctetStream) {
    queue_.insert(7, lexora::Bytes{1, 2, 255});
    // The header name as a page may write it: header names match in any case.
    const auto responses = send(post(kChannelFetchPath, {{toAsciiLower(wire::ChannelIdHeader), "7"}}));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].headers,
              headersWith({{wire::ResponseHeader, "ok"}, {"Content-Type", "application/octet-stream"}}));
    EXPECT_EQ(responses[0].body, (lexora::Bytes{1, 2, 255}));
    EXPECT_EQ(queue_.size(), 0u);
}

TEST_F(IpcHandlerTest, AnswersMethodsAndMalformedRequests) {
    lexora::SchemeRequest options = post("greet");
    options.method = "OPTIONS";
    lexora::SchemeRequest get = post("greet");
    get.method = "GET";
    lexora::SchemeRequest noKey = post("greet");
    std::erase_if(noKey.headers, [](const auto& h) { return h.first == wire::InvokeKeyHeader; });
    lexora::SchemeRequest html = post("greet");
    html.headers[0].second = "text/html";
    struct Case {
        const char* name;
        lexora::SchemeRequest request;
        const char* label;
        lexora::SchemeResponse response;
    };
    auto plain = [](int status, const std::string& body) {
        return lexora::SchemeResponse{status, headersWith({{"Content-Type", "text/plain"}}),
                                        lexora::Bytes(body.begin(), body.end())};
    };
    const Case cases[] = {
        {"OPTIONS", options, "main", {200, headersWith({{"Access-Control-Allow-Headers", "*"}}), {}}},
        {"GET", get, "main", plain(405, "only POST and OPTIONS are allowed")},
        {"gone", post("greet"), "closed", plain(500, "failed to acquire webview reference")},
        {"no key", noKey, "main", plain(500, std::string("missing ") + wire::InvokeKeyHeader + " header")},
        {"html", html, "main", plain(500, "content type text/html is not implemented")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto responses = send(c.request, c.label);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0], c.response);
    }
}

TEST_F(IpcHandlerTest, AWrongKeyGetsNoAnswerAndIsLoggedOnceWithoutEitherKey) {
    int logged = 0;
    for (const char* key : {kOtherKey, "", "abcdefghij012345678", "abcdefghij01234567890"}) {
        SCOPED_TRACE(key);
        const auto responses = send(post("plugin%3Awebview%7Cprint", {}, key));
        EXPECT_TRUE(responses.empty());
        EXPECT_EQ(wrongKeys_, ++logged);
    }
    const auto scripts = postMessage(nlohmann::json{{"cmd", "greet"},
                                             {"callback", 1},
                                             {"error", 2},
                                             {"payload", nullptr},
                                             {std::string(wire::InvokeKeyMember), kOtherKey}}
                                  .dump());
    EXPECT_EQ(wrongKeys_, ++logged);
    EXPECT_TRUE(scripts.empty());
    // The right key is accepted and nothing is logged.
    EXPECT_EQ(send(post("greet")).size(), 1u);
    EXPECT_EQ(wrongKeys_, logged);
    // What is written names neither key.
    for (const std::string& line : {std::string(kWrongInvokeKeyLine), wrongInvokeKeySummary(12345)}) {
        EXPECT_EQ(line.find(kKey), std::string::npos);
        EXPECT_EQ(line.find(kOtherKey), std::string::npos);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    }
}

nlohmann::json message(const std::string& cmd) {
    return {{"cmd", cmd}, {"callback", 11}, {"error", 22}, {"payload", {{"a", 1}}}, {std::string(wire::InvokeKeyMember), kKey}};
}

TEST_F(IpcHandlerTest, ThePayloadIsDecodedOnlyAfterTheHeadersAndTheKeyPassed) {
    // The payload's field is decoded (size, base64, JSON) only for a request
    // that passed every header check and the key: a wrong key with any
    // payload is dropped unanswered, and a header check fails first.
    struct Case {
        const char* what;
        lexora::SchemeRequest request;
        std::string payload;  // the Veska-Payload field, base64 or not
        int status;           // 0: no answer
        std::string answer;   // body of the answer
    };
    auto with = [](lexora::SchemeRequest request, const char* name, const char* value) {
        setHeader(request.headers, name, value);
        return request;
    };
    auto without = [](lexora::SchemeRequest request, const char* name) {
        std::erase_if(request.headers, [&](const auto& header) { return header.first == name; });
        return request;
    };
    auto base64 = [](std::string_view text) {
        return base64Encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    };
    const std::string tooLarge = base64(std::string(kMaxRequestBodyBytes + 1, '['));
    std::vector<Case> cases;
    cases.push_back({"the right key", post("greet"), base64("{}"), 200, "\"Command greet not found\""});
    cases.push_back({"a wrong key", post("greet", {}, kOtherKey), base64("{}"), 0, ""});
    cases.push_back({"no key", without(post("greet"), wire::InvokeKeyHeader), "not base64", 500,
                     std::string("missing ") + wire::InvokeKeyHeader + " header"});
    cases.push_back({"a multipart form", with(post("greet"), "Content-Type", "multipart/form-data; boundary=x"),
                     "not base64", 500, "content type multipart/form-data; boundary=x is not implemented"});
    cases.push_back({"no callback", without(post("greet"), wire::CallbackHeader), tooLarge, 500,
                     std::string("missing ") + wire::CallbackHeader + " header"});
    cases.push_back({"a payload past the limit", post("greet"), tooLarge, 500, "request body is larger than 1048576 bytes"});
    cases.push_back({"a payload past the limit with a wrong key", post("greet", {}, kOtherKey), tooLarge, 0, ""});
    cases.push_back({"not base64 with a wrong key", post("greet", {}, kOtherKey), "{}", 0, ""});
    cases.push_back({"not base64 with the right key", post("greet"), "{}", 500, "Veska payload header value must be base64"});
    cases.push_back({"malformed JSON with a wrong key", post("greet", {}, kOtherKey), base64("[[["), 0, ""});
    cases.push_back({"malformed JSON with the right key", post("greet"), base64("{"), 500, ""});
    lexora::SchemeRequest options = post("greet");
    options.method = "OPTIONS";
    cases.push_back({"OPTIONS", options, "not base64", 200, ""});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.request.headers.emplace_back(wire::PayloadHeader, c.payload);
        const auto responses = send(c.request);
        if (c.status == 0) {
            EXPECT_TRUE(responses.empty());
            continue;
        }
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].status, c.status);
        if (!c.answer.empty()) {
            EXPECT_EQ(text(responses[0].body), c.answer);
        }
    }
    EXPECT_EQ(wrongKeys_, 4);
}

TEST_F(IpcHandlerTest, MessageErrorsAreRateLimitedWithACountOfTheRest) {
    std::vector<std::string> scripts;
    auto post = [&](std::optional<std::string_view> message) {
        handler_->handleScriptMessage("main", "https://localhost:8443/course", message,
                                      [&](std::string script) { scripts.push_back(script); });
    };
    for (int i = 0; i < 25; ++i)
        post("x");
    ASSERT_EQ(scripts.size(), IpcHandler::kMessageErrorsPerSecond);
    EXPECT_EQ(scripts.front().rfind("console.error(\"JSON error: [json.exception.parse_error.101]", 0), 0u);
    EXPECT_EQ(std::set<std::string>(scripts.begin(), scripts.end()).size(), 1u);
    // Once the second is over, the next error brings the count of the rest first.
    now_ += std::chrono::milliseconds(1000);
    scripts.clear();
    post(std::nullopt);
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0], consoleErrorScript(messageErrorsSummary(5)));
    EXPECT_EQ(scripts[0], consoleErrorScript("JSON error: 5 more malformed messages within 1 s (not reported one by one)"));
    EXPECT_EQ(scripts[1], consoleErrorScript("JSON error: message is larger than 1048576 bytes"));
    // A message that decodes is never held back.
    scripts.clear();
    for (int i = 0; i < 30; ++i)
        post(R"({"cmd":"greet","callback":1,"error":2,"payload":{},")" + std::string(wire::InvokeKeyMember) +
             R"(":")" + std::string(kKey) + "\"}");
    EXPECT_EQ(scripts.size(), 30u);
}

TEST_F(IpcHandlerTest, TheCountOfAFloodThatStopsIsWrittenWhenItsSecondIsOver) {
    std::vector<std::string> scripts;
    const auto evaluate = [&](std::string script) { scripts.push_back(script); };
    EXPECT_EQ(handler_->flushMessageErrors("main", evaluate), std::nullopt);
    for (int i = 0; i < 28; ++i)
        handler_->handleScriptMessage("main", "https://localhost:8443/course", "x", evaluate);
    ASSERT_EQ(scripts.size(), IpcHandler::kMessageErrorsPerSecond);
    scripts.clear();
    // No further message comes: the count waits for its second to end.
    now_ += std::chrono::milliseconds(400);
    EXPECT_EQ(handler_->flushMessageErrors("main", evaluate), std::chrono::milliseconds(600));
    EXPECT_TRUE(scripts.empty());
    now_ += std::chrono::milliseconds(600);
    EXPECT_EQ(handler_->flushMessageErrors("main", evaluate), std::nullopt);
    EXPECT_EQ(scripts, std::vector<std::string>{consoleErrorScript(messageErrorsSummary(8))});
    // Written once: neither a later flush nor the next error repeats it.
    scripts.clear();
    EXPECT_EQ(handler_->flushMessageErrors("main", evaluate), std::nullopt);
    handler_->handleScriptMessage("main", "https://localhost:8443/course", "x", evaluate);
    EXPECT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].find("more malformed messages"), std::string::npos);
    // Another web view's errors are counted apart.
    EXPECT_EQ(handler_->flushMessageErrors("other", evaluate), std::nullopt);
}

TEST_F(IpcHandlerTest, MessageWayRepliesWithRunCallbackScripts) {
    queue_.insert(7, lexora::Bytes{1, 2, 3});
    nlohmann::json fetch = message("plugin:" + std::string(wire::ChannelGroup) + "|fetch");
    fetch["options"] = {{"headers", {{wire::ChannelIdHeader, "+7"}}}, {"customProtocolIpcBlocked", true}};
    nlohmann::json fetchMissing = message("plugin:" + std::string(wire::ChannelGroup) + "|fetch");
    fetchMissing["options"] = nullptr;
    struct Case {
        std::string text;
        std::string script;
    };
    const Case cases[] = {
        {message("plugin:webview|print").dump(),
         "window." + std::string(wire::Internals) + ".runCallback(22, \"Command plugin:webview|print not allowed by ACL\")"},
        {message("greet").dump(), "window." + std::string(wire::Internals) + ".runCallback(22, \"Command greet not found\")"},
        {fetch.dump(), "window." + std::string(wire::Internals) + ".runCallback(11, [1,2,3])"},
        {fetchMissing.dump(), "window." + std::string(wire::Internals) + ".runCallback(22, \"missing channel id header\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(postMessage(c.text), std::vector<std::string>{c.script});
    }
    EXPECT_TRUE(postMessage(message("greet").dump(), "closed").empty());
}

TEST_F(IpcHandlerTest, MessageWayErrorsGoToTheConsole) {
    auto with = [](const char* member, nlohmann::json value) {
        nlohmann::json m = message("greet");
        if (value.is_discarded())
            m.erase(member);
        else
            m[member] = std::move(value);
        return m.dump();
    };
    const nlohmann::json removed = nlohmann::json::value_t::discarded;
    auto headers = [](nlohmann::json h) {
        nlohmann::json m = message("greet");
        m["options"] = {{"headers", std::move(h)}};
        return m.dump();
    };
    struct Case {
        std::string text;
        std::string error;  // after "JSON error: "
    };
    const Case cases[] = {
        {with("cmd", removed), "missing field `cmd`"},
        {with("cmd", 5), "invalid type for field `cmd`: expected a string"},
        {with("callback", removed), "missing field `callback`"},
        {with("callback", 4294967296ull), "invalid type for field `callback`: expected an unsigned 32-bit integer"},
        {with("callback", -1), "invalid type for field `callback`: expected an unsigned 32-bit integer"},
        {with("callback", 1.5), "invalid type for field `callback`: expected an unsigned 32-bit integer"},
        {with("error", "2"), "invalid type for field `error`: expected an unsigned 32-bit integer"},
        {with("payload", removed), "missing field `payload`"},
        {with("options", 3), "invalid type for field `options`: expected an object or null"},
        {with(wire::InvokeKeyMember, removed), "missing field `" + std::string(wire::InvokeKeyMember) + "`"},
        {headers({{"bad name", "v"}}), "invalid header `bad name` `v`"},
        {headers({{"X-Ok", "line\nbreak"}}), "invalid header `X-Ok` `line\nbreak`"},
        {headers({{"X-Ok", 1}}), "invalid type for header `X-Ok`: expected a string"},
        {headers("text"), "invalid type for field `headers`: expected an object"},
        {"[1]", "invalid type: expected a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(postMessage(c.text), std::vector<std::string>{consoleErrorScript("JSON error: " + c.error)});
    }
    const auto notJson = postMessage("not json");
    ASSERT_EQ(notJson.size(), 1u);
    EXPECT_EQ(notJson[0].rfind("console.error(\"JSON error: [json.exception.parse_error.101]", 0), 0u) << notJson[0];
    EXPECT_EQ(consoleErrorScript("JSON error: a\"b"), "console.error(\"JSON error: a\\\"b\")");
}

TEST(MessageReplyScript, LargeObjectsAndArraysGoThroughJsonParse) {
    auto arrayOf = [](std::size_t size) {
        // "[" + quoted filler + "]" of exactly `size` bytes, holding a
        // backslash and a single quote.
        std::string json = "[\"\\\\'";
        json += std::string(size - json.size() - 2, 'x');
        json += "\"]";
        return json;
    };
    const std::string atLimit = arrayOf(10240);
    const std::string overLimit = arrayOf(10241);
    ASSERT_EQ(atLimit.size(), 10240u);
    ASSERT_EQ(overLimit.size(), 10241u);
    EXPECT_EQ(callbackArgument(atLimit), atLimit);
    const std::string escaped = callbackArgument(overLimit);
    EXPECT_EQ(escaped.rfind("JSON.parse('[\"\\\\\\\\\\'xxx", 0), 0u) << escaped.substr(0, 30);
    EXPECT_EQ(escaped.size(), std::string("JSON.parse('')").size() + overLimit.size() + 3);
    EXPECT_EQ(escaped.substr(escaped.size() - 5), "x\"]')");

    const std::string longString = "\"" + std::string(20000, 'a') + "\"";
    EXPECT_EQ(callbackArgument(longString), longString);
    const std::string object = "{\"k\":\"" + std::string(20000, 'a') + "\"}";
    EXPECT_EQ(callbackArgument(object), "JSON.parse('" + object + "')");
    // Past the limit of the escaped form the plain text is kept.
    EXPECT_EQ(callbackArgument("[\"''\"]", 4, 7), "[\"''\"]");
    EXPECT_EQ(callbackArgument("[\"''\"]", 4, 8), "JSON.parse('[\"\\'\\'\"]')");

    const std::string big = "{\"k\":\"" + std::string(20000, 'b') + "\"}";
    EXPECT_EQ(runCallbackScript(BridgeReply::json(big), 1, 2),
              "window." + std::string(wire::Internals) + ".runCallback(1, JSON.parse('" + big + "'))");
    EXPECT_EQ(runCallbackScript(BridgeReply::errorMessage("no"), 1, 2),
              "window." + std::string(wire::Internals) + ".runCallback(2, \"no\")");
}

// The escaping reads the text in eight-byte words: every position of a
// character to escape inside a word and at its edges, runs of them, and bytes
// that differ from a backslash or a quote in one bit only, against a plain
// byte-by-byte escaping.
TEST(MessageReplyScript, EscapingMatchesAPlainEscapeAtEveryPosition) {
    auto plain = [](const std::string& json) {
        std::string out = "JSON.parse('";
        for (const char c : json) {
            if (c == '\\' || c == '\'')
                out += '\\';
            out += c;
        }
        return out + "')";
    };
    const std::string fillers[] = {"x", "]", "&", "\xdc", "'\\", "\\\\\\\\\\\\\\\\\\", "\x27\x5c\x5d\x26\x1c\xa7"};
    for (const std::string& filler : fillers) {
        for (std::size_t offset = 0; offset < 17; ++offset) {
            std::string json = "[\"" + std::string(10240 + offset, 'a') + "\"]";
            for (std::size_t at = 2 + offset; at + 2 < json.size(); at += 37 + offset)
                json.replace(at, std::min(filler.size(), json.size() - 2 - at), filler);
            ASSERT_EQ(callbackArgument(json), plain(json)) << "filler " << filler << ", offset " << offset;
            ASSERT_EQ(runCallbackScript(BridgeReply::json(json), 3, 4),
                      "window." + std::string(wire::Internals) + ".runCallback(3, " + plain(json) + ")");
        }
    }
}

// The same fixture with three commands granted to local pages, so requests get past the access
// check and meet the registry and the groups. Two of the granted commands do not exist, which
// brings out the not-found answers.
class PermissiveIpcHandlerTest : public IpcHandlerTest {
protected:
    // Static because it runs while the base class argument is being evaluated, before any part of
    // the fixture exists.
    static ResolvedAccess everything() {
        ResolvedAccess access;
        for (const char* command : {"plugin:nogroup|x", "plugin:window|nocommand", "plugin:window|title"})
            access.allowedCommands[command] = {AccessGrant{ExecutionContext::local(), {"*"}, {}, std::nullopt}};
        return access;
    }
    PermissiveIpcHandlerTest() : IpcHandlerTest(everything()) {}
};

TEST_F(PermissiveIpcHandlerTest, AllowedCommandsReachTheGroupsAndTheirNotFoundForms) {
    struct Case {
        const char* path;
        const char* origin;
        std::string body;
    };
    // An unknown group and an unknown command have different messages, and the second names the
    // command without its group. The port and the scheme are both part of the origin, so https on
    // 8444 and http on 8443 are remote and are refused although the command is granted.
    const Case cases[] = {
        {"plugin%3Anogroup%7Cx", "https://localhost:8443", "\"plugin nogroup not found\""},
        {"plugin%3Awindow%7Cnocommand", "https://localhost:8443", "\"Command nocommand not found\""},
        {"plugin%3Awindow%7Cnocommand", "veska://localhost", "\"Command nocommand not found\""},
        // Reaches the window group, whose commands refuse on their own.
        {"plugin%3Awindow%7Ctitle", "https://localhost:8443", "\"Command plugin:window|title not allowed by ACL\""},
        // A remote page gets nothing from a local grant.
        {"plugin%3Awindow%7Cnocommand", "https://localhost:8444",
         "\"Command plugin:window|nocommand not allowed by ACL\""},
        {"plugin%3Awindow%7Cnocommand", "http://localhost:8443",
         "\"Command plugin:window|nocommand not allowed by ACL\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.origin);
        lexora::SchemeRequest request = post(c.path);
        // Index 2 is Origin in the list that post() builds.
        request.headers[2].second = c.origin;
        const auto responses = send(request);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(text(responses[0].body), c.body);
    }
}

TEST(CommandRouter, ClassifiesOriginsAndSplitsGroupCommands) {
    const Url site = url("https://localhost:8443/");
    struct Case {
        const char* origin;
        OriginKind kind;
    };
    const Case origins[] = {
        {"https://localhost:8443", OriginKind::Local}, {"https://LOCALHOST:8443/x", OriginKind::Local},
        {"veska://localhost", OriginKind::Local},      {"veska://other", OriginKind::Remote},
        {"https://localhost", OriginKind::Remote},     {"http://localhost:8443", OriginKind::Remote},
        {"https://evil.example", OriginKind::Remote},
    };
    for (const Case& c : origins) {
        SCOPED_TRACE(c.origin);
        const RequestOrigin origin = classifyOrigin(url(c.origin), site);
        EXPECT_EQ(origin.kind, c.kind);
        // The URL is kept only for remote origins; a local one is fully described by its kind.
        EXPECT_EQ(origin.url.has_value(), c.kind == OriginKind::Remote);
    }
    EXPECT_EQ(classifyOrigin(url("https://learn.example.com"), url("https://learn.example.com/")).kind,
              OriginKind::Local);
    // An explicit 443 equals the https default, so writing the port out does not make the site
    // remote.
    EXPECT_EQ(classifyOrigin(url("https://learn.example.com:443"), url("https://learn.example.com/")).kind,
              OriginKind::Local);

    struct Split {
        const char* text;
        bool group;
        const char* name;
        const char* command;
    };
    // The prefix alone decides whether a text is a group command. Missing parts become empty
    // strings rather than a failed parse, which is why "plugin:" is refused by the access check
    // instead of being not found. Text after a second "|" is dropped: "plugin:a|b|c" gives the
    // command "b".
    const Split splits[] = {
        {"plugin:window|print", true, "window", "print"}, {"plugin:window", true, "window", ""},
        {"plugin:", true, "", ""},                        {"plugin:a|b|c", true, "a", "b"},
        {"PLUGIN:window|x", false, "", ""},               {"greet", false, "", ""},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(s.text);
        const auto parsed = parseGroupCommand(s.text);
        ASSERT_EQ(parsed.has_value(), s.group);
        // Rows with group set to false give no names to compare.
        if (parsed) {
            EXPECT_EQ(parsed->group, s.name);
            EXPECT_EQ(parsed->command, s.command);
        }
    }
    EXPECT_TRUE(invokeKeysEqual(kKey, kKey));
    EXPECT_FALSE(invokeKeysEqual(kOtherKey, kKey));
    EXPECT_FALSE(invokeKeysEqual("", kKey));
}

TEST(ReplySink, AnswersOnceAndASecondReplyIsFatal) {
    int delivered = 0;
    auto sink = ReplySink::create(1, 2, [&](BridgeReply) { ++delivered; });
    EXPECT_FALSE(sink->used());
    sink->reply(BridgeReply::json("1"));
    EXPECT_TRUE(sink->used());
    EXPECT_EQ(delivered, 1);
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test run.
    // The text is matched against what the child writes to stderr.
    EXPECT_DEATH(sink->reply(BridgeReply::json("2")), "answered twice");
}

}  // namespace
}  // namespace lexora::bridge
