#include "bridge/scheme_request_decoder.h"

#include <optional>

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "base/request_limits.h"
#include "base/wire_names.h"
#include "bridge/base64.h"
#include "bridge/bounded_json.h"
#include "bridge/http_header.h"

namespace lexora::bridge {
namespace {

// Sets the request's payload as the request script sends it.
void setPayload(lexora::SchemeRequest& request, std::string_view payload) {
    std::erase_if(request.headers, [](const auto& header) { return header.first == wire::PayloadHeader; });
    request.headers.emplace_back(wire::PayloadHeader,
                                 base64Encode({reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()}));
}

lexora::SchemeRequest validRequest() {
    lexora::SchemeRequest request;
    request.url = "ipc://localhost/plugin%3Awebview%7Cprint";
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"},
                       {wire::InvokeKeyHeader, "abcdefghij0123456789"},
                       {"Origin", "https://localhost:8443"},
                       {wire::CallbackHeader, "12"},
                       {wire::ErrorHeader, "4294967295"}};
    setPayload(request, "{\"a\":1}");
    return request;
}

void setOrRemove(lexora::HeaderList& headers, const std::string& name, const char* value) {
    // Removing the old header first avoids duplicates. The new one goes to the end, so a replaced
    // header changes its place in the list. Null only removes, while an empty string leaves a
    // header with an empty value.
    std::erase_if(headers, [&](const auto& header) { return header.first == name; });
    if (value != nullptr)
        headers.emplace_back(name, value);
}

TEST(SchemeRequestDecoder, ChecksTheDecodingTableInOrder) {
    struct Case {
        const char* header;
        const char* value;  // null: header removed
        std::string message;
    };
    // One row per check, in the order the decoder applies them.
    const Case cases[] = {
        {"Content-Type", "application/json\x80", "unknown content type"},
        {"Content-Type", "application", "unknown content type"},
        {"Content-Type", "", "unknown content type"},
        {"Content-Type", "application/json; charset", "unknown content type"},
        {wire::InvokeKeyHeader, nullptr, std::string("missing ") + wire::InvokeKeyHeader + " header"},
        {wire::InvokeKeyHeader, "key\x7f", "Veska invoke key header value must be a string"},
        {"Origin", nullptr, "missing Origin header"},
        {"Origin", "https://\x01host", "Origin header value must be a string"},
        {"Origin", "null", "Origin header is not a valid URL"},
        {"Origin", "/relative", "Origin header is not a valid URL"},
        {wire::CallbackHeader, nullptr, std::string("missing ") + wire::CallbackHeader + " header"},
        {wire::CallbackHeader, "1\xc3\xa9", "Veska callback header value must be a string"},
        {wire::CallbackHeader, "4294967296", "Veska callback header value must be a numeric string"},
        {wire::CallbackHeader, "-1", "Veska callback header value must be a numeric string"},
        {wire::CallbackHeader, "", "Veska callback header value must be a numeric string"},
        {wire::CallbackHeader, "1.5", "Veska callback header value must be a numeric string"},
        {wire::ErrorHeader, nullptr, std::string("missing ") + wire::ErrorHeader + " header"},
        {wire::ErrorHeader, "\x80", "Veska error header value must be a string"},
        {wire::ErrorHeader, "4294967296", "Veska error header value must be a numeric string"},
        {wire::ErrorHeader, "0x10", "Veska error header value must be a numeric string"},
        {"Content-Type", "text/html", "content type text/html is not implemented"},
        {"Content-Type", "application/json; charset=utf-8",
         "content type application/json; charset=utf-8 is not implemented"},
        {"Content-Type", "application/octet-stream;a=b", "content type application/octet-stream;a=b is not implemented"},
        {"Content-Type", "text/plain", "content type text/plain is not implemented"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + ": " + (c.value ? c.value : "(none)"));
        lexora::SchemeRequest request = validRequest();
        setOrRemove(request.headers, c.header, c.value);
        auto decoded = decodeSchemeRequest(request);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().message, c.message);
    }
}

TEST(SchemeRequestDecoder, TheFirstFailingCheckGivesTheMessage) {
    lexora::SchemeRequest request;
    request.url = "ipc://localhost/x";
    request.method = "POST";
    request.headers = {{"Content-Type", "text/html"}, {"Origin", "null"}, {wire::CallbackHeader, "x"}};
    const std::string expected[] = {std::string("missing ") + wire::InvokeKeyHeader + " header", "Origin header is not a valid URL",
                              "Veska callback header value must be a numeric string", std::string("missing ") + wire::ErrorHeader + " header",
                              "content type text/html is not implemented"};
    const std::pair<const char*, const char*> fixes[] = {{wire::InvokeKeyHeader, "k"},
                                                         {"Origin", "https://a.example"},
                                                         {wire::CallbackHeader, "1"},
                                                         {wire::ErrorHeader, "2"},
                                                         {"Content-Type", "application/json"}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        auto decoded = decodeSchemeRequest(request);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().message, expected[i]);
        setOrRemove(request.headers, fixes[i].first, fixes[i].second);
    }
    EXPECT_TRUE(decodeSchemeRequest(request).ok());
}

