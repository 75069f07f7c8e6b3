#include "bridge/scheme_request_decoder.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/wire_names.h"
#include "bridge/base64.h"
#include "bridge/bounded_json.h"
#include "bridge/http_header.h"
#include "bridge/media_type.h"

namespace lexora::bridge {
namespace {

// A header and the message when it is not text; a missing one is
// "missing <name> header".
struct HeaderMessages {
    const char* name;
    const char* notText;
};

Result<std::string_view> textHeader(const HeaderList& headers, const HeaderMessages& messages) {
    const std::string* value = findHeader(headers, messages.name);
    if (value == nullptr)
        return makeError(std::string("missing ") + messages.name + " header");
    if (!isVisibleAsciiValue(*value))
        return makeError(messages.notText);
    return std::string_view(*value);
}

Result<std::uint32_t> callbackHeader(const HeaderList& headers, const HeaderMessages& messages,
                                     const char* notNumeric) {
    const std::string_view text = LEXORA_TRY(textHeader(headers, messages));
    const auto number = parseDecimalU32(text);
    if (!number)
        return makeError(notNumeric);
    return *number;
}

}  // namespace

std::string commandFromRequestUrl(std::string_view url) {
    // "ipc://localhost/<command>": the path starts after the authority and
    // ends at a query or fragment (the page encodes "?" and "#").
    std::string_view rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
        // Without any of these characters the search gives npos; min() cuts it to the size, since
        // removing more than the view holds is undefined. The command is then empty.
        rest.remove_prefix(std::min(rest.find_first_of("/?#"), rest.size()));
    } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        rest.remove_prefix(colon + 1);
    }
    // Cut before decoding, so that an encoded "%3F" stays part of the command instead of ending
    // it.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    return percentDecodeLossy(rest);
}

Result<SchemeRequestHead> decodeSchemeRequestHead(const SchemeRequest& request) {
    const HeaderList& headers = request.headers;

    const std::string* contentType = findHeader(headers, "Content-Type");
    std::optional<MediaType> mediaType;
    if (contentType != nullptr) {
        if (!isVisibleAsciiValue(*contentType) || !(mediaType = parseMediaType(*contentType)))
            return makeError("unknown content type");
    }

    const std::string_view invokeKey =
        LEXORA_TRY(textHeader(headers, {wire::InvokeKeyHeader, "Veska invoke key header value must be a string"}));
    const std::string_view originText =
        LEXORA_TRY(textHeader(headers, {"Origin", "Origin header value must be a string"}));
    auto origin = Url::parse(originText);
    if (!origin)
        return makeError("Origin header is not a valid URL");

    const std::uint32_t callback =
        LEXORA_TRY(callbackHeader(headers, {wire::CallbackHeader, "Veska callback header value must be a string"},
                                  "Veska callback header value must be a numeric string"));
    const std::uint32_t error =
        LEXORA_TRY(callbackHeader(headers, {wire::ErrorHeader, "Veska error header value must be a string"},
                                  "Veska error header value must be a numeric string"));

    BodyKind kind;
    if (!mediaType || mediaType->isExactly("application", "octet-stream")) {
        kind = BodyKind::Bytes;
    } else if (mediaType->isExactly("application", "json")) {
        kind = BodyKind::Json;
    } else {
        return makeError("content type " + echoed(*contentType) + " is not implemented");
    }

    // The payload's field is how the request travels, not one of the
    // caller's header fields.
    HeaderList callerHeaders;
    callerHeaders.reserve(headers.size());
    for (const auto& header : headers) {
        if (!equalsIgnoringAsciiCase(header.first, wire::PayloadHeader))
            callerHeaders.push_back(header);
    }
    return SchemeRequestHead{BridgeRequest{commandFromRequestUrl(request.url), callback, error,
                                           std::move(origin).value(), Bytes{}, std::move(callerHeaders),
                                           std::string(invokeKey)},
                             kind};
}

std::string payloadNotBase64Message() { return "Veska payload header value must be base64"; }

Result<BridgeRequest> decodeSchemeRequestPayload(SchemeRequestHead head, const SchemeRequest& request) {
    Bytes payload;
    if (const std::string* text = findHeader(request.headers, wire::PayloadHeader)) {
        // Told by its length first: a field too long for the limit is never
        // decoded.
        if (text->size() > base64Length(kMaxRequestBodyBytes))
            return makeError(bodyTooLargeMessage());
        auto decoded = base64Decode(*text);
        if (!decoded)
            return makeError(payloadNotBase64Message());
        if (decoded->size() > kMaxRequestBodyBytes)
            return makeError(bodyTooLargeMessage());
        payload = std::move(*decoded);
    }
    if (head.bodyKind == BodyKind::Bytes) {
        head.request.body = std::move(payload);
    } else if (payload.empty()) {
        head.request.body = nlohmann::json::object();
    } else {
        head.request.body = LEXORA_TRY(
            parseBoundedJson(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size())));
    }
    return std::move(head.request);
}

Result<BridgeRequest> decodeSchemeRequest(const SchemeRequest& request) {
    SchemeRequestHead head = LEXORA_TRY(decodeSchemeRequestHead(request));
    return decodeSchemeRequestPayload(std::move(head), request);
}

}  // namespace lexora::bridge
