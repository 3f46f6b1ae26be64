// Drawing on the machine's GL (Mesa llvmpipe in CI) at 1280 x 720: one frame of a road-like scene
// built in code (ten 10 m road strips, about a hundred decor boxes, the sky with clouds and
// mountains, fog and the sun's shadows), and one frame of the game's own ride (the game scene
// with the developer fly-through camera). The target is 16 ms or less; these report, they assert
// nothing.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <ctime>
#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/world/dev_fly_camera.h"

namespace {

using namespace eng;

// Processor time of the whole process (every thread, the GL driver's included), in seconds: on a
// software rasteriser this is the drawing's work, and it varies less than the wall clock when
// other jobs load the machine.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct RoadScene {
    World world;
    std::vector<std::unique_ptr<Material>> mats;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    Light* sun = nullptr;

    Material* mat(const char* shader, Color c) {
        mats.push_back(std::make_unique<Material>(shader, c));
        return mats.back().get();
    }
    GameObject* add(MeshPtr mesh, Vec3 pos, Material* m) {
        GameObject* go = world.createObject("o");
        go->transform()->setPosition(pos);
        auto* mr = go->addComponent<MeshRenderer>();
        mr->setMesh(std::move(mesh));
        mr->setSharedMaterial(m);
        return go;
    }

    RoadScene() {
        renderer = &world.system<Renderer>();
        RenderSettings::reset();
        RenderSettings::setFog(true);
        RenderSettings::setFogColor({0.93f, 0.8f, 0.66f, 1});
        RenderSettings::setFogStartDistance(40);
        RenderSettings::setFogEndDistance(190);
        Material* sky = mat("sky", Color::white());
        sky->setColor("_ColorCloud", {1, 0.97f, 0.93f, 0.85f});
        sky->setColor("_ColorMountains", {0.42f, 0.45f, 0.58f, 1});
        RenderSettings::setSkybox(sky);

        GameObject* sun = world.createObject("sun");
        sun->transform()->setLocalEulerAngles({42, 60, 0});
        this->sun = sun->addComponent<Light>();
        this->sun->shadows = LightShadows::Hard;
        this->sun->intensity = 0.85f;

        GameObject* cam = world.createObject("camera");
        cam->transform()->setPosition({-9, 4, 0});
        cam->transform()->setLocalEulerAngles({12, 90, 0});
        camera = cam->addComponent<Camera>();
        camera->field_of_view = 55;
        camera->far_clip = 600;

        add(primitives::plane(600, 600, 1, 1), {60, -0.03f, 0}, mat("standard", {0.37f, 0.6f, 0.24f, 1}));
        StripShape road;
        road.length = 10;
        road.segments = 10;
        road.bands = {{0.6f, {0.43f, 0.42f, 0.37f, 1}, 1}, {0.2f, Color::white(), 1}, {6.0f, {0.23f, 0.23f, 0.25f, 1}, 2},
                      {0.2f, Color::white(), 1}, {0.6f, {0.43f, 0.42f, 0.37f, 1}, 1}};
        MeshPtr strip = primitives::strip(road);
        Material* roadMat = mat("standard", Color::white());
        for (int i = 0; i < 10; ++i) add(strip, {-5.0f + 10.0f * i, 0, 0}, roadMat);
        Material* boxes[3] = {mat("standard", {0.85f, 0.3f, 0.2f, 1}), mat("standard", {0.9f, 0.9f, 0.85f, 1}),
                              mat("standard", {0.25f, 0.4f, 0.8f, 1})};
        MeshPtr box = primitives::box();
        for (int i = 0; i < 100; ++i) {
            float x = -5.0f + (i / 2) * 2.2f;
            float z = (i % 2 ? 1.0f : -1.0f) * (7.0f + (i * 37 % 9));
            float h = 1.0f + (i * 53 % 7) * 0.6f;
            GameObject* go = add(box, {x, h * 0.5f, z}, boxes[i % 3]);
            go->transform()->setLocalScale({1.5f + (i % 3), h, 1.5f});
        }
    }
};

