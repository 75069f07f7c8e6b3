// ASCII letter case: A to Z and a to z alone change case; digits, signs,
// control bytes and UTF-8 stay as they are.

#include "base/ascii.h"

#include <string>

#include <gtest/gtest.h>

namespace lexora {
namespace {

TEST(Ascii, LowerCasesOnlyTheAsciiLetters) {
    struct Case {
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        {"", ""},
        {"Application/JSON", "application/json"},
        {"AZaz@[`{09", "azaz@[`{09"},
        // "Ä" and "İ" in UTF-8, a Latin-1 byte, NUL and DEL are not letters here.
        {"\xC3\x84\xC4\xB0X", "\xC3\x84\xC4\xB0x"},
        {std::string("\xC4\0Q\x7F", 4), std::string("\xC4\0q\x7F", 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toAsciiLower(c.text), c.lower) << c.text;
    static_assert(toAsciiLower('Q') == 'q' && toAsciiLower('q') == 'q' && toAsciiLower('[') == '[');
}

TEST(Ascii, ComparesAndMatchesPrefixesInEitherCase) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
        bool prefix;  // a begins with b
    };
    const Case cases[] = {
        {"Content-Type", "content-type", true, true},
        {"CONTENT-TYPE", "Content-Type", true, true},
        {"Content-Type", "Content-Typ", false, true},
        {"Content-Typ", "Content-Type", false, false},
        {"<!DOCTYPE html>", "<!doctype html", false, true},
        {"inline", "INLINE", true, true},
        {"inlinf", "inline", false, false},
        // Only ASCII letters fold: "@" and "`" are not "A"'s and "a"'s
        // neighbours in another case, nor is a UTF-8 letter.
        {"@", "`", false, false},
        {"\xC3\xA4", "\xC3\x84", false, false},
        {"", "", true, true},
        {"x", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalsIgnoringAsciiCase(c.b, c.a), c.equal);
        EXPECT_EQ(startsWithIgnoringAsciiCase(c.a, c.b), c.prefix);
    }
}

}  // namespace
}  // namespace lexora
