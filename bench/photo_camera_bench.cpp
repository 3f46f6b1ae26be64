// A photo of the ride, headless on the machine's GL (Mesa llvmpipe in CI): the second camera draws
// the scene and the interface into the 1920 x 1080 render texture, the picture is read back, the
// result screen shown with its tags, and (argument 1) the share button writes the PNG into the
// data folder and copies it to the pictures folder. The target is 300 ms or less for a shot with
// its PNG; this reports, it asserts nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/ride_bench_world.h"
#include "engine/device/Device.h"
#include "engine/device/TemporaryDataFolder.h"
#include "engine/render/PixelImage.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/services/ShareSheet.h"
#include "game/screens/nui_camera.h"
#include "game/ui/nui.h"

namespace {

void BM_PhotoShot(benchmark::State& state) {
    eng::PlatformOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    o.quiet = true;
    eng::Platform platform(o);
    if (!platform.canDraw()) {
        state.SkipWithError("no GL context on this machine");
        return;
    }
    eng::TemporaryDataFolder pictures;
    eng::ShareSheet::setPicturesFolderOverride(pictures.path());
    {
        bench::ride_bench_world w(120);
        w.world.system<eng::Renderer>();
        nui_camera* C = G::get(&G::CAMERA);
        nui* ui = G::get(&G::NUI);
        if (!C || !ui) {
            state.SkipWithError("the game scene has no photo camera");
            return;
        }
        const bool with_png = state.range(0) != 0;
        auto enter = [&] {
            ui->show_group("camera");
            w.step(1);
        };
        enter();
        C->shot();  // the first draws the shaders and meshes onto the GPU
        for (auto _ : state) {
            C->back2photo();
            w.step(1);
            C->shot();
            if (with_png) C->share();
        }
        state.counters["photo_width"] = C->screenShot ? C->screenShot->width() : 0;
        ui->show_group("game");
        G::AME = nullptr;
    }
    eng::ShareSheet::setPicturesFolderOverride("");
}
BENCHMARK(BM_PhotoShot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The share's own parts: encoding a 1920 x 1080 photo of the ride's colours as PNG (argument 0),
// and that with writing it safely into the data folder (argument 1).
void BM_PhotoPng(benchmark::State& state) {
    eng::PixelImage img(nui_camera::photo_width, nui_camera::photo_height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.set(x, y, {static_cast<std::uint8_t>(90 + y / 8), static_cast<std::uint8_t>(140 + (x * 7) % 40),
                           static_cast<std::uint8_t>(200 - y / 10), 255});
    const std::string path = eng::Device::dataPath() + "/bench_photo.png";
    size_t bytes = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) bytes = eng::Device::encodePng(img.width, img.height, img.rgba).size();
        else eng::Device::writePng(path, img.width, img.height, img.rgba);
    }
    state.counters["png_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PhotoPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
