// The developer's account of what plays on a back end without speakers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioPlayReport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TempContent;

// Loads a small scene on the null back end, plays its sources and compares the lines the log kept,
// and the report's own counts, with what was played. The report switch, its loop interval, the
// kept log lines and the default back end are static settings shared by the whole process. So the
// fixture clears the log once its scene is loaded and puts the report and log settings back when
// it ends, while the last test builds its own world and switches both off by hand.
struct report_world {
    // The order of the members matters: content is built from the folder's path and the world
    // keeps a pointer to content, so destruction runs backwards, world first and folder last.
    TempContent dir;
    eng::Content content{dir.root()};
    eng::World world;
    eng::AudioSource* blip = nullptr;
    eng::AudioSource* hum = nullptr;

    report_world() {
        // The world member is already constructed when this body runs; what counts is that the
        // back end is chosen before the scene is loaded.
        eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
        dir.write("sounds/blip.json", R"({"synth": "tone", "freq": 440, "length": 0.2})");
        dir.write("sounds/hum.json", R"({"synth": "tone", "freq": 110, "length": 0.5})");
        dir.write("scenes/s.json", R"({"objects": [
            {"name": "coin", "components": [{"type": "AudioSource", "clip": "blip", "volume": 0.6, "spatial_blend": 0.3}]},
            {"name": "engine", "components": [{"type": "AudioSource", "clip": "hum", "loop": true, "spatial_blend": 1}]},
            {"name": "ear", "components": [{"type": "AudioListener"}]}]})");
        eng::Diagnostics diag;
        EXPECT_TRUE(content.checkAll(diag));
        world.setContent(&content);
        EXPECT_TRUE(world.loadSceneNow("s"));
        blip = world.find("coin")->getComponent<eng::AudioSource>();
        hum = world.find("engine")->getComponent<eng::AudioSource>();
        // Keeping starts, and the list is emptied, only after the scene has loaded, so a test
        // finds no lines from the setup among its own.
        eng::Log::keepLines(200);
        eng::Log::clearKept();
    }
    // Without this reset a later test in the same process would start with reporting on, or with
    // the 0.5 s interval one test sets.
    ~report_world() {
        eng::AudioPlayReport::setEnabled(false);
        eng::AudioPlayReport::setLoopEvery(5);
        eng::Log::keepLines(0);
    }
    // Looks for the marker anywhere in the line, so whatever the log puts in front of the message
    // does not matter.
    static std::vector<std::string> sound_lines() {
        std::vector<std::string> out;
        for (const std::string& l : eng::Log::keptLines())
            if (l.find("sound: ") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST(AudioPlayReport, EachPlayIsOneLineWithClipPlacementAndVolumeAndTheEndCountsPerClip) {
    report_world r;
    eng::AudioPlayReport::setEnabled(true);
    r.blip->play();
    r.blip->play();
    r.hum->play();
    const auto lines = report_world::sound_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("plays blip blend 0.30 volume 0.60 pitch 1.00 on coin"), std::string::npos) << lines[0];
    // The scene gives hum no volume, so the 1.00 here is the component's default; a blend of 1 is
    // written as 3D instead of as a number.
    EXPECT_NE(lines[2].find("plays hum 3D volume 1.00 pitch 1.00 loop on engine"), std::string::npos) << lines[2];
    EXPECT_EQ(eng::AudioPlayReport::plays(), 3);
    EXPECT_EQ(eng::AudioPlayReport::summary(), "sound: 3 plays: blip 2, hum 1");
}

TEST(AudioPlayReport, LoopsStillPlayingAreReportedAtItsIntervalAndNothingWhileOff) {
    report_world r;
    r.blip->play();  // not enabled: no line, no count
    EXPECT_TRUE(report_world::sound_lines().empty());
    eng::AudioPlayReport::setEnabled(true);
    EXPECT_EQ(eng::AudioPlayReport::plays(), 0);
    eng::AudioPlayReport::setLoopEvery(0.5);
    r.hum->play();
    // Drops the line hum's own play has just written, so that the loop below finds only the
    // interval reports.
    eng::Log::clearKept();
    for (int i = 0; i < 60; ++i) r.world.step(1.0f / 60.0f);  // one second: reports at 0 and 0.5 s
    int looping = 0;
    for (const std::string& l : report_world::sound_lines()) {
        EXPECT_NE(l.find("looping hum 3D"), std::string::npos) << l;  // the short blip is over, not a loop
        ++looping;
    }
    EXPECT_EQ(looping, 2);
}

TEST(AudioPlayReport, PlacementNamesFlatSpatialAndBlendedSound) {
    struct Case { float blend; const char* text; };
    // A blend below 0 counts as flat, the same as 0; only a value between the two ends is written
    // out, with two decimals.
    for (const Case c : {Case{0, "2D"}, Case{-1, "2D"}, Case{1, "3D"}, Case{0.25f, "blend 0.25"}})
        EXPECT_EQ(eng::AudioPlayReport::placement(c.blend), c.text) << c.blend;
}

TEST(AudioPlayReport, ALoggedPlayRendersItsSoundAndAnUnloggedOneDoesNot) {
    // On the null back end nothing needs the samples; a logged run renders what plays, as a
    // run with speakers would.
    eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
    TempContent dir;
    dir.write("sounds/blip.json", R"({"synth": "tone", "freq": 440, "length": 0.2})");
    dir.write("sounds/hum.json", R"({"synth": "tone", "freq": 110, "length": 0.5})");
    dir.write("scenes/s.json", R"({"objects": [
        {"name": "coin", "components": [{"type": "AudioSource", "clip": "blip"}]},
        {"name": "engine", "components": [{"type": "AudioSource", "clip": "hum"}]}]})");
    eng::Content content{dir.root()};
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag));
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    auto* blip = world.find("coin")->getComponent<eng::AudioSource>();
    auto* hum = world.find("engine")->getComponent<eng::AudioSource>();
    eng::Log::keepLines(20);

    blip->play();
    // 30 steps of 1/60 s are 0.5 s, well past the 0.2 s blip, so it has played to its end by the
    // clock alone.
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
    EXPECT_FALSE(blip->clip->clip()->samplesReady());

    eng::AudioPlayReport::setEnabled(true);
    hum->play();
    const eng::AudioClip& rendered = *hum->clip->clip();
    // The render may finish on another thread at no set time, so this polls each millisecond and
    // gives up after 20000 tries, at least 20 s.
    for (int i = 0; i < 20000 && !rendered.samplesReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(rendered.samplesReady());
    // Switching the report on does not reach back: the blip was played before that and stays
    // unrendered.
    EXPECT_FALSE(blip->clip->clip()->samplesReady());
    eng::AudioPlayReport::setEnabled(false);
    eng::Log::keepLines(0);
}

}  // namespace
