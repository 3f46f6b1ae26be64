#include "app/App.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/content/WorldDump.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

void printErrors(const eng::Diagnostics& diag) {
    for (const auto& e : diag.errors()) std::fprintf(stderr, "%s\n", e.c_str());
}

std::string defaultScene(const eng::Content& content) {
    for (const char* name : {"game", "demo"})
        if (content.hasScene(name)) return name;
    auto names = content.sceneNames();
    return names.empty() ? std::string() : names.front();
}
}  // namespace

int run(const std::vector<std::string>& args) {
    Options opt;
    std::string error;
    if (!parseOptions(args, opt, error)) {
        std::fprintf(stderr, "duskrover: %s\n\n%s", error.c_str(), usageText());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }

    eng::Content content(opt.contentDir.empty() ? eng::Content::defaultRoot() : std::filesystem::path(opt.contentDir));
    eng::Diagnostics diag;
    if (opt.checkContent) {
        bool ok = content.checkAll(diag);
        printErrors(diag);
        if (!ok) {
            std::fprintf(stderr, "content check: %zu error(s)\n", diag.count());
            return 2;
        }
        std::printf("content check: ok (%zu scenes)\n", content.sceneNames().size());
        return 0;
    }
    if (!content.load(diag)) {
        printErrors(diag);
        return 2;
    }

    const std::string scene = opt.scene.empty() ? defaultScene(content) : opt.scene;
    if (!content.hasScene(scene)) {
        std::fprintf(stderr, "duskrover: no scene \"%s\" in %s\n", scene.c_str(), content.root().string().c_str());
        return 2;
    }

    eng::Random::seed(opt.seed);
    eng::World world;
    world.setContent(&content);
    // The scene is built whole and checked before any of its callbacks run.
    world.beginLoad();
    bool built = content.buildScene(scene, world, diag);
    if (!built) {
        printErrors(diag);
        return 2;
    }
    world.endLoad();

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::int64_t frames = -1;
    if (opt.frames) frames = *opt.frames;
    else if (opt.seconds) frames = static_cast<std::int64_t>(std::ceil(*opt.seconds / opt.dt - 1e-9));
    if (!opt.headless) eng::Log::info("no window front end in this build: running headless");
    for (std::int64_t f = 0; (frames < 0 || f < frames) && !g_stop; ++f) world.step(opt.dt);

    if (!opt.dumpFile.empty()) {
        std::ofstream out(opt.dumpFile);
        out << eng::dumpWorld(world).dump(1) << "\n";
        if (!out) {
            std::fprintf(stderr, "duskrover: cannot write %s\n", opt.dumpFile.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace app
