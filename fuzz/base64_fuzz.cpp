// Base64, the form of a request's payload field: any text the page writes
// there, decoded; any bytes, encoded.
//
// Checked: a text that decodes is the one canonical encoding of its bytes
// (encoding them again gives the text); the bytes of any input encode to the
// padded length and decode back to themselves.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "bridge/base64.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lexora::fuzz::check;
    const std::string_view text = lexora::fuzz::asText(data, size);
    if (const auto decoded = lexora::bridge::base64Decode(text)) {
        check(lexora::bridge::base64Encode(*decoded) == text, "a text that is not canonical was decoded", text);
    }
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string encoded = lexora::bridge::base64Encode(bytes);
    check(encoded.size() == lexora::bridge::base64Length(size), "wrong encoded length", encoded);
    const auto back = lexora::bridge::base64Decode(encoded);
    check(back && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()), "round trip differs", encoded);
    return 0;
}
