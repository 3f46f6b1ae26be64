// The voice state machine, run by the null back end's clock.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/NullAudioDevice.h"

namespace {

// A mono clip of exactly `seconds` at 1000 Hz, so lengths and times are exact.
eng::AudioClip::Ptr clipOf(double seconds) {
    std::string error;
    std::vector<float> samples(static_cast<std::size_t>(seconds * 1000), 0.25f);
    auto clip = eng::AudioClip::fromSamples("test", 1, 1000, std::move(samples), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

class AudioVoiceOnNullDevice : public ::testing::Test {
protected:
    void SetUp() override {
        voice.setClip(clipOf(1.0));
        device.attach(voice);
    }
    eng::NullAudioDevice device;
    eng::AudioVoice voice;
};

TEST_F(AudioVoiceOnNullDevice, NonLoopingClipEndsAndHoldsItsTimeAtTheEnd) {
    voice.play();
    device.update(0.4f);
    device.update(0.4f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.8, 1e-6);
    EXPECT_FALSE(voice.hasEnded());

    device.update(0.4f);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FALSE(voice.isPaused());
    EXPECT_TRUE(voice.hasEnded());
    EXPECT_EQ(voice.time(), voice.length());
    EXPECT_EQ(voice.length(), 1.0);

    device.update(1.0f);
    EXPECT_EQ(voice.time(), 1.0);
    EXPECT_FALSE(voice.isPlaying());

    // Playing an ended voice starts it over.
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_FALSE(voice.hasEnded());
}

TEST_F(AudioVoiceOnNullDevice, PauseHoldsTimeAndUnPauseResumes) {
    voice.play();
    device.update(0.3f);
    voice.pause();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(voice.isPaused());
    device.update(5.0f);
    EXPECT_NEAR(voice.time(), 0.3, 1e-6);

    voice.unPause();
    EXPECT_TRUE(voice.isPlaying());
    device.update(0.2f);
    EXPECT_NEAR(voice.time(), 0.5, 1e-6);
}

TEST_F(AudioVoiceOnNullDevice, PlayAfterStopStartsFromTheBeginningAfterPauseResumes) {
    voice.play();
    device.update(0.3f);
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    device.update(1.0f);
    EXPECT_EQ(voice.time(), 0.0);

    voice.unPause();  // only a paused voice resumes
    EXPECT_FALSE(voice.isPlaying());
    voice.pause();  // pausing a stopped voice changes nothing either
    EXPECT_FALSE(voice.isPaused());

    voice.play();  // play after a stop starts from the beginning
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    device.update(0.1f);
    EXPECT_NEAR(voice.time(), 0.1, 1e-6);

    voice.stop();
    voice.setTime(0.25);  // ...or from a time set after the stop
    voice.play();
    EXPECT_EQ(voice.time(), 0.25);

    device.update(0.25f);
    voice.pause();
    voice.play();  // play after a pause resumes
    EXPECT_NEAR(voice.time(), 0.5, 1e-6);
    voice.pause();
    voice.unPause();  // and so does un-pause, again and again
    device.update(0.1f);
    voice.pause();
    voice.unPause();
    EXPECT_NEAR(voice.time(), 0.6, 1e-6);

    voice.play();  // play while playing starts over
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_TRUE(voice.isPlaying());

    device.update(2.0f);  // ran out: time held at the end until a stop rewinds it
    EXPECT_TRUE(voice.hasEnded());
    EXPECT_NEAR(voice.time(), voice.length(), 1e-9);
    voice.stop();
    EXPECT_FALSE(voice.hasEnded());
    EXPECT_EQ(voice.time(), 0.0);
}

TEST_F(AudioVoiceOnNullDevice, LoopingVoiceWrapsAndKeepsPlaying) {
    voice.setLoop(true);
    voice.play();
    device.update(0.75f);
    device.update(0.75f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.5, 1e-6);
    device.update(3.25f);
    EXPECT_NEAR(voice.time(), 0.75, 1e-6);
    EXPECT_FALSE(voice.hasEnded());

    voice.setTime(1.0);  // the end of a loop is its start
    EXPECT_EQ(voice.time(), 0.0);
}

TEST_F(AudioVoiceOnNullDevice, PitchScalesHowFastTimeAdvances) {
    struct Case {
        float pitch;
        float endsAfter;  // seconds of clock until a 1 s clip ends; 0: never
    } cases[] = {{2.0f, 0.5f}, {0.5f, 2.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        voice.setTime(0.0);
        voice.setPitch(c.pitch);
        voice.play();
        if (c.endsAfter == 0.0f) {
            device.update(10.0f);
            EXPECT_TRUE(voice.isPlaying());
            EXPECT_EQ(voice.time(), 0.0);
            continue;
        }
        device.update(c.endsAfter * 0.99f);
        EXPECT_TRUE(voice.isPlaying());
        device.update(c.endsAfter * 0.02f);
        EXPECT_FALSE(voice.isPlaying());
        EXPECT_EQ(voice.time(), 1.0);
    }
}

TEST_F(AudioVoiceOnNullDevice, ANewClipStopsAndRewindsTheSameClipChangesNothing) {
    voice.play();
    device.update(0.5f);
    voice.setClip(voice.clip());
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.5, 1e-6);

    voice.setClip(clipOf(2.0));
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_EQ(voice.length(), 2.0);

    voice.setClip(nullptr);
    voice.play();  // nothing to play
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.length(), 0.0);
}

TEST_F(AudioVoiceOnNullDevice, SettingsAreClampedAndBadNumbersIgnored) {
    voice.setVolume(3.0f);
    EXPECT_EQ(voice.volume(), 1.0f);
    voice.setVolume(-1.0f);
    EXPECT_EQ(voice.volume(), 0.0f);
    voice.setPitch(-2.0f);
    EXPECT_EQ(voice.pitch(), 0.0f);
    voice.setPitch(1.5f);
    voice.setPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(voice.pitch(), 1.5f);
    voice.setSpatialBlend(2.0f);
    EXPECT_EQ(voice.spatialBlend(), 1.0f);

    voice.setTime(7.0);
    EXPECT_EQ(voice.time(), 1.0);
    voice.setTime(-1.0);
    EXPECT_EQ(voice.time(), 0.0);
    voice.setTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(voice.time(), 0.0);

    voice.play();
    device.update(std::numeric_limits<float>::infinity());
    device.update(-1.0f);
    EXPECT_EQ(voice.time(), 0.0);
    EXPECT_TRUE(voice.isPlaying());
}

TEST(AudioVoice, AttachmentFollowsTheVoiceAndTheDeviceLifetimes) {
    auto device = std::make_unique<eng::NullAudioDevice>();
    eng::AudioVoice kept;
    kept.setClip(clipOf(1.0));
    {
        eng::AudioVoice shortLived;
        device->attach(shortLived);
        device->attach(kept);
        device->attach(kept);  // attaching twice keeps one entry
        EXPECT_EQ(device->voiceCount(), 2u);

        eng::AudioVoice copy = kept;  // a copy carries the state but is not attached
        EXPECT_EQ(copy.device(), nullptr);
        EXPECT_EQ(copy.clip(), kept.clip());
    }
    EXPECT_EQ(device->voiceCount(), 1u);  // the destroyed voice left the device

    kept.play();
    device->update(0.25f);
    EXPECT_NEAR(kept.time(), 0.25, 1e-6);

    eng::NullAudioDevice other;
    other.attach(kept);  // attaching elsewhere moves it
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_EQ(kept.device(), &other);
    other.detach(kept);

    device->attach(kept);
    device.reset();  // a voice outliving its device keeps its state and is simply unattached
    EXPECT_EQ(kept.device(), nullptr);
    EXPECT_TRUE(kept.isPlaying());
    kept.advance(0.25);
    EXPECT_NEAR(kept.time(), 0.5, 1e-6);
}

}  // namespace
