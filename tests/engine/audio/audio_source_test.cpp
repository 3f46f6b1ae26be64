// Audio sources in a world: sounds from the content folder, played on the null back end.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TempContent;

TEST(AudioSourceInWorld, PlaysAContentSoundToItsEndAndHoldsTheTime) {
    eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
    TempContent dir;
    dir.write("sounds/blip.json", R"({"synth": "tone", "freq": 440, "length": 0.5})");
    dir.write("scenes/s.json", R"({"objects": [{"name": "speaker", "components": [{"type": "AudioSource", "clip": "blip"}]},
                                               {"name": "ear", "components": [{"type": "AudioListener"}]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.checkAll(diag)) << diag.errors().front();
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    auto* src = world.find("speaker")->getComponent<eng::AudioSource>();
    src->play();
    world.step(0.25f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25, 1e-6);
    for (int i = 0; i < 5; ++i) world.step(0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->hasEnded());
    EXPECT_NEAR(src->time(), src->length(), 1e-9);
    // Time scale does not slow sound down: it runs on real time.
    world.clock().timeScale = 0;
    src->play();
    world.step(0.1f);
    EXPECT_NEAR(src->time(), 0.1, 1e-6);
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
    src->stop();
    src->play();
    world.step(0.25f);
    EXPECT_NEAR(src->time(), 0.25, 1e-6) << "from the start, not from where it stopped";
    src->pause();
    world.step(0.5f);
    src->unPause();
    world.step(0.25f);
    EXPECT_NEAR(src->time(), 0.5, 1e-6) << "un-pause resumes";
}

TEST(AudioSourceInWorld, ABadSoundFileIsAContentError) {
    TempContent dir;
    dir.write("sounds/broken.wav", "RIFF....WAVEjunk");
    dir.write("sounds/odd.json", R"({"synth": "kazoo"})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    EXPECT_FALSE(content.checkAll(diag));
    ASSERT_EQ(diag.count(), 2u);
    EXPECT_NE(diag.errors()[0].find("content/sounds/broken.wav: broken"), std::string::npos) << diag.errors()[0];
    EXPECT_NE(diag.errors()[1].find("content/sounds/odd.json: odd"), std::string::npos) << diag.errors()[1];
}

}  // namespace