void roadFrame(benchmark::State& state, int width, int height) {
    PlatformOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.quiet = true;
    Platform platform(o);
    if (!platform.canDraw()) {
        state.SkipWithError("no GL context on this machine");
        return;
    }
    DisplaySettings d = Device::displaySettings();
    d.qualityLevel = 5;
    d.shadows = true;
    d.shadowDistance = 30;
    Device::setDisplaySettings(d);
    RoadScene scene;
    // 0: everything; 1: without shadows; 2: without the sky (a plain clear); 3: neither.
    const int variant = static_cast<int>(state.range(0));
    if (variant & 1) scene.sun->shadows = LightShadows::None;
    if (variant & 2) scene.camera->clear_flags = CameraClearFlags::SolidColor;
    scene.renderer->setFinishFrames(true);
    scene.world.step(1.0f / 60.0f);  // shaders built, meshes uploaded
    double draw = 0;
    const double cpu0 = processSeconds();
    for (auto _ : state) {
        scene.world.step(1.0f / 60.0f);
        draw += scene.renderer->lastRenderSeconds();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = benchmark::Counter(draw * 1e3 / n);
    state.counters["all_threads_cpu_ms"] = benchmark::Counter((processSeconds() - cpu0) * 1e3 / n);
    state.counters["draw_calls"] = scene.renderer->stats().drawCalls;
    state.counters["shadow_casters"] = scene.renderer->stats().shadowCasters;
    state.counters["shadow_draw_calls"] = scene.renderer->stats().shadowDrawCalls;
    state.counters["shadow_map"] = scene.renderer->stats().shadowMapSize;
}
void BM_RoadFrame720p(benchmark::State& state) { roadFrame(state, 1280, 720); }
BENCHMARK(BM_RoadFrame720p)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same at 64 x 36, where hardly any pixel is drawn: what a frame costs whatever its size
// (the shadow map, the calls and their state).
void BM_RoadFrame64x36(benchmark::State& state) { roadFrame(state, 64, 36); }
BENCHMARK(BM_RoadFrame64x36)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A drawn frame of the game's ride: the game scene from the content folder, the fly-through
// camera at 30 units a second, at the device's default display settings and the player's
// settings of a first start (argument 0: high detail off, as a new player has it; 1: on; 2: off, and
// shadows switched off as on the settings screen: what the sun's shadows cost of a ride frame). Two seconds of ride
// come first (the road built ahead, shaders and meshes on the GPU); each iteration is then one
// whole frame (logic and drawing, waiting for the GPU), the road moving on as it would.
void BM_RideFrame720p(benchmark::State& state) {
    PlatformOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    o.quiet = true;
    Platform platform(o);
    if (!platform.canDraw()) {
        state.SkipWithError("no GL context on this machine");
        return;
    }
    Log::setMinimumLevel(LogLevel::Error);
    Device::setDisplaySettings(DisplaySettings{});
    Content content(Content::defaultRoot());
    Diagnostics diag;
    World world;
    world.setContent(&content);
    world.system<Renderer>();
    world.beginLoad();
    if (!content.load(diag) || !content.buildScene("game", world, diag)) {
        state.SkipWithError("the game's content does not load");
        return;
    }
    world.endLoad();
    if (state.range(0) == 1)
        if (_game_sets* sets = G::get(&G::SETS)) sets->update_enable_HD(true);
    if (state.range(0) == 2)
        if (_game_sets* sets = G::get(&G::SETS)) {
            sets->enable_shadows = false;
            sets->update_LIGHT_shadows();
        }
    world.createObject("dev_fly")->addComponent<dev_fly_camera>()->speed = 30;
    Renderer& renderer = world.system<Renderer>();
    renderer.setFinishFrames(true);
    for (int i = 0; i < 120; ++i) world.step(1.0f / 60.0f);
    double draw = 0;
    Renderer::FrameStats most;
    const double cpu0 = processSeconds();
    for (auto _ : state) {
        world.step(1.0f / 60.0f);
        draw += renderer.lastRenderSeconds();
        most.drawCalls = std::max(most.drawCalls, renderer.stats().drawCalls);
        most.shadowCasters = std::max(most.shadowCasters, renderer.stats().shadowCasters);
        most.shadowDrawCalls = std::max(most.shadowDrawCalls, renderer.stats().shadowDrawCalls);
        most.shadowMapSize = std::max(most.shadowMapSize, renderer.stats().shadowMapSize);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = benchmark::Counter(draw * 1e3 / n);
    state.counters["all_threads_cpu_ms"] = benchmark::Counter((processSeconds() - cpu0) * 1e3 / n);
    state.counters["max_draw_calls"] = most.drawCalls;
    state.counters["max_shadow_casters"] = most.shadowCasters;
    state.counters["max_shadow_draw_calls"] = most.shadowDrawCalls;
    state.counters["shadow_map"] = most.shadowMapSize;
    state.counters["frame_width"] = renderer.frameWidth();
    G::AME = nullptr;
}
BENCHMARK(BM_RideFrame720p)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
