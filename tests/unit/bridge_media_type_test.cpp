/*
 * Runs tables of header text through the media type parser and the HTTP header helpers, and
 * compares each result with the expected parts, number or refusal. Both tables are walked by a
 * loop that traces the input text, so a failure names its row. The header list at the end is
 * searched first and then changed, so those steps depend on their order.
 */
#include "bridge/media_type.h"

#include <gtest/gtest.h>

#include "bridge/http_header.h"

namespace lexora::bridge {
namespace {

TEST(MediaType, ParsesAfterTheHttpRules) {
    struct Case {
        const char* text;
        bool valid;
        const char* type;
        const char* subtype;
        std::size_t parameters;
    };
    // In rows marked false the last three fields are not compared. A lone trailing semicolon adds
    // no parameter, but a parameter without a value refuses the whole text.
    const Case cases[] = {
        {"application/json", true, "application", "json", 0},
        {"Text/HTML", true, "text", "html", 0},
        {"application/json; charset=utf-8", true, "application", "json", 1},
        {"text/plain;charset=\"utf-8\";format=flowed", true, "text", "plain", 2},
        {"text/plain; q=\"a\\\"b\"", true, "text", "plain", 1},
        {"text/plain;", true, "text", "plain", 0},
        {"", false, "", "", 0},
        {"application", false, "", "", 0},
        {"application/", false, "", "", 0},
        {"/json", false, "", "", 0},
        {"a b/c", false, "", "", 0},
        {"text/plain; charset", false, "", "", 0},
        {"text/plain; charset=", false, "", "", 0},
        {"text/plain; charset=\"open", false, "", "", 0},
        {"text/plain extra", false, "", "", 0},
        {"text/plain, text/html", false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto media = parseMediaType(c.text);
        ASSERT_EQ(media.has_value(), c.valid);
        if (media) {
            EXPECT_EQ(media->type, c.type);
            EXPECT_EQ(media->subtype, c.subtype);
            EXPECT_EQ(media->parameters.size(), c.parameters);
        }
    }
    EXPECT_TRUE(parseMediaType("application/json")->isExactly("application", "json"));
    EXPECT_FALSE(parseMediaType("application/json;a=b")->isExactly("application", "json"));
}

TEST(HttpHeader, ValidatesNamesValuesAndNumbers) {
    EXPECT_TRUE(isValidHeaderName("Veska-Channel-Id"));
    EXPECT_FALSE(isValidHeaderName("bad name"));
    EXPECT_FALSE(isValidHeaderName(""));
    EXPECT_FALSE(isValidHeaderName("a:b"));
    // The last two bytes are one non-ASCII character in UTF-8: allowed in a header value, refused
    // by the visible ASCII check below.
    EXPECT_TRUE(isValidHeaderValue("a b\tc\xc3\xa9"));
    EXPECT_FALSE(isValidHeaderValue("a\nb"));
    EXPECT_FALSE(isValidHeaderValue("a\x7f"));
    EXPECT_TRUE(isVisibleAsciiValue("a b\t~"));
    EXPECT_FALSE(isVisibleAsciiValue("\xc3\xa9"));
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // 4294967295 is the largest 32-bit value, so one more must give no value instead of wrapping
    // to 0.
    const Case numbers[] = {{"0", 0u},          {"007", 7u},          {"4294967295", 4294967295u},
                            {"4294967296", {}}, {"99999999999999", {}}, {"+7", {}},
                            {"", {}},           {" 7", {}},           {"7a", {}}};
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDecimalU32(c.text), c.value);
    }
    lexora::HeaderList headers = {{"content-type", "a"}, {"X", "1"}};
    EXPECT_EQ(*findHeader(headers, "Content-Type"), "a");
    // Names match in any case, so the old entry goes and the new one lands last, in the caller's
    // spelling.
    setHeader(headers, "CONTENT-TYPE", "b");
    EXPECT_EQ(headers, (lexora::HeaderList{{"X", "1"}, {"CONTENT-TYPE", "b"}}));
}

}  // namespace
}  // namespace lexora::bridge
