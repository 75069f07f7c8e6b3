#pragma once
// Decodes a request on the `ipc` scheme into a command request.
//
// The checks run in a fixed order and the first that fails gives the text of
// the 500 answer (the error's message):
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

Result<BridgeRequest> decodeSchemeRequest(const SchemeRequest& request);

}  // namespace lexora::bridge
