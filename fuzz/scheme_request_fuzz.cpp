// The `ipc` request scheme: method, URL, header list and payload, decoded and
// then handled end to end (key check, access decision, router, reply sink).
//
// The input reads like an HTTP request:
//   METHOD URL
//   Name: value          (one header a line, split at the first ":")
//                        (an empty line)
//   payload              (everything after it, bytes as they are)
// The payload goes into a Veska-Payload field, base64-encoded as the request
// script sends it, unless the header lines hold a Veska-Payload field of their
// own, which is then taken as it is (base64 or not).
//
// Checked: a decoding failure is one of the decoding table's messages and is
// answered 500 with exactly that text; a decoded request has the fields of
// its headers and URL, its header list without the payload's field, and the
// payload the field encodes (whose canonical encoding the field is); every
// request is answered exactly once, except a POST whose header fields passed
// and whose invoke key is wrong, which is never answered whatever its payload
// field holds; every answer carries the access-control headers once; a
// decoded request with the right key is answered 200 with the refusal,
// not-found or channel message its command text calls for.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "base/wire_names.h"
#include "bridge/base64.h"
#include "bridge/bounded_json.h"
#include "bridge/http_header.h"
#include "bridge/media_type.h"
#include "bridge/scheme_request_decoder.h"
#include "bridge_fixture.h"
#include "document_message_decoder.h"
#include "fuzz_input.h"

