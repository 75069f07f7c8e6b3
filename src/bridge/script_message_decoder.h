#pragma once
// Decodes a JSON text posted through the `ipc` script message handler into a
// command request. The object's members, in any order (others are ignored):
//   cmd                      string, required
//   callback, error          unsigned 32-bit integers, required
//   payload                  any JSON value, required
//   options                  object or null
//   options.headers          object of header name to string value
//   options.customProtocolIpcBlocked  boolean (accepted, unused)
//   __VESKA_INVOKE_KEY__     string, required
// A header with an invalid name or value makes the whole message invalid,
// with a message that begins "invalid header `name` `value`".
//
// A text longer than kMaxRequestBodyBytes is refused unread ("message is
// larger than 1048576 bytes"); one nested deeper than kMaxJsonDepth is
// refused where the reader meets the limit ("JSON is nested deeper than 128
// levels"). Otherwise the results and texts are those of reading the whole
// text as a document first and then checking the members in the order
// above, with page input echoed in a text cut to a short prefix.

#include <string_view>

#include "base/result.h"
#include "bridge/bridge_request.h"

namespace lexora::bridge {

// The error's message is the JSON reader's message; the caller prefixes it
// with "JSON error: " for the page's console.
Result<BridgeRequest> decodeScriptMessage(std::string_view text, const Url& pageUrl);

}  // namespace lexora::bridge
