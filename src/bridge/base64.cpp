#include "bridge/base64.h"

#include <array>

namespace lexora::bridge {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
static_assert(sizeof(Alphabet) == 65);

constexpr std::uint8_t NotInAlphabet = 0xff;

constexpr std::array<std::uint8_t, 256> digitValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(NotInAlphabet);
    for (std::uint8_t digit = 0; digit < 64; ++digit)
        values[static_cast<unsigned char>(Alphabet[digit])] = digit;
    return values;
}

constexpr std::array<std::uint8_t, 256> DigitValues = digitValues();

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(base64Length(bytes.size()));
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[at]} << 16) | (std::uint32_t{bytes[at + 1]} << 8) | bytes[at + 2];
        text += Alphabet[group >> 18];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += Alphabet[group & 63];
    }
    const std::size_t left = bytes.size() - at;
    if (left > 0) {
        const std::uint32_t group = (std::uint32_t{bytes[at]} << 16) | (left == 2 ? std::uint32_t{bytes[at + 1]} << 8 : 0);
        text += Alphabet[group >> 18];
        text += Alphabet[(group >> 12) & 63];
        text += left == 2 ? Alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint8_t value = 0;
            if (k < digits) {
                value = DigitValues[static_cast<unsigned char>(text[at + k])];
                if (value == NotInAlphabet)
                    return std::nullopt;
            }
            group = (group << 6) | value;
        }
        bytes.push_back(std::uint8_t(group >> 16));
        if (digits > 2)
            bytes.push_back(std::uint8_t(group >> 8));
        if (digits > 3)
            bytes.push_back(std::uint8_t(group));
        // The bits past the last byte of a padded group are zero in the
        // one encoding of those bytes.
        if ((digits == 2 && (group & 0xffff) != 0) || (digits == 3 && (group & 0xff) != 0))
            return std::nullopt;
    }
    return bytes;
}

}  // namespace lexora::bridge
