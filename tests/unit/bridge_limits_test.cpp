// The bounds on what a page sends: payload and message size, JSON nesting depth,
// and input echoed in error texts; and the streaming message reader's
// agreement with a document reader on repeated members and header order.

#include <chrono>

#include <gtest/gtest.h>

#include "base/wire_names.h"
#include "bridge/base64.h"
#include "bridge/bounded_json.h"
#include "bridge/scheme_request_decoder.h"
#include "bridge/script_message_decoder.h"

namespace lexora::bridge {
namespace {

// Both helpers below send this key, as a header on the scheme way and as a member on the message
// way, so a refusal in these tests comes from something else.
constexpr const char* kKey = "abcdefghij0123456789";

// Puts the inner text at the deepest point: nested(2) is [[1]]. The inner text need not be JSON,
// which lets a test show whether the reader got that far.
std::string nested(std::size_t levels, std::string_view inner = "1") {
    return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
}

lexora::SchemeRequest jsonRequest(std::string_view body, const char* contentType = "application/json") {
    lexora::SchemeRequest request;
    request.url = "ipc://localhost/greet";
    request.method = "POST";
    request.headers = {{"Content-Type", contentType}, {wire::InvokeKeyHeader, kKey}, {"Origin", "https://localhost:8443"},
                       {wire::CallbackHeader, "1"},       {wire::ErrorHeader, "2"},
                       {wire::PayloadHeader, base64Encode({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()})}};
    return request;
}

std::string message(std::string_view payload, std::string_view extra = "") {
    return "{\"cmd\":\"greet\",\"callback\":1,\"error\":2,\"payload\":" + std::string(payload) + std::string(extra) +
           ",\"" + std::string(wire::InvokeKeyMember) + "\":\"" + kKey + "\"}";
}

Url page() { return Url::parse("https://localhost:8443/").value(); }

// Folds success and failure into one string, so that a table can hold a single expected text per
// case.
std::string schemeError(const lexora::SchemeRequest& request) {
    auto decoded = decodeSchemeRequest(request);
    return decoded.ok() ? "decoded" : decoded.error().message;
}

std::string messageError(std::string_view text) {
    auto decoded = decodeScriptMessage(text, page());
    return decoded.ok() ? "decoded" : decoded.error().message;
}

TEST(RequestLimits, TheTextsOfTheNewRefusals) {
    EXPECT_EQ(jsonTooDeepMessage(), "JSON is nested deeper than 128 levels");
    EXPECT_EQ(bodyTooLargeMessage(), "request body is larger than 1048576 bytes");
    EXPECT_EQ(messageTooLargeMessage(), "message is larger than 1048576 bytes");
}

TEST(RequestLimits, DepthIsCountedFromTheRootBothWays) {
    struct Case {
        std::string scheme;   // the scheme way's JSON body
        std::string expected;
    };
    // Objects and arrays count alike: an object around 127 arrays makes 128 levels and passes,
    // around 128 arrays it makes 129 and is refused.
    const Case cases[] = {
        {nested(128), "decoded"},
        {nested(129), jsonTooDeepMessage()},
        {"{\"a\":" + nested(127) + "}", "decoded"},
        {"{\"a\":" + nested(128) + "}", jsonTooDeepMessage()},
        // The reader stops at the limit: what follows is never read.
        {nested(129, "not json"), jsonTooDeepMessage()},
        {std::string(kMaxRequestBodyBytes, '['), jsonTooDeepMessage()},
    };
    for (const Case& c : cases) {
        // Shortened because the last case is a body of kMaxRequestBodyBytes brackets.
        SCOPED_TRACE(c.scheme.substr(0, 40));
        EXPECT_EQ(schemeError(jsonRequest(c.scheme)), c.expected);
    }
    // The message object is the first level.
    EXPECT_EQ(messageError(message(nested(127))), "decoded");
    // One level for the message object plus 128 for the payload makes 129, so a payload has one
    // level less here than as a scheme body.
    EXPECT_EQ(messageError(message(nested(128))), jsonTooDeepMessage());
    // The depth limit also holds inside a member the message format does not name.
    EXPECT_EQ(messageError(message("{}", ",\"other\":" + nested(127))), "decoded");
    EXPECT_EQ(messageError(message("{}", ",\"other\":" + nested(128))), jsonTooDeepMessage());
    // The message, options and headers objects take three levels, and 125 arrays bring it to
    // exactly 128. The depth is allowed, so the complaint is about the header's type; one array
    // more and the depth is reported instead.
    EXPECT_EQ(messageError(message("{}", ",\"options\":{\"headers\":{\"a\":" + nested(125) + "}}")),
              "invalid type for header `a`: expected a string");
    EXPECT_EQ(messageError(message("{}", ",\"options\":{\"headers\":{\"a\":" + nested(126) + "}}")),
              jsonTooDeepMessage());
    EXPECT_EQ(messageError(nested(129)), jsonTooDeepMessage());
    // At exactly 128 levels the depth check passes, and the next rule answers: the root must be an
    // object.
    EXPECT_EQ(messageError(nested(128)), "invalid type: expected a JSON object");
    EXPECT_EQ(messageError(std::string(kMaxRequestBodyBytes, '[')), jsonTooDeepMessage());
}

TEST(RequestLimits, ADeepRequestIsRefusedAtOnce) {
    // Ten million levels: refused after reading 129 of them.
    const std::string deep(10'000'000, '[');
    const auto started = std::chrono::steady_clock::now();
    // Cut to the largest body allowed, so that size is no ground for refusal and the depth alone
    // decides.
    EXPECT_EQ(schemeError(jsonRequest(deep.substr(0, kMaxRequestBodyBytes))), jsonTooDeepMessage());
    // None of these brackets is ever closed, but the depth limit is reached long before the text
    // ends, so no syntax error is reported.
    EXPECT_EQ(messageError("{\"payload\":" + deep.substr(0, 1000)), jsonTooDeepMessage());
    // Generous: proves "not stuck reading", not a speed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(RequestLimits, SizeIsCappedBothWaysAfterTheHeaders) {
    const std::string atLimit = "\"" + std::string(kMaxRequestBodyBytes - 2, 'a') + "\"";
    const std::string overLimit = atLimit + " ";
    EXPECT_EQ(schemeError(jsonRequest(atLimit)), "decoded");
    EXPECT_EQ(schemeError(jsonRequest(overLimit)), bodyTooLargeMessage());
    EXPECT_EQ(schemeError(jsonRequest(overLimit, "application/octet-stream")), bodyTooLargeMessage());
    lexora::SchemeRequest bytes = jsonRequest(overLimit);
    bytes.headers.erase(bytes.headers.begin());
    EXPECT_EQ(schemeError(bytes), bodyTooLargeMessage());
    // The header checks come first, and a media type that reads no body is
    // refused as before.
    lexora::SchemeRequest noKey = jsonRequest(overLimit);
    noKey.headers.erase(noKey.headers.begin() + 1);
    EXPECT_EQ(schemeError(noKey), std::string("missing ") + wire::InvokeKeyHeader + " header");
    EXPECT_EQ(schemeError(jsonRequest(overLimit, "text/html")), "content type text/html is not implemented");

    const std::string fits = message("\"" + std::string(kMaxRequestBodyBytes - message("\"\"").size(), 'a') + "\"");
    ASSERT_EQ(fits.size(), kMaxRequestBodyBytes);
    EXPECT_EQ(messageError(fits), "decoded");
    EXPECT_EQ(messageError(fits + " "), messageTooLargeMessage());
}

TEST(RequestLimits, EchoedInputIsCutToAShortPrefix) {
    const std::string longValue(1000, 'v');
    // An unterminated string: the reader's message quotes what it read last.
    const std::string unterminated = "\"" + std::string(500'000, 'a');
    // One quote and 500000 letters are 500001 characters; the reader notices the missing quote one
    // further on, at column 500002.
    const std::string cut = schemeError(jsonRequest(unterminated));
    EXPECT_EQ(cut.rfind("[json.exception.parse_error.101] parse error at line 1, column 500002: syntax error while "
                        "parsing value - invalid string: missing closing quote; last read: '\"aaa",
                        0),
              0u)
        << cut;
    // The cut falls inside the quoted input: the ellipsis comes before the reader's closing quote
    // mark, and the whole text stays below 250 bytes.
    EXPECT_TRUE(cut.ends_with("aaa\u2026'")) << cut;
    EXPECT_LT(cut.size(), 250u);
    // The same broken text gives the same message both ways, so a syntax error is reported before
    // the demand for an object.
    EXPECT_EQ(messageError(unterminated), cut);

    // The echo keeps 64 bytes: "text/" takes 5 of them, which leaves 59 letters.
    EXPECT_EQ(schemeError(jsonRequest("{}", ("text/" + longValue).c_str())),
              "content type text/" + std::string(59, 'v') + "\u2026 is not implemented");
    // JSON allows control characters in a string only as escapes. Each six-character escape
    // decodes to one byte, and the expected echo has 64 of those bytes, so the cut is made on the
    // decoded value.
    std::string controls;
    for (int i = 0; i < 1000; ++i)
        controls += "\\u0001";
    EXPECT_EQ(messageError(message("{}", ",\"options\":{\"headers\":{\"X\":\"" + controls + "\"}}")),
              "invalid header `X` `" + std::string(64, '\x01') + "\u2026`");
    EXPECT_EQ(messageError(message("{}", ",\"options\":{\"headers\":{\"" + longValue + "\":1}}")),
              "invalid type for header `" + std::string(64, 'v') + "\u2026`: expected a string");
    // Short input is echoed whole, and a cut never splits a character.
    EXPECT_EQ(echoed("short"), "short");
    // The accented letter takes two bytes in UTF-8, the 64th and 65th. Cutting at 64 would leave
    // half of it, so it is dropped whole and 63 bytes remain.
    EXPECT_EQ(echoed(std::string(63, 'x') + "\u00e9" + "tail"), std::string(63, 'x') + "\u2026");
}

TEST(ScriptMessageReader, RepeatedMembersKeepTheirLastValueAsADocumentWould) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string tail = ",\"" + std::string(wire::InvokeKeyMember) + "\":\"k\"}";
    const Case cases[] = {
        {"{\"cmd\":5,\"cmd\":\"a\",\"callback\":1,\"error\":2,\"payload\":0" + tail, "decoded"},
        {"{\"cmd\":\"a\",\"cmd\":[\"a\"],\"callback\":1,\"error\":2,\"payload\":0" + tail,
         "invalid type for field `cmd`: expected a string"},
        {"{\"cmd\":\"a\",\"callback\":-1,\"callback\":7,\"error\":2,\"payload\":0" + tail, "decoded"},
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"error\":2.0,\"payload\":0" + tail,
         "invalid type for field `error`: expected an unsigned 32-bit integer"},
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"payload\":0,\"options\":3,\"options\":null" + tail, "decoded"},
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"payload\":0,\"options\":{\"headers\":{\"a b\":\"1\"}},"
         "\"options\":{}" + tail,
         "decoded"},
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"payload\":0,\"options\":{\"headers\":{\"a\":1,\"a\":\"1\"}}" + tail,
         "decoded"},
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"payload\":0,\"options\":{\"headers\":{\"b\":1,\"a b\":\"1\"}}" +
             tail,
         "invalid header `a b` `1`"},  // checked in name order, not text order
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"payload\":0,\"options\":{\"customProtocolIpcBlocked\":1,"
         "\"headers\":7}" + tail,
         "invalid type for field `customProtocolIpcBlocked`: expected a boolean"},
        {"{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"options\":{\"payload\":1}" + tail, "missing field `payload`"},
        {"{\"payload\":{\"cmd\":\"a\",\"callback\":1,\"error\":2,\"" + std::string(wire::InvokeKeyMember) + "\":\"k\"}}",
         "missing field `cmd`"},
        // A text that does not parse is reported first, whatever else is wrong.
        {"{\"cmd\":5,\"payload\":tru}", "syntax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = messageError(c.text);
        if (c.expected == "syntax")
            EXPECT_EQ(error.rfind("[json.exception.parse_error.101]", 0), 0u) << error;
        else
            EXPECT_EQ(error, c.expected);
    }
    auto decoded = decodeScriptMessage(
        "{\"cmd\":\"a\",\"callback\":1,\"error\":4294967295,\"payload\":{\"x\":[1,{\"y\":null}],\"x\":2},"
        "\"payload\":{\"z\":[true,\"s\",-1,1.5]},\"options\":{\"headers\":{\"b\":\"2\",\"a\":\"1\",\"a\":\"3\"},"
        "\"customProtocolIpcBlocked\":false},\"" + std::string(wire::InvokeKeyMember) + "\":\"k\"}",
        page());
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(std::get<nlohmann::json>(decoded.value().body), nlohmann::json::parse(R"({"z":[true,"s",-1,1.5]})"));
    EXPECT_EQ(decoded.value().headers, (lexora::HeaderList{{"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(decoded.value().error, 4294967295u);
}

}  // namespace
}  // namespace lexora::bridge
