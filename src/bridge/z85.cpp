/*
 * Encodes bytes as Z85 text, refusing lengths that would leave an incomplete group.
 */
#include "bridge/z85.h"

namespace lexora::bridge {
namespace {

constexpr char Alphabet[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
// 85 digits and the terminating null, so every remainder from 0 to 84 has a character.
static_assert(sizeof(Alphabet) == 86);

}  // namespace

Result<std::string> z85Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 4 != 0)
        return makeError("Z85 input length " + std::to_string(bytes.size()) + " is not a multiple of 4");
    std::string text;
    text.reserve(bytes.size() / 4 * 5);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t value = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                              (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
        char group[5];
        // Remainders come lowest digit first, so the group fills from the back and keeps leading
        // zeros: the bytes 0, 0, 0, 86 give "00011".
        for (int k = 4; k >= 0; --k) {
            group[k] = Alphabet[value % 85];
            value /= 85;
        }
        text.append(group, 5);
    }
    return text;
}

}  // namespace lexora::bridge
