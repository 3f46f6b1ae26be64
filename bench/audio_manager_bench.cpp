// The sound manager's frame with 32 sounds playing on pooled sources (each following a moving
// object), with the heap allocations counted per frame; and a text lookup by identifier.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"

namespace {

namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed before the function returns and can be read at
// once. A failed open is not reported here.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A content folder with one looping unit and a scene of 32 pooled sources and 32 moving riders.
struct audio_scene {
    // The process id keeps two runs started at the same time from writing into each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("duskrover_audio_bench_" + std::to_string(::getpid()));
    // Declared before the world, which holds a raw pointer to it: members are destroyed in reverse
    // order, so the world goes first.
    std::unique_ptr<eng::Content> content;
    eng::World world;
    G hub;
    audio* a = nullptr;

    audio_scene() {
        eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
        write(dir / "sounds/hum_clip.json", R"({"synth": "engine_hum", "freq": 50, "length": 1})");
        write(dir / "assets/units.json", R"([{"kind": "soundUnit", "name": "hum", "units": [{"clip": "hum_clip", "pitch_min": 0.9, "pitch_max": 1.1}]}])");
        std::string sources, refs, riders;
        // For i = 3 this adds source "s3", reached by the path "audio/s3", and rider "r3" at x =
        // 3. The first two lists put no comma before their first entry; riders begin with one each
        // time, because they are appended after the "ear" object.
        for (int i = 0; i < 32; ++i) {
            const std::string n = "s" + std::to_string(i), p = "audio/" + n;
            sources += (i ? "," : "") + std::string(R"({"name": ")") + n + R"(", "components": [{"type": "AudioSource", "loop": true},
                {"type": "audio_source_controller", "AS": {"ref": ")" + p + R"(", "type": "AudioSource"}, "TR": {"ref": ")" + p + R"("}}]})";
            refs += (i ? "," : "") + std::string(R"({"ref": ")") + p + R"(", "type": "audio_source_controller"})";
            riders += R"(,{"name": "r)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) + R"(, 0, 0]})";
        }
        write(dir / "scenes/s.json", R"({"objects": [{"name": "audio", "components": [{"type": "audio", "sUnits": ["hum"],
            "AScontrollers": [)" + refs + R"(]}], "children": [)" + sources + R"(]},
            {"name": "ear", "components": [{"type": "AudioListener"}]})" + riders + "]}");
        content = std::make_unique<eng::Content>(dir);
        eng::Diagnostics diag;
        if (!content->load(diag)) std::fprintf(stderr, "bench content: %s\n", diag.errors().front().c_str());
        world.setContent(content.get());
        G::AME = &hub;
        world.loadSceneNow("s");
        hub.AUDIO = a = world.find("audio")->getComponent<audio>();
        a->ManualStart();
        world.step(1.0f / 60);
        // Sound i follows rider i, so no two calls share a target.
        for (int i = 0; i < 32; ++i) a->play("hum", world.find("r" + std::to_string(i))->transform());
        // The first frame after the plays runs here, so its one-time work stays out of the
        // measurements.
        world.step(1.0f / 60);
    }
    ~audio_scene() {
        // The static pointer must not outlive hub, which is destroyed with this scene right after
        // the destructor's body.
        G::AME = nullptr;
        // With an error code, a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The manager's own frame: its music step and the 32 source controllers following their riders.
void BM_audio_manager_frame_32_playing(benchmark::State& state) {
    audio_scene s;
    // Gathered before counting starts, so the vector's growth is not charged to the frames.
    std::vector<audio_source_controller*> controllers;
    for (auto& c : s.a->AScontrollers) controllers.push_back(c.get());
    eng::Transform* r0 = s.world.find("r0")->transform();
    // The counter is read before and after, and only the difference is divided by the iterations.
    const long long before = bench::allocations();
    bench::count_allocations(true);
    float x = 0;
    for (auto _ : state) {
        r0->setPosition({x += 0.01f, 0, 0});
        s.a->update();
        for (auto* c : controllers) c->update();
    }
    bench::count_allocations(false);
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    // Counted after the loop as a check on the measurement: 32 means that every source was still
    // playing at the end.
    int playing = 0;
    for (auto* c : controllers) playing += c->AS->isPlaying() ? 1 : 0;
    state.counters["playing"] = playing;
}
BENCHMARK(BM_audio_manager_frame_32_playing);

// A whole frame of that world: the manager, the sources' sync and the null device advancing 32 voices.
void BM_audio_world_frame_32_playing(benchmark::State& state) {
    audio_scene s;
    // Taken after the scene is built, so loading and the first plays are left out.
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) s.world.step(1.0f / 60);
    bench::count_allocations(false);
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_audio_world_frame_32_playing);

// find_string in a table of 300 identifiers, looking up the last one.
void BM_find_string(benchmark::State& state) {
    locamain main;
    main.Languages = {"English", "Russian"};
    locapart part;
    part.loclines.push_back({{"#head"}});
    // Each row holds the identifier and then one text per language, in the order of Languages: row
    // 299 is "identifier_299", "Text 299", "Текст 299".
    for (int i = 0; i < 300; ++i)
        part.loclines.push_back({{"identifier_" + std::to_string(i), "Text " + std::to_string(i), "Текст " + std::to_string(i)}});
    part.loclines.push_back({{"#end"}});
    main.LOCAPARTS = {&part};
    localization loc;
    loc.LOCAMAIN = &main;
    // Called once the table is linked and before the loop, so its cost is not part of the lookup
    // time.
    loc.prepare();
    loc.selected_lang = 1;
    // Built once outside the loop, so that constructing the string is not timed with the search.
    const std::string id = "identifier_299";
    for (auto _ : state) benchmark::DoNotOptimize(loc.find_string(id));
}
BENCHMARK(BM_find_string);

}  // namespace
