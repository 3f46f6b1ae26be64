/*
 * Encodes small generated RGBA images through Device, decodes them again and compares bytes, so no
 * reference picture is needed. The same round trip serves the in-memory, flipped and on-disk
 * cases. Bad sizes must yield an empty result, or no file at all.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "tests/engine/device/TempDir.h"

using eng::Device;

namespace {

// Four bytes a pixel, rows from the top with no padding. Pixels differ along both axes, so swapped
// rows or columns show up, and alpha falls with x (255, 254, ...), so a lost alpha channel does
// too.
std::vector<std::uint8_t> gradient(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 40);
            p[1] = static_cast<std::uint8_t>(y * 60);
            p[2] = static_cast<std::uint8_t>(x + y);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return px;
}

// The result of decodePng is not looked at: a failure has to show in the bytes or sizes the caller
// compares.
std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& png, int& w, int& h) {
    std::vector<std::uint8_t> out;
    Device::decodePng(png, w, h, out);
    return out;
}

}  // namespace

TEST(DevicePng, EncodesRgbaLosslessly) {
    const auto px = gradient(5, 3);
    auto png = Device::encodePng(5, 3, px);
    ASSERT_GT(png.size(), 8u);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    int w = 0, h = 0;
    EXPECT_EQ(decode(png, w, h), px);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
}

TEST(DevicePng, FlipsVertically) {
    const auto px = gradient(4, 3);
    int w = 0, h = 0;
    auto back = decode(Device::encodePng(4, 3, px, true), w, h);
    ASSERT_EQ(back.size(), px.size());
    // A row is 4 pixels * 4 bytes = 16, so output row 0 must equal source bytes 32 to 47, the last
    // row.
    for (int y = 0; y < 3; ++y)
        EXPECT_TRUE(std::equal(px.begin() + (2 - y) * 16, px.begin() + (3 - y) * 16, back.begin() + y * 16)) << y;
}

TEST(DevicePng, RefusesBadArguments) {
    const auto px = gradient(4, 4);
    EXPECT_TRUE(Device::encodePng(0, 4, px).empty());
    EXPECT_TRUE(Device::encodePng(4, -1, px).empty());
    EXPECT_TRUE(Device::encodePng(4, 3, px).empty());  // size mismatch
    EXPECT_TRUE(Device::encodePng(1 << 30, 1 << 30, px).empty());
}

TEST(DevicePng, WritesAFile) {
    test::TempDir tmp;
    const auto px = gradient(8, 8);
    ASSERT_TRUE(Device::writePng(tmp.file("shots/Duskrover3.png"), 8, 8, px));
    auto file = Device::readFile(tmp.file("shots/Duskrover3.png"));
    ASSERT_TRUE(file);
    int w = 0, h = 0;
    EXPECT_EQ(decode(*file, w, h), px);
    EXPECT_FALSE(Device::writePng(tmp.file("bad.png"), 8, 7, px));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("bad.png")));
}
