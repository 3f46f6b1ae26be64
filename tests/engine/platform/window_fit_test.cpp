#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

using eng::fitWindowSize;

// A window that fits opens at the size asked for; one that does not shrinks, keeping its shape,
// to the tighter of the screen's two limits.
TEST(WindowFit, AWindowLargerThanTheScreenShrinksToItKeepingItsShape) {
    struct Case {
        int w, h, maxW, maxH, wantW, wantH;
    } cases[] = {
        {1280, 720, 1920, 1080, 1280, 720},  // fits
        {1280, 720, 1280, 720, 1280, 720},   // fits exactly
        {1280, 720, 972, 729, 972, 546},     // a 4:3 screen: the width limits
        {1280, 720, 2560, 600, 1066, 600},   // a short screen: the height limits
        {800, 600, 640, 480, 640, 480},      // same shape as the screen
        {1280, 720, 0, 0, 1280, 720},        // no bounds known: as asked
    };
    for (const Case& c : cases) {
        const eng::WindowSize s = fitWindowSize(c.w, c.h, c.maxW, c.maxH);
        EXPECT_EQ(s.width, c.wantW) << c.maxW << "x" << c.maxH;
        EXPECT_EQ(s.height, c.wantH) << c.maxW << "x" << c.maxH;
        EXPECT_LE(s.width, c.maxW > 0 ? c.maxW : s.width);
        EXPECT_LE(s.height, c.maxH > 0 ? c.maxH : s.height);
    }
}
