// Z85 encoder: any byte string. Lengths that are not a multiple of 4 fail
// with a message; the others encode to 5 alphabet characters per 4 bytes and
// decode back to the input.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "bridge/z85.h"
#include "fuzz_input.h"

namespace {

// Feeds arbitrary bytes to z85Encode and checks the answer with a decoder kept separate from the
// code under test. The fuzzer entry sorts inputs by length: bad lengths must give an error, good
// ones must pass the size, alphabet and round-trip checks in that order. Empty input counts as a
// good length and must encode to empty text.
constexpr std::string_view Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

std::vector<std::uint8_t> decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 5 <= text.size(); i += 5) {
        // 64 bits, because five base-85 digits reach 85^5 - 1 = 4437053124, above the 32-bit
        // maximum of 4294967295.
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < 5; ++k)
            value = value * 85 + Alphabet.find(text[i + k]);
        lexora::fuzz::check(value <= 0xFFFFFFFFu, "Z85 group above 32 bits", text.substr(i, 5));
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lexora::fuzz::check;
    const std::span<const std::uint8_t> bytes(data, size);
    auto encoded = lexora::bridge::z85Encode(bytes);
    if (size % 4 != 0) {
        check(!encoded.ok(), "a length that is not a multiple of 4 was encoded");
        check(encoded.error().message.find("multiple of 4") != std::string::npos, "unexpected error message",
              encoded.error().message);
        return 0;
    }
    check(encoded.ok(), "a multiple of 4 bytes was refused");
    const std::string& text = encoded.value();
    check(text.size() == size / 4 * 5, "wrong encoded length", text);
    // Must run before decode, where find would return npos for a foreign character and spoil the
    // group's value.
    for (char c : text)
        check(Alphabet.find(c) != std::string_view::npos, "character outside the alphabet", text);
    check(decode(text) == std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "round trip differs", text);
    return 0;
}
