// Render textures, read-back, screenshots and the render scale.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/Device.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"


namespace {

using namespace eng;
using render_test::difference;
using render_test::kHeight;
using render_test::kWidth;
using render_test::pixel;

constexpr float kTol = 3.0f / 255.0f;

using RenderTarget = render_test::GlTest;

// A camera draws into a texture: its pixels read back as drawn, a Texture2D copy holds the same,
// and a material showing the texture puts that picture on screen through another camera.
TEST_F(RenderTarget, RenderTextureRoundTrip) {
    const Color bg{0.2f, 0.4f, 0.6f}, red{1, 0, 0};
    RenderTexture rt(64, 32);
    Camera* rtCam = camera({0, 0, 0}, {0, 90, 0}, bg);
    rtCam->target_texture = &rt;
    rtCam->depth = -1;
    box({10, 0, 0}, {1, 1, 1}, material("unlit", red));

    // The screen camera looks the other way, at a quad showing the texture.
    camera({0, 0, 0}, {0, 270, 0});
    Material* shown = material("unlit");
    shown->setTexture("_MainTex", &rt);
    GameObject* quad = meshObject("screen", primitives::quad({4, 3}), {-3, 0, 0}, shown);
    quad->transform()->setLocalEulerAngles({0, 270, 0});  // faces the camera looking along -x

    PixelImage frameImg = frame();
    PixelImage img = rt.readPixels();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    EXPECT_LT(difference(pixel(img, 2, 2), bg), kTol) << "background";
    EXPECT_LT(difference(pixel(img, 32, 16), red), kTol) << "the box in the middle";
    EXPECT_GT(rt.drawCount(), 0u);

    Texture2D copy;
    copy.readPixels(rt);
    EXPECT_EQ(copy.width(), 64);
    EXPECT_LT(difference(copy.getPixel(32, 16), red), kTol);

    EXPECT_LT(difference(pixel(frameImg, kWidth / 2, kHeight / 2), red), 0.05f) << "the texture shown on screen";
    EXPECT_LT(difference(pixel(frameImg, kWidth / 2 - 20, kHeight / 2), bg), 0.05f);
}

// A one-shot render of a disabled camera draws into its texture at once, and only then.
TEST_F(RenderTarget, ManualRenderOfADisabledCamera) {
    RenderTexture rt(32, 32);
    Camera* cam = camera({0, 0, 0}, {0, 90, 0}, {0, 1, 0});
    cam->target_texture = &rt;
    cam->setEnabled(false);
    frame();
    EXPECT_EQ(rt.drawCount(), 0u) << "a disabled camera does not draw by itself";
    cam->render();
    EXPECT_EQ(rt.drawCount(), 1u);
    EXPECT_LT(difference(pixel(rt.readPixels(), 5, 5), Color{0, 1, 0}), kTol);
}

// The frame written as a PNG decodes to the same size and pixels.
TEST_F(RenderTarget, ScreenshotIsAValidPngOfTheFrame) {
    camera({0, 0, 0}, {0, 90, 0}, {0.25f, 0.5f, 0.75f});
    box({10, 0, 3}, {1, 1, 1}, material("unlit", {1, 0, 0}));
    PixelImage img = frame();
    auto path = std::filesystem::temp_directory_path() / ("duskrover-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Device::writePng(path.string(), img.width, img.height, img.rgba));
    int w = 0, h = 0;
    std::vector<std::uint8_t> data;
    std::string why;
    bool read = Device::readPng(path.string(), w, h, data, &why);
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << "not a PNG: " << why;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    size_t mismatches = 0;
    for (size_t i = 0; i < img.rgba.size(); ++i) mismatches += data[i] != img.rgba[i];
    EXPECT_EQ(mismatches, 0u);
}

// The render scale draws a smaller frame; screen points stay in window pixels.
TEST_F(RenderTarget, RenderScaleShrinksTheFrameNotTheScreen) {
    Camera* cam = camera({0, 0, 0}, {0, 90, 0}, {1, 1, 1});
    Screen::setRenderScale(0.5f);
    PixelImage img = frame();
    EXPECT_EQ(img.width, kWidth / 2);
    EXPECT_EQ(img.height, kHeight / 2);
    EXPECT_EQ(cam->pixelWidth(), kWidth);
    EXPECT_LT(difference(pixel(img, 3, 3), Color{1, 1, 1}), kTol);

    // Asking for a resolution sets the scale from the display's width.
    Screen::setDisplayResolution(1920, 1080);
    Screen::setResolution(960, 540, true);
    EXPECT_FLOAT_EQ(Screen::renderScale(), 0.5f);
    Screen::setResolution(4000, 3000, true);
    EXPECT_FLOAT_EQ(Screen::renderScale(), 1.0f);
    Screen::setResolution(0, 0, true);
    EXPECT_FLOAT_EQ(Screen::renderScale(), 1.0f) << "a zero size is ignored";
    Screen::setDisplayResolution(kWidth, kHeight);
}

}  // namespace
