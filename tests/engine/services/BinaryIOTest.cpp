// The save package's binary serialiser (suite names start with "SaveFile" to run with the save tests).
#include "engine/services/BinaryIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::BinaryReader;
using eng::BinaryWriter;
using Bytes = std::vector<std::uint8_t>;

TEST(SaveFileBinary, LittleEndianLayout) {
    BinaryWriter w;
    // In two's complement -2 is 0xFFFFFFFE, so lowest byte first gives FE FF FF FF. A text is a
    // four-byte length and then its characters, with no terminator; an optional text puts one flag
    // byte before that.
    w.u8(0xAB).i32(-2).u32(0x01020304).f32(1.0f).f64(-2.0).str("hi").optionalStr(std::nullopt).optionalStr("").boolean(true);
    const Bytes expected = {
        0xAB,                                            // u8
        0xFE, 0xFF, 0xFF, 0xFF,                          // i32 -2
        0x04, 0x03, 0x02, 0x01,                          // u32
        0x00, 0x00, 0x80, 0x3F,                          // f32 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // f64 -2.0
        0x02, 0x00, 0x00, 0x00, 'h', 'i',                // text
        0x00,                                            // no text
        0x01, 0x00, 0x00, 0x00, 0x00,                    // empty text
        0x01,                                            // true
    };
    EXPECT_EQ(w.bytes(), expected);
}

TEST(SaveFileBinary, RoundTrip) {
    BinaryWriter w;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    w.u8(7).i32(INT32_MIN).i32(INT32_MAX).u32(UINT32_MAX).u64(0x0102030405060708ull).f32(-0.0f).f32(nan)
        .f32(std::numeric_limits<float>::infinity()).f64(3.141592653589793).str("").str(std::string("a\0b", 3))
        .optionalStr(std::string("null")).optionalStr(std::nullopt).blob(Bytes{1, 2, 3});
    BinaryReader r(w.bytes());
    std::uint8_t u8 = 0;
    std::int32_t a = 0, b = 0;
    std::uint32_t c = 0;
    std::uint64_t d = 0;
    // Several targets start with a value other than the expected one (f1, s1, o2), so a read that
    // reports success without storing anything is caught.
    float f1 = 1, f2 = 0, f3 = 0;
    double f4 = 0;
    std::string s1 = "x", s2;
    std::optional<std::string> o1, o2 = "set";
    Bytes blob;
    // The format holds no type tags, so the reads must follow the order of the writes exactly.
    ASSERT_TRUE(r.u8(u8) && r.i32(a) && r.i32(b) && r.u32(c) && r.u64(d) && r.f32(f1) && r.f32(f2) && r.f32(f3) &&
                r.f64(f4) && r.str(s1) && r.str(s2) && r.optionalStr(o1) && r.optionalStr(o2) && r.blob(blob));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(u8, 7);
    EXPECT_EQ(a, INT32_MIN);
    EXPECT_EQ(b, INT32_MAX);
    EXPECT_EQ(c, UINT32_MAX);
    EXPECT_EQ(d, 0x0102030405060708ull);
    // Negative zero compares equal to 0.0f, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(f1) && f1 == 0.0f);
    EXPECT_TRUE(std::isnan(f2));
    EXPECT_TRUE(std::isinf(f3));
    EXPECT_EQ(f4, 3.141592653589793);
    EXPECT_EQ(s1, "");
    EXPECT_EQ(s2, std::string("a\0b", 3));
    EXPECT_EQ(o1, std::optional<std::string>("null"));
    EXPECT_EQ(o2, std::nullopt);
    EXPECT_EQ(blob, (Bytes{1, 2, 3}));
}

TEST(SaveFileBinary, TruncationFailsCleanlyAtEveryLength) {
    BinaryWriter w;
    w.u32(2).str("coins").i32(120).f32(0.5f).optionalStr("abc").str("gdpr").i32(1).f32(0).optionalStr(std::nullopt);
    const Bytes full = w.bytes();
    // The full data is 46 bytes: 4 for the count, 25 for the "coins" record and 17 for "gdpr". At
    // n = 45 only the last flag byte is missing, and that must fail too.
    for (size_t n = 0; n < full.size(); ++n) {
        BinaryReader r(std::span(full.data(), n));
        std::uint32_t count = 0;
        bool ok = r.u32(count);
        for (std::uint32_t k = 0; ok && k < count; ++k) {
            std::string name;
            std::int32_t i;
            float f;
            std::optional<std::string> s;
            ok = r.str(name) && r.i32(i) && r.f32(f) && r.optionalStr(s);
        }
        EXPECT_FALSE(ok) << n;
        EXPECT_FALSE(r.ok()) << n;
        // After a failure nothing counts as left, even if unread bytes remained.
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(SaveFileBinary, HugeLengthPrefixFailsWithoutAllocating) {
    // The prefix claims 4294967295 bytes and two follow, so the length has to be checked against
    // what remains before the target is resized.
    const Bytes data = {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'};
    BinaryReader r(data);
    std::string s = "unchanged";
    EXPECT_FALSE(r.str(s));
    EXPECT_EQ(s, "unchanged");
    // The failure sticks.
    std::uint8_t b = 9;
    EXPECT_FALSE(r.u8(b));
    EXPECT_EQ(b, 9);
    // A failed reader stays failed, so the blob case needs a new one on the same bytes.
    BinaryReader r2(data);
    Bytes blob = {5};
    EXPECT_FALSE(r2.blob(blob));
    EXPECT_EQ(blob, Bytes{5});
}

TEST(SaveFileBinary, BadFlagsFail) {
    // The flag byte here is 2, which must be refused rather than taken as true or as "text
    // present".
    const Bytes data = {2, 1};
    BinaryReader r(data);
    bool v = false;
    EXPECT_FALSE(r.boolean(v));
    BinaryReader r2(data);
    std::optional<std::string> o;
    EXPECT_FALSE(r2.optionalStr(o));
}