namespace {

using lexora::fuzz::check;
using lexora::fuzz::nestingDepth;
using lexora::SchemeRequest;
using lexora::SchemeResponse;

SchemeRequest parseInput(std::string_view text) {
    SchemeRequest request;
    auto nextLine = [&text]() {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        return line;
    };
    const std::string_view first = nextLine();
    const std::size_t space = first.find(' ');
    request.method = std::string(first.substr(0, space));
    if (space != std::string_view::npos)
        request.url = std::string(first.substr(space + 1));
    while (!text.empty()) {
        const std::string_view line = nextLine();
        if (line.empty())
            break;
        const std::size_t colon = line.find(':');
        std::string_view name = line.substr(0, colon);
        std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        if (value.starts_with(' '))
            value.remove_prefix(1);
        request.headers.emplace_back(std::string(name), std::string(value));
    }
    if (lexora::bridge::findHeader(request.headers, lexora::wire::PayloadHeader) == nullptr)
        request.headers.emplace_back(lexora::wire::PayloadHeader,
                                     lexora::bridge::base64Encode(
                                         {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    return request;
}

lexora::HeaderList withoutPayloadField(lexora::HeaderList headers) {
    std::erase_if(headers, [](const auto& header) {
        return lexora::equalsIgnoringAsciiCase(header.first, lexora::wire::PayloadHeader);
    });
    return headers;
}

const std::set<std::string> FixedMessages = {
    "unknown content type",
    std::string("missing ") + lexora::wire::InvokeKeyHeader + " header",
    "Veska invoke key header value must be a string",
    "missing Origin header",
    "Origin header value must be a string",
    "Origin header is not a valid URL",
    std::string("missing ") + lexora::wire::CallbackHeader + " header",
    "Veska callback header value must be a string",
    "Veska callback header value must be a numeric string",
    std::string("missing ") + lexora::wire::ErrorHeader + " header",
    "Veska error header value must be a string",
    "Veska error header value must be a numeric string",
};

std::string text(const lexora::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The result can be null, so callers test it before reading the value.
const std::string* header(const SchemeResponse& response, std::string_view name) {
    return lexora::bridge::findHeader(response.headers, name);
}

void checkAccessControl(const SchemeResponse& response) {
    int origin = 0, expose = 0;
    for (const auto& [name, value] : response.headers) {
        if (lexora::equalsIgnoringAsciiCase(name, "Access-Control-Allow-Origin")) {
            ++origin;
            check(value == "*", "Access-Control-Allow-Origin is not *", value);
        }
        if (lexora::equalsIgnoringAsciiCase(name, "Access-Control-Expose-Headers")) {
            ++expose;
            check(value == lexora::wire::ResponseHeader, "wrong Access-Control-Expose-Headers", value);
        }
    }
    check(origin == 1 && expose == 1, "access-control headers not there exactly once");
}

// A missing or unparseable content type counts as not JSON. The answer decides both which kind of
// body a decoded request must hold and whether a JSON reader error is an acceptable failure.
bool isJsonMediaType(const std::string* contentType) {
    if (contentType == nullptr)
        return false;
    const auto media = lexora::bridge::parseMediaType(*contentType);
    return media && media->isExactly("application", "json");
}

// The error a decoded request with the right key gets: the only command that
// runs is the channel fetch, with an empty queue.
void checkRoutedAnswer(const std::string& command, const SchemeResponse& response) {
    check(response.status == 200, "a routed request not answered 200");
    const std::string* kind = header(response, lexora::wire::ResponseHeader);
    check(kind != nullptr && *kind == "error", "a routed request not answered with an error");
    const std::string* type = header(response, "Content-Type");
    check(type != nullptr && *type == "application/json", "an error reply that is not JSON");
    const auto body = nlohmann::json::parse(text(response.body), nullptr, false);
    check(body.is_string(), "an error reply whose body is not a JSON string", text(response.body));
    const std::string& message = body.get_ref<const std::string&>();
    if (command == "plugin:__VESKA_CHANNEL__|fetch")
        check(message == "missing channel id header" || message == "data not found", "unexpected channel answer",
              message);
    else if (command.starts_with("plugin:"))
        check(message == "Command " + command + " not allowed by ACL", "unexpected refusal", message);
    else
        check(message == "Command " + command + " not found", "unexpected not-found answer", message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SchemeRequest request = parseInput(lexora::fuzz::asText(data, size));
    const auto& handler = lexora::fuzz::BridgeFixture::get().handler();

    auto decoded = lexora::bridge::decodeSchemeRequest(request);
    const std::string* contentType = lexora::bridge::findHeader(request.headers, "Content-Type");
    // The payload field's own decoding, which the decoder's must agree with.
    const std::string* field = lexora::bridge::findHeader(request.headers, lexora::wire::PayloadHeader);
    const auto payload = field ? lexora::bridge::base64Decode(*field) : std::optional<lexora::Bytes>(lexora::Bytes{});
    if (decoded.ok()) {
        const auto& bridgeRequest = decoded.value();
        check(bridgeRequest.command == lexora::bridge::commandFromRequestUrl(request.url), "command differs");
        check(lexora::isValidUtf8(bridgeRequest.command), "command is not UTF-8", bridgeRequest.command);
        const std::string* callback = lexora::bridge::findHeader(request.headers, lexora::wire::CallbackHeader);
        const std::string* error = lexora::bridge::findHeader(request.headers, lexora::wire::ErrorHeader);
        const std::string* key = lexora::bridge::findHeader(request.headers, lexora::wire::InvokeKeyHeader);
        check(callback && lexora::bridge::parseDecimalU32(*callback) == bridgeRequest.callback, "callback differs");
        check(error && lexora::bridge::parseDecimalU32(*error) == bridgeRequest.error, "error id differs");
        check(key && *key == bridgeRequest.invokeKey, "invoke key differs");
        check(bridgeRequest.headers == withoutPayloadField(request.headers), "headers differ");
        check(std::holds_alternative<nlohmann::json>(bridgeRequest.body) == isJsonMediaType(contentType),
              "body kind does not follow the media type");
        check(payload.has_value() && lexora::bridge::base64Encode(*payload) == (field ? *field : ""),
              "a payload field that is not canonical base64 was decoded");
        check(payload->size() <= lexora::kMaxRequestBodyBytes, "a payload past the limit was decoded");
        if (const auto* bytes = std::get_if<lexora::Bytes>(&bridgeRequest.body))
            check(*bytes == *payload, "the bytes differ from the payload's");
    } else {
        const std::string& message = decoded.error().message;
        const bool fixed = FixedMessages.count(message) != 0;
        const bool notImplemented = contentType != nullptr &&
                                    message == "content type " + lexora::bridge::echoed(*contentType) +
                                                   " is not implemented";
        const bool tooLarge = message == lexora::bridge::bodyTooLargeMessage() && field != nullptr &&
                              (field->size() > lexora::bridge::base64Length(lexora::kMaxRequestBodyBytes) ||
                               (payload && payload->size() > lexora::kMaxRequestBodyBytes));
        const bool notBase64 = message == lexora::bridge::payloadNotBase64Message() && !payload;
        const bool json = isJsonMediaType(contentType);
        const bool jsonReader = json && payload && message.starts_with("[json.exception.");
        const bool tooDeep = json && payload && message == lexora::bridge::jsonTooDeepMessage() &&
                             nestingDepth(lexora::fuzz::asText(payload->data(), payload->size())) >
                                 lexora::kMaxJsonDepth;
        check(fixed || notImplemented || tooLarge || notBase64 || jsonReader || tooDeep,
              "unexpected decoding message", message);
        check(message.size() <= 400, "a decoding message longer than its fixed text and a short echo", message);
    }

    std::vector<SchemeResponse> responses;
    handler.handleSchemeRequest("main", request, [&](SchemeResponse response) { responses.push_back(response); });
    for (const SchemeResponse& response : responses)
        checkAccessControl(response);

    if (request.method == "OPTIONS") {
        check(responses.size() == 1 && responses[0].status == 200, "OPTIONS not answered 200 once");
        return 0;
    }
    if (request.method != "POST") {
        check(responses.size() == 1 && responses[0].status == 405, "another method not answered 405 once");
        check(text(responses[0].body) == "only POST and OPTIONS are allowed", "wrong 405 text");
        return 0;
    }
    // The header checks come first; then the key, which drops a request
    // with a wrong key whatever its payload field holds; only then is the
    // payload decoded.
    auto head = lexora::bridge::decodeSchemeRequestHead(request);
    if (!head.ok()) {
        check(!decoded.ok() && decoded.error().message == head.error().message,
              "the head's failure is not the request's");
        check(responses.size() == 1 && responses[0].status == 500 && text(responses[0].body) == head.error().message,
              "a malformed head not answered 500 once with its message");
        return 0;
    }
    if (head.value().request.invokeKey != lexora::fuzz::BridgeKey) {
        check(responses.empty(), "a request with a wrong key was answered");
        return 0;
    }
    if (!decoded.ok()) {
        check(responses.size() == 1, "a malformed request not answered once");
        check(responses[0].status == 500 && text(responses[0].body) == decoded.error().message,
              "a malformed request not answered 500 with its message");
        return 0;
    }
    check(responses.size() == 1, "an accepted request not answered exactly once");
    checkRoutedAnswer(decoded.value().command, responses[0]);

    // Another web view label: the web view is gone.
    std::vector<SchemeResponse> gone;
    handler.handleSchemeRequest("other", request, [&](SchemeResponse response) { gone.push_back(response); });
    check(gone.size() == 1 && gone[0].status == 500 && text(gone[0].body) == "failed to acquire webview reference",
          "a request from a gone web view not answered 500 once");
    return 0;
}
