/*
 * Checks the UTF-8 codec in both directions. Decoding is compared with a table of good and broken
 * byte strings, encoding by a round trip and by values that have no encoding, and the stepwise
 * overload of decodeUtf8 by walking a buffer to its end.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace eng {
namespace {

constexpr char32_t R = REPLACEMENT_CHARACTER;

struct DecodeCase {
    const char* label;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesWellFormedAndReplacesEachIllFormedSubpart) {
    // The number of R marks is the point. E2 82 is a valid start cut short, so it gives one mark,
    // while 80 can't follow E0, so E0 80 80 gives three.
    const DecodeCase cases[] = {
        {"ascii", "Az09", U"Az09"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"greek icon code points", "\xCE\x98\xCF\xB4", U"\u0398\u03F4"},
        {"stray continuation byte", "a\x80" "b", {U'a', R, U'b'}},
        {"byte that never starts a sequence", "\xFF\xC0", {R, R}},
        {"overlong two-byte slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte form", "\xE0\x80\x80", {R, R, R}},
        {"surrogate half", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"truncated at the end", "x\xE2\x82", {U'x', R}},
        {"truncated before ascii", "\xE2\x82" "A", {R, U'A'}},
        {"lead byte before a tag", "\xF0<b>", {R, U'<', U'b', U'>'}},
        {"embedded zero", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.label;
}

TEST(Utf8, EncodingRoundTripsAndReplacesInvalidValues) {
    const std::u32string text = U"a\u00E9\u0398\u20AC\uFFFD\U0001F600\U0010FFFF";
    EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, DecodingAlwaysAdvances) {
    // Every byte sequence terminates: each step consumes at least one byte.
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    std::size_t pos = 0, steps = 0;
    while (pos < bytes.size()) {
        const std::size_t before = pos;
        // This overload moves pos itself; the loop ends only because of that.
        decodeUtf8(bytes, pos);
        ASSERT_GT(pos, before);
        ++steps;
    }
    EXPECT_LE(steps, bytes.size());
}

}  // namespace
}  // namespace eng