TEST(SchemeRequestDecoder, TakesTheBodyByMediaType) {
    struct Case {
        const char* contentType;  // null: no header
        std::string body;
        bool json;
        nlohmann::json value;
    };
    const Case cases[] = {
        {nullptr, "raw\x01", false, nullptr},
        {"application/octet-stream", "raw", false, nullptr},
        {"Application/Octet-Stream", "raw", false, nullptr},
        {"application/json", "", true, nlohmann::json::object()},
        {"application/json", "null", true, nullptr},
        {"application/json", "[1,2]", true, nlohmann::json::array({1, 2})},
        {" application/json ", "{}", true, nlohmann::json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType ? c.contentType : "(none)");
        lexora::SchemeRequest request = validRequest();
        setOrRemove(request.headers, "Content-Type", c.contentType);
        setPayload(request, c.body);
        auto decoded = decodeSchemeRequest(request);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        if (c.json) {
            ASSERT_TRUE(std::holds_alternative<nlohmann::json>(decoded.value().body));
            EXPECT_EQ(std::get<nlohmann::json>(decoded.value().body), c.value);
        } else {
            ASSERT_TRUE(std::holds_alternative<lexora::Bytes>(decoded.value().body));
            EXPECT_EQ(std::get<lexora::Bytes>(decoded.value().body), lexora::Bytes(c.body.begin(), c.body.end()));
        }
    }
}

TEST(SchemeRequestDecoder, APayloadThatIsNotJsonGivesTheReadersMessage) {
    lexora::SchemeRequest request = validRequest();
    setPayload(request, "{\"a\":");
    auto decoded = decodeSchemeRequest(request);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().message.rfind("[json.exception.parse_error.101] parse error", 0), 0u)
        << decoded.error().message;
}

TEST(SchemeRequestDecoder, DecodesTheFields) {
    auto decoded = decodeSchemeRequest(validRequest());
    ASSERT_TRUE(decoded.ok());
    const BridgeRequest& request = decoded.value();
    EXPECT_EQ(request.command, "plugin:webview|print");
    EXPECT_EQ(request.callback, 12u);
    EXPECT_EQ(request.error, 4294967295u);
    EXPECT_EQ(request.origin.text(), "https://localhost:8443");
    EXPECT_EQ(request.invokeKey, "abcdefghij0123456789");
    // Every header field but the payload's, which carried the body.
    EXPECT_EQ(request.headers.size(), 5u);
    EXPECT_EQ(std::get<nlohmann::json>(request.body), nlohmann::json({{"a", 1}}));
}

TEST(SchemeRequestDecoder, TakesThePayloadFromItsHeaderFieldOnly) {
    struct Case {
        const char* name;
        const char* contentType;         // null: no header
        std::optional<std::string> field;  // the Veska-Payload value; absent: no field
        std::string expected;            // the body as JSON text or bytes, or the error message
    };
    const std::string tooLong(base64Length(kMaxRequestBodyBytes) + 4, 'A');
    const Case cases[] = {
        {"no field, JSON", "application/json", std::nullopt, "{}"},
        {"no field, bytes", nullptr, std::nullopt, ""},
        {"empty field, JSON", "application/json", "", "{}"},
        {"a field name in another case", "application/json", "WzFd", "[1]"},
        {"one padding", "application/octet-stream", "YWI=", "ab"},
        {"two paddings", "application/octet-stream", "YQ==", "a"},
        {"no padding needed", nullptr, "YWJj", "abc"},
        {"not a multiple of four", nullptr, "YWJ", payloadNotBase64Message()},
        {"padding left out", nullptr, "YQ", payloadNotBase64Message()},
        {"padding inside", nullptr, "YQ==YWJj", payloadNotBase64Message()},
        {"three paddings", nullptr, "Y===", payloadNotBase64Message()},
        {"a character of another alphabet", nullptr, "YW-j", payloadNotBase64Message()},
        {"white space", nullptr, "YW Jj", payloadNotBase64Message()},
        {"bits past the last byte", nullptr, "YR==", payloadNotBase64Message()},
        {"longer than any payload within the limit", nullptr, tooLong, bodyTooLargeMessage()},
        {"JSON that does not parse", "application/json", "eyJh", "[json.exception.parse_error.101]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lexora::SchemeRequest request = validRequest();
        std::erase_if(request.headers, [](const auto& header) { return header.first == wire::PayloadHeader; });
        setOrRemove(request.headers, "Content-Type", c.contentType);
        if (c.field)
            request.headers.emplace_back(std::string(c.name).starts_with("a field name") ? "veska-PAYLOAD" : wire::PayloadHeader,
                                         *c.field);
        auto decoded = decodeSchemeRequest(request);
        if (!decoded.ok()) {
            EXPECT_EQ(decoded.error().message.substr(0, c.expected.size()), c.expected);
            continue;
        }
        if (const auto* json = std::get_if<nlohmann::json>(&decoded.value().body))
            EXPECT_EQ(json->dump(), c.expected);
        else
            EXPECT_EQ(std::get<lexora::Bytes>(decoded.value().body), lexora::Bytes(c.expected.begin(), c.expected.end()));
        for (const auto& header : decoded.value().headers)
            EXPECT_FALSE(equalsIgnoringAsciiCase(header.first, wire::PayloadHeader));
    }
}

TEST(SchemeRequestDecoder, DecodesTheCommandFromThePath) {
    struct Case {
        const char* url;
        const char* command;
    };
    // The command is the path without its leading slash, percent-decoded, so "a%2Fb" gives a real
    // slash and a bare "/" gives an empty command. Bytes that form valid UTF-8 are kept, as with
    // %C3%A9. %FF cannot occur in UTF-8 and becomes the replacement character U+FFFD, whose three
    // bytes are EF BF BD.
    const Case cases[] = {
        {"ipc://localhost/plugin%3Awindow%7Cprint", "plugin:window|print"},
        {"ipc://localhost/greet", "greet"},
        {"ipc://localhost/", ""},
        {"ipc://localhost/a%2Fb", "a/b"},
        {"ipc://localhost/%FF", "\xEF\xBF\xBD"},
        {"ipc://localhost/caf%C3%A9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(commandFromRequestUrl(c.url), c.command);
    }
}

}  // namespace
}  // namespace lexora::bridge
