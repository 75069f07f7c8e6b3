#pragma once
// Decodes a request on the `ipc` scheme into a command request.
//
// The checks run in a fixed order and the first that fails gives the text of
// the 500 answer (the error's message). The head (the header fields) is
// decoded first and needs no body; the body is read and decoded only after
// that, and (by the handler) only once the invoke key has passed, so that a
// request with a wrong key never has its body read:
//   Content-Type present but not text or not a media type   "unknown content type"
//   Veska-Invoke-Key missing / not text                      "missing Veska-Invoke-Key header" / ...
//   Origin missing / not text / not an absolute URL          "missing Origin header" / ...
//   Veska-Callback, then Veska-Error: missing / not text / not a decimal u32
//   a media type other than application/octet-stream or application/json
//                                                            "content type <as sent> is not implemented"
//   a body larger than kMaxRequestBodyBytes                  "request body is larger than 1048576 bytes"
//   a JSON body nested deeper than kMaxJsonDepth, or one that does not
//   parse, whichever the reader meets first                  "JSON is nested deeper than 128 levels" /
//                                                            the JSON reader's message
// (The media type and the JSON checks exclude each other, so their order is
// not observable.) Page input echoed in a message is cut to a short prefix.
// A JSON body is read as char data, never through unsigned char.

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
// body, and how its body is to be taken.
struct SchemeRequestHead {
    BridgeRequest request;
    BodyKind bodyKind = BodyKind::Bytes;
};

// The header checks, from Content-Type to the media type; reads no body.
Result<SchemeRequestHead> decodeSchemeRequestHead(const SchemeRequest& request);

// The body checks (size, JSON) of a request whose head has passed; body is
// what the backend read (at most one byte past the limit).
Result<BridgeRequest> decodeSchemeRequestBody(SchemeRequestHead head, const Bytes& body);

// Head and body in one, the body read through requestBody.
Result<BridgeRequest> decodeSchemeRequest(const SchemeRequest& request);

}  // namespace lexora::bridge
