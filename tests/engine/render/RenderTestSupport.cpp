/*
 * Runs drawing tests on one headless platform shared by the suite, with a new world for each test.
 * Setup brings the screen, render and display settings to fixed values before the world is made; a
 * test then adds a camera, meshes and materials, steps one frame and compares the pixels read
 * back.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace render_test {

using namespace eng;

void GlTest::SetUpTestSuite() {
    PlatformOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.quiet = true;
    platform = std::make_unique<Platform>(o);
}

void GlTest::TearDownTestSuite() { platform.reset(); }

void GlTest::SetUp() {
    // The skip returns from here, so no world is made; TearDown still runs, and resetting an empty
    // pointer does nothing.
    if (!platform || !platform->canDraw())
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << (platform ? platform->fallbackReason() : std::string("no platform"))
                     << "); drawing tests skipped";
    Screen::setSize(kWidth, kHeight);
    Screen::setRenderScale(1.0f);
    RenderSettings::reset();
    Shader::clearGlobals();
    // Read, changed and written back, so that fields not named here keep their values.
    DisplaySettings d = Device::displaySettings();
    d.shadows = true;
    d.qualityLevel = 5;
    d.shadowDistance = 30.0f;
    d.shadowResolution = 1024;
    Device::setDisplaySettings(d);
    world = std::make_unique<World>();
    renderer = &world->system<Renderer>();
}

void GlTest::TearDown() {
    // The world goes first because its mesh renderers were given raw pointers to these materials.
    world.reset();
    materials.clear();
}

Camera* GlTest::camera(Vec3 position, Vec3 euler, Color clear) {
    GameObject* go = world->createObject("camera");
    go->transform()->setPosition(position);
    go->transform()->setLocalEulerAngles(euler);
    auto* cam = go->addComponent<Camera>();
    cam->clear_flags = CameraClearFlags::SolidColor;
    cam->background_color = clear;
    cam->tagged_main = true;
    return cam;
}

GameObject* GlTest::meshObject(const std::string& name, MeshPtr mesh, Vec3 position, Material* m) {
    GameObject* go = world->createObject(name);
    go->transform()->setPosition(position);
    auto* mr = go->addComponent<MeshRenderer>();
    mr->setMesh(std::move(mesh));
    mr->setSharedMaterial(m);
    return go;
}

// Size shapes the mesh and scale acts on the transform, so the two multiply.
GameObject* GlTest::box(Vec3 position, Vec3 size, Material* m, Vec3 scale) {
    GameObject* go = meshObject("box", primitives::box(size), position, m);
    go->transform()->setLocalScale(scale);
    return go;
}

Material* GlTest::material(const std::string& shader, Color color) {
    // Held by unique_ptr, so pointers handed out earlier stay valid when the vector grows.
    materials.push_back(std::make_unique<Material>(shader, color));
    materials.back()->name = "test_" + shader + "_" + std::to_string(materials.size());
    return materials.back().get();
}

PixelImage GlTest::frame() {
    // The step comes before the read, so the image includes changes made since the last frame.
    world->step(1.0f / 60.0f);
    return renderer->readFrame();
}

Color pixel(const PixelImage& img, int x, int y) { return img.at(x, y).toColor(); }

// The largest gap in one channel, with alpha ignored: (0.2, 0.5, 0.1) against (0.3, 0.1, 0.1)
// gives 0.4.
float difference(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace render_test
