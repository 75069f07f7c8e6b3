#include "bridge/base64.h"

#include <gtest/gtest.h>

#include <string_view>

namespace lexora::bridge {
namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64, EncodesAndDecodesTheReferenceVectors) {
    // RFC 4648, section 10.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        const Bytes bytes = bytesOf(plain);
        EXPECT_EQ(base64Encode(bytes), encoded);
        EXPECT_EQ(base64Length(bytes.size()), encoded.size());
        const auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    Bytes all(256 * 3 + 2);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(255 - i % 256);
    for (std::size_t length : {all.size(), all.size() - 1, all.size() - 2}) {
        const Bytes part(all.begin(), all.begin() + std::ptrdiff_t(length));
        const auto decoded = base64Decode(base64Encode(part));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, part);
    }
    EXPECT_EQ(base64Encode(Bytes{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RefusesAnythingButTheCanonicalEncoding) {
    const std::string_view refused[] = {
        "Zg",       // padding left out
        "Zg=",      // a length that is not a multiple of 4
        "Zg===",    // too much padding
        "====",     // padding only
        "Z===",     // one digit and three paddings
        "Zg==Zm8=", // padding inside
        "Zh==",     // bits set past the last byte
        "Zm9=",     // the same with one padding
        "Zm9v\n",   // a line break
        "Zm 9",     // a space
        "Zm-_",     // the URL-safe alphabet
        "Zm9\xc3",  // a byte outside ASCII
        std::string_view("Zm\0v", 4),
    };
    for (std::string_view text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(base64Decode(text).has_value());
    }
}

}  // namespace
}  // namespace lexora::bridge
