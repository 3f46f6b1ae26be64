// Pictures of small scenes built in code: what lands on which pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace eng;
using render_test::difference;
using render_test::kHeight;
using render_test::kWidth;
using render_test::pixel;

constexpr float kTol = 3.0f / 255.0f;

// Columns of the middle row whose colour is close to `c`: first, last and count.
struct PixelRun {
    int first = -1, last = -1, count = 0;
    float centre() const { return (first + last) * 0.5f; }
};
PixelRun runInRow(const PixelImage& img, int y, Color c, float tol = 0.1f) {
    PixelRun r;
    for (int x = 0; x < img.width; ++x)
        if (difference(pixel(img, x, y), c) < tol) {
            if (r.first < 0) r.first = x;
            r.last = x;
            ++r.count;
        }
    return r;
}

// Mean column and row of the pixels close to `c`; (-1, -1) when there are none.
Vec2 centroid(const PixelImage& img, Color c, float tol = 0.1f) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (difference(pixel(img, x, y), c) < tol) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? Vec2{static_cast<float>(sx / n), static_cast<float>(sy / n)} : Vec2{-1, -1};
}

using RenderFrame = render_test::GlTest;

// Looking down the road from 2 m up: the top of the picture is the sky, just below the horizon
// the far ground is lost in the fog, and the ground at the bottom shows its own colour.
TEST_F(RenderFrame, SkyFogAndGroundLandOnTheirPixels) {
    const Color sky{0.1f, 0.3f, 0.9f}, fog{0.8f, 0.5f, 0.3f}, ground{0.2f, 0.6f, 0.2f};
    RenderSettings::setSkyColor(sky);
    RenderSettings::setFog(true);
    RenderSettings::setFogColor(fog);
    RenderSettings::setFogStartDistance(5);
    RenderSettings::setFogEndDistance(60);
    Camera* cam = camera({0, 2, 0}, {0, 90, 0});
    cam->clear_flags = CameraClearFlags::Sky;
    cam->far_clip = 500;
    meshObject("ground", primitives::plane(1000, 1000, 1, 1), {0, 0, 0}, material("unlit", ground));

    PixelImage img = frame();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_LT(difference(pixel(img, kWidth / 2, 0), sky), kTol) << "top: sky";
    EXPECT_LT(difference(pixel(img, kWidth / 2, 62), fog), kTol) << "just below the horizon: fog";
    EXPECT_LT(difference(pixel(img, kWidth / 2, 57), fog), 0.05f) << "the horizon band takes the fog colour, no seam";
    EXPECT_LT(difference(pixel(img, kWidth / 2, kHeight - 1), ground), kTol) << "bottom: the ground itself";
}

// The sky is drawn small and stretched over each camera's viewport: a camera looking up sees the
// sky colour to its edges, an inset camera looking down (drawn after it, into a smaller part of
// the same small picture) sees only the horizon colour, to its own edges, and leaves the first
// camera's sky as it was.
TEST_F(RenderFrame, EachCameraStretchesItsOwnSky) {
    const Color sky{0.1f, 0.3f, 0.9f}, horizon{0.9f, 0.6f, 0.2f};
    RenderSettings::setSkyColor(sky);
    RenderSettings::setHorizonColor(horizon);
    Camera* up = camera({0, 0, 0}, {-80, 90, 0});
    up->clear_flags = CameraClearFlags::Sky;
    Camera* down = camera({0, 0, 0}, {80, 90, 0});
    down->clear_flags = CameraClearFlags::Sky;
    down->rect = {0.0f, 0.0f, 0.5f, 0.5f};
    down->depth = 1;
    PixelImage img = frame();
    // Rows run top to bottom: the inset is the bottom-left quarter.
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 2 - 1}})
        EXPECT_LT(difference(pixel(img, x, y), sky), kTol) << "looking up, at " << x << ", " << y;
    for (auto [x, y] : {std::pair{0, kHeight - 1}, {kWidth / 2 - 1, kHeight / 2}, {kWidth / 2 - 1, kHeight - 1}, {0, kHeight / 2}})
        EXPECT_LT(difference(pixel(img, x, y), horizon), kTol) << "the inset looking down, at " << x << ", " << y;
}

