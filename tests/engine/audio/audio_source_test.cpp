// Audio sources in a world: sounds from the content folder, played on the null back end.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TempContent;

TEST(AudioSourceInWorld, PlaysAContentSoundToItsEndAndHoldsTheTime) {
    // The default is set before the world exists, so that its audio starts on the null back end
    // and the test needs no sound device.
    eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
    TempContent dir;
    dir.write("sounds/blip.json", R"({"synth": "tone", "freq": 440, "length": 0.5})");
    dir.write("scenes/s.json", R"({"objects": [{"name": "speaker", "components": [{"type": "AudioSource", "clip": "blip"}]},
                                               {"name": "ear", "components": [{"type": "AudioListener"}]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.checkAll(diag)) << diag.errors().front();
    // The world is handed a pointer to the content. Declared after it, the world is destroyed
    // first and never outlives what it points to.
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    auto* src = world.find("speaker")->getComponent<eng::AudioSource>();
    src->play();
    world.step(0.25f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25, 1e-6);
    // With the first step this makes 1.5 s for a sound of 0.5 s. The time must stay at the sound's
    // length and not run on.
    for (int i = 0; i < 5; ++i) world.step(0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->hasEnded());
    EXPECT_NEAR(src->time(), src->length(), 1e-9);
    // Time scale does not slow sound down: it runs on real time.
    world.clock().timeScale = 0;
    // Playing an ended source starts it over, so the time after the step is 0.1 and not 0.6.
    src->play();
    world.step(0.1f);
    EXPECT_NEAR(src->time(), 0.1, 1e-6);
    // Switching the object off silences its source at once; no step is needed in between.
    world.find("speaker")->setActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSourceInWorld, PlayAfterStopStartsTheClipOver) {
    eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
    TempContent dir;
    dir.write("sounds/hum.json", R"({"synth": "tone", "freq": 220, "length": 2})");
    dir.write("scenes/s.json", R"({"objects": [{"name": "speaker", "components": [{"type": "AudioSource", "clip": "hum"}]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.checkAll(diag)) << diag.errors().front();
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    auto* src = world.find("speaker")->getComponent<eng::AudioSource>();
    src->play();
    world.step(0.5f);
    // stop() drops the position: 0.25 s after the new play() the time is 0.25, where a resumed
    // clip would read 0.75.
    src->stop();
    src->play();
    world.step(0.25f);
    EXPECT_NEAR(src->time(), 0.25, 1e-6) << "from the start, not from where it stopped";
    // pause() keeps the position. The 0.5 s step while paused does not count, so the time ends at
    // 0.25 + 0.25 = 0.5.
    src->pause();
    world.step(0.5f);
    src->unPause();
    world.step(0.25f);
    EXPECT_NEAR(src->time(), 0.5, 1e-6) << "un-pause resumes";
}

TEST(AudioSourceInWorld, ABadSoundFileIsAContentErrorAtStartUpAsInACheck) {
    TempContent dir;
    dir.write("sounds/broken.wav", "RIFF....WAVEjunk");
    dir.write("sounds/odd.json", R"({"synth": "kazoo"})");
    // A good sound next to the two bad ones must add no report, which keeps the count below at
    // two.
    dir.write("sounds/fine.json", R"({"synth": "tone", "freq": 440, "length": 0.1})");
    // Both ways in must find the same errors. Each pass makes its own Content and Diagnostics, so
    // nothing carries over from the first.
    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "content check" : "start-up");
        eng::Content content(dir.root());
        eng::Diagnostics diag;
        EXPECT_FALSE(check ? content.checkAll(diag) : content.load(diag));
        ASSERT_EQ(diag.count(), 2u);
        // The reports come in a fixed order, broken before odd, and each gives the file's path
        // followed by the sound's name.
        EXPECT_NE(diag.errors()[0].find("content/sounds/broken.wav: broken"), std::string::npos) << diag.errors()[0];
        EXPECT_NE(diag.errors()[1].find("content/sounds/odd.json: odd"), std::string::npos) << diag.errors()[1];
    }
}

TEST(AudioSourceInWorld, ADescriptionIsRenderedOnlyWhenItsSamplesAreNeeded) {
    TempContent dir;
    const char* description = R"({"synth": "music", "tempo": 140, "bars": 2, "tracks": [
        {"instrument": {"synth": "tone", "wave": "saw"}, "notes": "A2 C3 E3 A3"},
        {"instrument": {"synth": "noise", "length": 0.05}, "notes": "x . x ."}]})";
    dir.write("sounds/tune.json", description);
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag));
    std::string error;
    // The same description made into a clip without the content folder serves as the reference for
    // length, rate and samples.
    auto direct = eng::AudioClip::fromSynth(nlohmann::json::parse(description), error);
    ASSERT_TRUE(direct) << error;
    const auto& loaded = content.asset<eng::AudioClipAsset>("tune")->clip();
    ASSERT_TRUE(loaded);
    // This check must come before floatSamples() is called on the loaded clip, since asking for
    // the samples is what renders them.
    EXPECT_FALSE(loaded->samplesReady()) << "loading checks the description and works out its length only";
    EXPECT_EQ(loaded->frames(), direct->frames());
    EXPECT_EQ(loaded->sampleRate(), direct->sampleRate());
    // The samples are compared exactly, so rendering must give the same result each time, the
    // noise track included.
    EXPECT_EQ(loaded->floatSamples(), direct->floatSamples());
}

TEST(AudioSourceInWorld, SoundFilesPlayFromTheContentFolder) {
    eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
    TempContent dir;
    // The empty files are placeholders that put the sounds folder in place: sf_open creates or
    // overwrites a file but makes no folders.
    dir.write("sounds/hum.ogg", "");
    dir.write("sounds/ding.flac", "");
    for (const char* name : {"hum.ogg", "ding.flac"}) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        // libsndfile wants a container and an encoding combined in format, and for writing it
        // needs the rate and channel count set as well.
        info.format = std::string(name).ends_with(".ogg") ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((dir.root() / "sounds" / name).string().c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(f) << sf_strerror(nullptr);
        // 22050 samples at 44100 per second make the 0.5 s expected as the length below.
        std::vector<float> tone(22050);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(0.05f * i);
        // The count is in frames, which equals the number of samples only because the file is
        // mono.
        sf_writef_float(f, tone.data(), static_cast<sf_count_t>(tone.size()));
        // Closing finishes the file on disk, so it must happen before the content is checked
        // below.
        sf_close(f);
    }
    dir.write("scenes/s.json", R"({"objects": [{"name": "a", "components": [{"type": "AudioSource", "clip": "hum"}]},
                                               {"name": "b", "components": [{"type": "AudioSource", "clip": "ding"}]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.checkAll(diag)) << diag.errors().front();
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    for (const char* name : {"a", "b"}) {
        auto* src = world.find(name)->getComponent<eng::AudioSource>();
        EXPECT_NEAR(src->length(), 0.5, 1e-3) << name;
        src->play();
    }
    world.step(0.25f);
    EXPECT_TRUE(world.find("a")->getComponent<eng::AudioSource>()->isPlaying());
    // Both sources started together and have now run 0.55 s, just past their 0.5 s.
    world.step(0.3f);
    EXPECT_TRUE(world.find("b")->getComponent<eng::AudioSource>()->hasEnded());
}

}  // namespace
