// Copies of one mesh drawn in one call, each in its own place, and a steady frame that asks the
// heap for nothing.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace eng;
using render_test::difference;
using render_test::kHeight;
using render_test::pixel;

using RenderBatch = render_test::GlTest;

Color at(const PixelImage& img, const Camera& cam, Vec3 world) {
    Vec3 s = cam.worldToScreenPoint(world);
    return pixel(img, static_cast<int>(s.x), static_cast<int>(kHeight - s.y));
}

// Three copies of one mesh with one material draw in one call, a mirrored copy in a second and
// the same mesh with another material in a third; every copy lands where its transform says.
TEST_F(RenderBatch, CopiesOfOneMeshDrawInOneCallEachInItsPlace) {
    const Color red{1, 0, 0}, blue{0, 0, 1}, black{0, 0, 0};
    Camera* cam = camera({0, 0, 0}, {0, 90, 0});
    MeshPtr cube = primitives::box({1, 1, 1});
    Material* redMat = material("unlit", red);
    Material* blueMat = material("unlit", blue);
    struct Copy { Vec3 position; Vec3 scale; Material* m; Color expected; };
    const Copy copies[] = {
        {{12, 0, 4}, {1, 1, 1}, redMat, red},     {{12, 0, 0}, {1, 2, 1}, redMat, red},
        {{12, 0, -4}, {1, 1, 1}, redMat, red},    {{12, 3, 2}, {-1, 1, 1}, redMat, red},
        {{12, -3, -2}, {1, 1, 1}, blueMat, blue},
    };
    for (const Copy& c : copies) meshObject("copy", cube, c.position, c.m)->transform()->setLocalScale(c.scale);
    PixelImage img = frame();
    for (const Copy& c : copies)
        EXPECT_LT(difference(at(img, *cam, c.position), c.expected), 0.02f) << "copy at " << c.position.y << ", " << c.position.z;
    EXPECT_LT(difference(at(img, *cam, {12, 1.5f, -2}), black), 0.02f) << "nothing between the copies";
    EXPECT_LT(difference(at(img, *cam, {12, 0.8f, 0}), red), 0.02f) << "the tall copy keeps its own scale";
    EXPECT_EQ(renderer->stats().drawCalls, 3);
}

// Copies of one mesh cast their shadows in one call, each under its own box.
TEST_F(RenderBatch, CopiesOfOneMeshEachCastTheirShadow) {
    GameObject* sunGo = world->createObject("sun");
    sunGo->transform()->setLocalEulerAngles({90, 0, 0});  // straight down
    Light* sun = sunGo->addComponent<Light>();
    sun->shadows = LightShadows::Hard;
    Camera* cam = camera({0, 8, 0}, {60, 90, 0});
    meshObject("ground", primitives::plane(60, 60, 1, 1), {0, 0, 0}, material("standard", {0.4f, 0.4f, 0.4f}));
    MeshPtr slab = primitives::box({1.2f, 0.2f, 1.2f});
    Material* red = material("unlit", {1, 0, 0});
    const Vec3 places[] = {{5, 2, -2.5f}, {5, 2, 2.5f}, {7, 2, 0}};
    for (Vec3 p : places) meshObject("slab", slab, p, red);
    PixelImage img = frame();
    const float lit = at(img, *cam, {5, 0, 0}).g;
    ASSERT_GT(lit, 0.2f) << "open ground is lit";
    for (Vec3 p : places) {
        Vec3 ground{p.x - 0.0f, 0, p.z};
        // Just beside the slab's footprint toward the camera, where the slab itself does not
        // cover the ground in the picture.
        ground.x -= 0.45f;
        EXPECT_LT(at(img, *cam, ground).g, lit - 0.1f) << "shadow under the slab at z " << p.z;
    }
    EXPECT_EQ(renderer->stats().shadowCasters, 4);
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 2) << "the ground, and the three slabs in one call";
}