// The field of view scales what the camera sees by tan(fov / 2); the picture agrees with the
// camera's own world-to-screen mapping.
TEST_F(RenderFrame, FieldOfViewScalesTheImageAndMatchesWorldToScreen) {
    const Color white{1, 1, 1};
    Camera* cam = camera({0, 0, 0}, {0, 90, 0});
    box({10, 0, 0}, {2, 2, 2}, material("unlit", white));
    PixelRun wide, narrow;
    for (float fov : {60.0f, 30.0f}) {
        cam->field_of_view = fov;
        PixelImage img = frame();
        PixelRun r = runInRow(img, kHeight / 2, white);
        ASSERT_GT(r.count, 0) << "fov " << fov;
        // The near face of the box spans z = +-1 at x = 9.
        float left = cam->worldToScreenPoint({9, 0, 1}).x, right = cam->worldToScreenPoint({9, 0, -1}).x;
        EXPECT_NEAR(r.first, left, 1.0f) << "fov " << fov;
        EXPECT_NEAR(r.last + 1, right, 1.0f) << "fov " << fov;
        (fov == 60.0f ? wide : narrow) = r;
    }
    float expected = std::tan(30.0f * DEG2RAD) / std::tan(15.0f * DEG2RAD);
    EXPECT_NEAR(static_cast<float>(narrow.count) / wide.count, expected, 0.12f);
}

// A viewport on the right half: nothing is drawn on the left, the view is centred on the right.
TEST_F(RenderFrame, ViewportRectConfinesAndRecentresThePicture) {
    const Color white{1, 1, 1}, grey{0.5f, 0.5f, 0.5f};
    Camera* cam = camera({0, 0, 0}, {0, 90, 0}, grey);
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    box({10, 0, 0}, {1, 1, 1}, material("unlit", white));
    PixelImage img = frame();
    EXPECT_LT(difference(pixel(img, 10, 10), Color{0, 0, 0}), kTol) << "outside the viewport: untouched";
    EXPECT_LT(difference(pixel(img, kWidth - 10, 10), grey), kTol) << "inside: the camera's clear colour";
    PixelRun r = runInRow(img, kHeight / 2, white);
    ASSERT_GT(r.count, 0);
    EXPECT_NEAR(r.centre(), kWidth * 0.75f - 0.5f, 1.0f);
    EXPECT_EQ(cam->pixelWidth(), kWidth / 2);
    EXPECT_NEAR(cam->worldToScreenPoint({10, 0, 0}).x, kWidth * 0.75f, 0.5f);
}

// The world is left-handed: looking along +x (Euler (0, 90, 0)), +z is on the left of the
// picture; a positive pitch looks down, so things at eye height move up the picture.
TEST_F(RenderFrame, PlusZAppearsOnTheLeftAndPitchLooksDown) {
    const Color red{1, 0, 0}, blue{0, 0, 1};
    Camera* cam = camera({0, 0, 0}, {0, 90, 0});
    box({10, 0, 3}, {1, 1, 1}, material("unlit", red));
    box({10, 0, -3}, {1, 1, 1}, material("unlit", blue));
    PixelImage img = frame();
    Vec2 r = centroid(img, red), b = centroid(img, blue);
    ASSERT_GE(r.x, 0);
    ASSERT_GE(b.x, 0);
    EXPECT_LT(r.x, kWidth / 2.0f) << "+z on the left";
    EXPECT_GT(b.x, kWidth / 2.0f) << "-z on the right";
    EXPECT_LT(cam->worldToScreenPoint({10, 0, 3}).x, kWidth / 2.0f);

    cam->transform()->setLocalEulerAngles({5, 90, 0});
    img = frame();
    r = centroid(img, red);
    EXPECT_LT(r.y, kHeight / 2.0f - 3) << "pitched down: objects at eye height sit above the centre (rows count from the top)";
}

