#include "bridge/scheme_request_decoder.h"

#include <algorithm>

#include "base/wire_names.h"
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
        rest.remove_prefix(std::min(rest.find_first_of("/?#"), rest.size()));
    } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        rest.remove_prefix(colon + 1);
    }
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

    return SchemeRequestHead{BridgeRequest{commandFromRequestUrl(request.url), callback, error,
                                           std::move(origin).value(), Bytes{}, headers,
                                           std::string(invokeKey)},
                             kind};
}

Result<BridgeRequest> decodeSchemeRequestBody(SchemeRequestHead head, const Bytes& body) {
    // The backend reads one byte past the limit, so a longer body shows here.
    if (body.size() > kMaxRequestBodyBytes)
        return makeError(bodyTooLargeMessage());
    if (head.bodyKind == BodyKind::Bytes) {
        head.request.body = body;
    } else if (body.empty()) {
        head.request.body = nlohmann::json::object();
    } else {
        head.request.body = LEXORA_TRY(
            parseBoundedJson(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
    }
    return std::move(head.request);
}

Result<BridgeRequest> decodeSchemeRequest(const SchemeRequest& request) {
    SchemeRequestHead head = LEXORA_TRY(decodeSchemeRequestHead(request));
    const Bytes body = LEXORA_TRY(requestBody(request, kMaxRequestBodyBytes));
    return decodeSchemeRequestBody(std::move(head), body);
}

}  // namespace lexora::bridge
