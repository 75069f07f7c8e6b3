#pragma once
// The reply of the message way: a script the page evaluates,
//   window.__VESKA_INTERNALS__.runCallback(<id>, <argument>)
// with the success callback id for a success and the error callback id for
// an error. The argument is the reply's JSON text (bytes as an array of
// numbers); a JSON object or array longer than 10240 bytes is handed over as
// JSON.parse('...') because the page parses that faster than a literal.

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/bridge_reply.h"

namespace lexora::bridge {

inline constexpr std::size_t kLargeReplyThreshold = 10240;
inline constexpr std::size_t kMaxJsonParseArgument = 1073741821;

// The argument text for a JSON text: itself, or the JSON.parse form when it
// is longer than `threshold` bytes and starts with "{" or "[", unless the
// escaped text would be longer than `maxEscaped` bytes.
std::string callbackArgument(std::string json, std::size_t threshold = kLargeReplyThreshold,
                             std::size_t maxEscaped = kMaxJsonParseArgument);

std::string runCallbackScript(const BridgeReply& reply, std::uint32_t callback, std::uint32_t error);

// "console.error(" + the text as a JSON string + ")".
std::string consoleErrorScript(std::string_view text);

}  // namespace lexora::bridge