// Only what can shadow the camera's view goes into the map: a box above the view (its shadow
// falls into it) casts, a box beside the view, inside the map's square but with its shadow
// falling beside the view too, does not.
TEST_F(RenderBatch, OnlyCastersThatCanShadowTheViewAreDrawnIntoTheMap) {
    GameObject* sunGo = world->createObject("sun");
    sunGo->transform()->setLocalEulerAngles({90, 0, 0});  // straight down
    sunGo->addComponent<Light>()->shadows = LightShadows::Hard;
    Camera* cam = camera({0, 2, 0}, {10, 90, 0});
    meshObject("ground", primitives::plane(60, 60, 1, 1), {10, 0, 0}, material("standard", {0.4f, 0.4f, 0.4f}));
    Material* red = material("unlit", {1, 0, 0});
    box({10, 0.5f, 0}, {1, 1, 1}, red);  // in view
    box({8, 9, 0}, {1.5f, 0.3f, 1.5f}, red);  // above the view
    box({10, 0.5f, 15}, {1, 1, 1}, red);  // beside it
    PixelImage img = frame();
    EXPECT_EQ(renderer->stats().shadowCasters, 3) << "the ground, the box in view and the one above it";
    const float lit = at(img, *cam, {6, 0, -2}).g;
    EXPECT_LT(at(img, *cam, {8, 0, 0}).g, lit - 0.1f) << "the box above still shadows the ground in view";
}

// The shadow map's size follows the quality level, never above the device's shadow resolution.
TEST_F(RenderBatch, ShadowMapSizeFollowsTheQualityLevel) {
    GameObject* sunGo = world->createObject("sun");
    sunGo->transform()->setLocalEulerAngles({60, 0, 0});
    sunGo->addComponent<Light>()->shadows = LightShadows::Hard;
    camera({0, 2, 0}, {10, 90, 0});
    box({6, 0.5f, 0}, {1, 1, 1}, material("standard"));
    struct Case { int level; int resolution; int expected; };
    for (Case c : {Case{0, 2048, 0}, Case{1, 2048, 256}, Case{2, 2048, 512}, Case{3, 2048, 1024}, Case{5, 2048, 1024},
                   Case{5, 700, 700}, Case{2, 100, 256}}) {
        DisplaySettings d = Device::displaySettings();
        d.qualityLevel = c.level;
        d.shadowResolution = c.resolution;
        Device::setDisplaySettings(d);
        frame();
        EXPECT_EQ(renderer->stats().shadowMapSize, c.expected) << "level " << c.level << ", resolution " << c.resolution;
    }
}

// Once shaders are built and meshes are on the GPU, a frame with shadows, the sky, two cameras,
// shared and mirrored meshes, a blended surface, a renderer without a material (reported once)
// and a mesh changed every frame (uploaded anew) takes nothing from the heap.
TEST_F(RenderBatch, SteadyFrameAllocatesNothing) {
    GameObject* sunGo = world->createObject("sun");
    sunGo->transform()->setLocalEulerAngles({50, 30, 0});
    sunGo->addComponent<Light>()->shadows = LightShadows::Hard;
    Camera* main = camera({0, 3, 0}, {10, 90, 0});
    main->clear_flags = CameraClearFlags::Sky;
    Camera* inset = camera({0, 10, 0}, {60, 90, 0});
    inset->rect = {0.7f, 0.7f, 0.3f, 0.3f};
    inset->depth = 1;
    meshObject("ground", primitives::plane(80, 80, 1, 1), {20, 0, 0}, material("standard", {0.3f, 0.5f, 0.2f}));
    MeshPtr cube = primitives::box({1, 1, 1});
    Material* stone = material("standard", {0.6f, 0.6f, 0.6f});
    for (int i = 0; i < 12; ++i)
        meshObject("cube", cube, {6.0f + i * 2.0f, 0.5f, i % 2 ? 3.0f : -3.0f}, stone)->transform()->setLocalScale({i % 3 ? 1.0f : -1.0f, 1, 1});
    meshObject("glass", primitives::box({2, 2, 0.2f}), {8, 1, 0}, material("transparent", {0.5f, 0.8f, 1, 0.4f}));
    meshObject("bare", cube, {10, 0.5f, 1}, nullptr);
    MeshPtr bent = primitives::plane(4, 4, 8, 8);
    bent->normals.clear();  // worked out on upload
    meshObject("bent", bent, {14, 0.2f, 0}, stone);
    for (int i = 0; i < 3; ++i) world->step(1.0f / 60.0f);

    const std::uint64_t before = testing_support::allocationCount();
    for (int i = 0; i < 10; ++i) {
        for (Vec3& p : bent->positions) p.y = 0.1f * static_cast<float>(i % 3) * p.x;
        bent->markChanged();
        renderer->render(*world);
    }
    EXPECT_EQ(testing_support::allocationCount() - before, 0u);
    EXPECT_GT(renderer->stats().drawCalls, 0);
    EXPECT_GT(renderer->stats().shadowCasters, 0);
}

}  // namespace
