#pragma once
// Decodes a request on the `ipc` scheme into a command request.
//
// The payload travels base64-encoded in the Veska-Payload header field; the
// request's HTTP body is never read (a request that carries one is decoded
// as if it had none), so that no page can make the engine hand one over.
// The checks run in a fixed order and the first that fails gives the text of
// the 500 answer (the error's message). The head (every other header field)
// is decoded first; the payload is decoded only after that, and (by the
// handler) only once the invoke key has passed:
//   Content-Type present but not text or not a media type   "unknown content type"
//   Veska-Invoke-Key missing / not text                      "missing Veska-Invoke-Key header" / ...
//   Origin missing / not text / not an absolute URL          "missing Origin header" / ...
//   Veska-Callback, then Veska-Error: missing / not text / not a decimal u32
//   a media type other than application/octet-stream or application/json
//                                                            "content type <as sent> is not implemented"
//   a payload larger than kMaxRequestBodyBytes (told by the field's length
//   before it is decoded, and by the decoded bytes)          "request body is larger than 1048576 bytes"
//   a Veska-Payload that is not canonical base64             "Veska payload header value must be base64"
//   a JSON payload nested deeper than kMaxJsonDepth, or one that does not
//   parse, whichever the reader meets first                  "JSON is nested deeper than 128 levels" /
//                                                            the JSON reader's message
// (The media type and the JSON checks exclude each other, so their order is
// not observable.) A missing Veska-Payload is an empty payload. Page input
// echoed in a message is cut to a short prefix. A JSON payload is read as
// char data, never through unsigned char.

#include "base/result.h"
#include "bridge/bridge_request.h"
#include "base/web_values.h"

namespace lexora::bridge {

// The command text of a request URL: its path without the leading "/",
// percent-decoded, invalid UTF-8 replaced by U+FFFD.
std::string commandFromRequestUrl(std::string_view url);

// How the body is taken, by the request's media type.
enum class BodyKind { Bytes, Json };

// A request whose header fields have passed: the command request without its
// body (its header list without Veska-Payload), and how its payload is to be
// taken.
struct SchemeRequestHead {
    BridgeRequest request;
    BodyKind bodyKind = BodyKind::Bytes;
};

// The header checks, from Content-Type to the media type; decodes no payload.
Result<SchemeRequestHead> decodeSchemeRequestHead(const SchemeRequest& request);

// The payload checks (size, base64, JSON) of a request whose head has
// passed, from the request's Veska-Payload field.
Result<BridgeRequest> decodeSchemeRequestPayload(SchemeRequestHead head, const SchemeRequest& request);

// Head and payload in one.
Result<BridgeRequest> decodeSchemeRequest(const SchemeRequest& request);

// "Veska payload header value must be base64".
std::string payloadNotBase64Message();

}  // namespace lexora::bridge
