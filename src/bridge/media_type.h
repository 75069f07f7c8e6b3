#pragma once
// Media types (RFC 9110 section 8.3.1):
//   media-type = type "/" subtype *( OWS ";" OWS [ parameter ] )
//   parameter  = token "=" ( token / quoted-string )
// Whitespace around the whole value is ignored.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexora::bridge {

struct MediaType {
    std::string type;     // lower case
    std::string subtype;  // lower case
    std::vector<std::pair<std::string, std::string>> parameters;  // names lower case, values unquoted

    // Same type and subtype (letter case ignored) and no parameters.
    bool isExactly(std::string_view type, std::string_view subtype) const;
};

// The parsed media type, or nothing when the text is not one.
std::optional<MediaType> parseMediaType(std::string_view text);

}  // namespace lexora::bridge
