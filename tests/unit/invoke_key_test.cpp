/*
 * Checks the Z85 encoder first and then the invoke keys written in the same alphabet. Encoder
 * results are compared with fixed strings, and a larger input goes through the local decoder and
 * back. The key tests use the default entropy source for length, alphabet and freshness. They then
 * pass their own callback in its place, once to make the key predictable and once to make it fail.
 */
#include "bridge/invoke_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string_view>

#include "bridge/z85.h"

namespace lexora::bridge {
namespace {

constexpr std::string_view Z85Alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// Decodes Z85 so that encoding can be checked by a round trip.
std::vector<std::uint8_t> z85Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // Takes five characters per step and indexes them unchecked, so the length must be a multiple
    // of 5.
    for (std::size_t i = 0; i < text.size(); i += 5) {
        // Five base-85 digits reach 85^5 - 1 = 4437053124, which is more than 32 bits hold, hence
        // the 64-bit value.
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < 5; ++k)
            value = value * 85 + Z85Alphabet.find(text[i + k]);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
    return bytes;
}

TEST(Z85, EncodesTheReferenceVector) {
    // The test vector of the Z85 reference: 8 bytes to "HelloWorld".
    const std::array<std::uint8_t, 8> hello{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    auto encoded = z85Encode(hello);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.value(), "HelloWorld");
}

TEST(Z85, EdgeValuesAndRoundTrip) {
    // The lowest and highest 32-bit words: zero gives five "0" digits, and 0xFFFFFFFF splits into
    // the digits 82, 23, 54, 12, 0, written "%nSc0".
    const std::array<std::uint8_t, 8> edges{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    auto encoded = z85Encode(edges);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.value(), "00000%nSc0");
    // Each byte value occurs once, in falling order. The 256 bytes are 64 words of five
    // characters, hence 320.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    auto text = z85Encode(all);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value().size(), 320u);
    EXPECT_EQ(z85Decode(text.value()), all);
}

TEST(Z85, RefusesLengthsThatAreNotMultiplesOfFour) {
    const std::array<std::uint8_t, 7> bytes{};
    for (std::size_t length : {1u, 2u, 3u, 5u, 7u}) {
        auto encoded = z85Encode(std::span(bytes.data(), length));
        ASSERT_FALSE(encoded.ok()) << length;
        EXPECT_NE(encoded.error().message.find("multiple of 4"), std::string::npos);
    }
    // Zero is a multiple of 4, so empty input succeeds.
    EXPECT_TRUE(z85Encode(std::span(bytes.data(), 0)).ok());
}

TEST(InvokeKey, IsTwentyZ85CharactersAndFreshEachTime) {
    // A set drops duplicates, so one repeated key would leave fewer than 20 entries.
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        auto key = makeInvokeKey();
        ASSERT_TRUE(key.ok());
        EXPECT_EQ(key.value().size(), InvokeKeyLength);
        EXPECT_TRUE(std::all_of(key.value().begin(), key.value().end(),
                                [](char c) { return Z85Alphabet.find(c) != std::string_view::npos; }));
        keys.insert(key.value());
    }
    EXPECT_EQ(keys.size(), 20u);
}

TEST(InvokeKey, EncodesTheEntropySourcesBytes) {
    // The callback fills whatever length it is asked for by repeating four bytes that encode to
    // "Hello". Four repeats in the key show that 16 bytes of entropy become the 20 characters, in
    // order.
    auto key = makeInvokeKey([](void* buffer, std::size_t length) -> Result<void> {
        const std::uint8_t pattern[] = {0x86, 0x4F, 0xD2, 0x6F};
        for (std::size_t i = 0; i < length; ++i)
            static_cast<std::uint8_t*>(buffer)[i] = pattern[i % 4];
        return success();
    });
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(key.value(), "HelloHelloHelloHello");
}

TEST(InvokeKey, PassesEntropyFailureUp) {
    // The source's error must arrive with its message unchanged, and no key may be made from the
    // unfilled buffer.
    auto key = makeInvokeKey([](void*, std::size_t) -> Result<void> { return makeError("entropy gone"); });
    ASSERT_FALSE(key.ok());
    EXPECT_EQ(key.error().message, "entropy gone");
}

}  // namespace
}  // namespace lexora::bridge
