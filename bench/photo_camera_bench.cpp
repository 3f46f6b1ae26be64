// A photo of the ride, headless on the machine's GL (Mesa llvmpipe in CI): the second camera draws
// the scene and the interface into the 1920 x 1080 render texture, the picture is read back, the
// result screen shown with its tags, and (argument 1) the share button writes the PNG into the
// data folder and copies it to the pictures folder. The target is 300 ms or less for a shot with
// its PNG; this reports, it asserts nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/ride_bench_world.h"
#include "engine/device/TemporaryDataFolder.h"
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

}  // namespace