// Mirrored transforms (one or three negative axes) still show their outward faces, lit the same
// as the unmirrored box; two negative axes are a rotation and must look the same too.
TEST_F(RenderFrame, NegativelyScaledObjectsDrawTheirFacesLitAlike) {
    GameObject* sun = world->createObject("sun");
    sun->transform()->setLocalEulerAngles({30, 90, 0});
    sun->addComponent<Light>()->intensity = 1.0f;
    camera({0, 0, 0}, {0, 90, 0});
    GameObject* b = box({6, 0, 0}, {2, 2, 2}, material("standard", {0.8f, 0.6f, 0.4f}));
    PixelImage ref = frame();
    Color expected = pixel(ref, kWidth / 2, kHeight / 2);
    ASSERT_GT(difference(expected, Color{0, 0, 0}), 0.2f) << "the unmirrored box is drawn and lit";
    for (Vec3 s : {Vec3{-1, 1, 1}, Vec3{1, -1, 1}, Vec3{1, 1, -1}, Vec3{-1, -1, -1}, Vec3{-1, -1, 1}}) {
        b->transform()->setLocalScale(s);
        PixelImage img = frame();
        EXPECT_LT(difference(pixel(img, kWidth / 2, kHeight / 2), expected), 0.02f)
            << "scale (" << s.x << ", " << s.y << ", " << s.z << ")";
    }
}

// The sun's shadow darkens the ground under a box by the shadow strength; without shadows the
// ground is evenly lit.
TEST_F(RenderFrame, SunShadowDarkensTheGroundByItsStrength) {
    GameObject* sunGo = world->createObject("sun");
    sunGo->transform()->setLocalEulerAngles({90, 0, 0});  // straight down
    Light* sun = sunGo->addComponent<Light>();
    sun->intensity = 1.0f;
    Camera* cam = camera({0, 6, 0}, {50, 90, 0});
    meshObject("ground", primitives::plane(60, 60, 1, 1), {0, 0, 0}, material("standard", {0.4f, 0.4f, 0.4f}));  // dark enough not to saturate
    box({6, 1.5f, 0}, {1.5f, 0.2f, 1.5f}, material("unlit", {1, 0, 0}));
    auto green = [&](const PixelImage& img, Vec3 world) {
        Vec3 s = cam->worldToScreenPoint(world);
        return pixel(img, static_cast<int>(s.x), static_cast<int>(kHeight - s.y)).g;
    };
    const Vec3 under{6, 0, 0}, open{6, 0, 3};

    struct Case { LightShadows mode; float strength; float darkeningMin, darkeningMax; };
    float full = 0;
    for (Case c : {Case{LightShadows::Hard, 1.0f, 0.3f, 1.0f}, Case{LightShadows::Hard, 0.5f, 0.0f, 1.0f},
                   Case{LightShadows::None, 1.0f, -0.01f, 0.01f}}) {
        sun->shadows = c.mode;
        sun->shadow_strength = c.strength;
        PixelImage img = frame();
        float darkening = green(img, open) - green(img, under);
        if (c.mode == LightShadows::Hard && c.strength == 1.0f) full = darkening;
        if (c.strength == 0.5f) {
            EXPECT_NEAR(darkening, full * 0.5f, 0.03f) << "half strength, half the darkening";
            continue;
        }
        EXPECT_GE(darkening, c.darkeningMin) << "shadows " << static_cast<int>(c.mode) << " strength " << c.strength;
        EXPECT_LE(darkening, c.darkeningMax) << "shadows " << static_cast<int>(c.mode) << " strength " << c.strength;
    }
}

}  // namespace
