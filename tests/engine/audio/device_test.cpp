// Back ends: choosing one without a sound card, the null back end's mix, and the OpenAL path
// heard through a loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/device/TempDir.h"

namespace {

eng::AudioClip::Ptr sine(double freq, double seconds, int rate = 48000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * float(std::sin(2 * std::numbers::pi * freq * double(i) / rate));
    std::string error;
    auto clip = eng::AudioClip::fromSamples("sine", 1, rate, std::move(s), error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

struct Levels {
    double left = 0, right = 0;
    double both() const { return std::sqrt((left * left + right * right) / 2); }
};

Levels levels(const std::vector<float>& stereo) {
    Levels l;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        l.left += double(stereo[2 * i]) * stereo[2 * i];
        l.right += double(stereo[2 * i + 1]) * stereo[2 * i + 1];
    }
    l.left = std::sqrt(l.left / double(frames));
    l.right = std::sqrt(l.right / double(frames));
    return l;
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool hadOld_ = false;
    std::string old_;
};

bool keptLineContains(const std::string& text) {
    for (const std::string& line : eng::Log::keptLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(AudioDevice, OpeningWithoutASoundDeviceFallsBackToNull) {
    eng::Log::keepLines(20);
    eng::Log::clearKept();

    eng::AudioDeviceOptions missing;
    missing.deviceName = "duskrover-no-such-output-device";
    auto device = eng::AudioDevice::open(missing);
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->backendName(), "null");
    EXPECT_TRUE(keptLineContains("audio: no sound device")) << "one line says why";

    {
        ScopedEnv env("DUSKROVER_AUDIO", "null");
        EXPECT_EQ(eng::AudioDeviceOptions::fromEnvironment().backend, eng::AudioDeviceOptions::Backend::Null);
        device = eng::AudioDevice::open();
        EXPECT_STREQ(device->backendName(), "null");
    }

    // Whatever this machine has, the default open gives a device that runs voices.
    device = eng::AudioDevice::open(eng::AudioDeviceOptions{});
    ASSERT_TRUE(device);
    eng::AudioVoice voice;
    voice.setClip(sine(440, 0.1));
    device->attach(voice);
    voice.play();
    device->update(0.05f);
    EXPECT_TRUE(voice.isPlaying());
    device->update(0.06f);
    EXPECT_FALSE(voice.isPlaying());
    eng::Log::keepLines(0);
}

TEST(AudioDevice, OpeningPrintsNoLineOfTheSoundLibrariesOwn) {
    // Without a sound card OpenAL Soft and ALSA each say what failed; only our own line should.
    test::ScopedEnv drivers("ALSOFT_DRIVERS", nullptr);
    testing::internal::CaptureStderr();
    auto device = eng::AudioDevice::open(eng::AudioDeviceOptions{});
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(device);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
}

TEST(NullAudioDevice, MixesWhatPlaysWithVolumePlacementAndLowPass) {
    eng::NullAudioDevice device(48000);
    std::vector<float> out(2 * 960);
    auto mixLevels = [&] {
        device.mixInto(out.data(), 960);
        return levels(out);
    };

    eng::AudioVoice voice;
    voice.setClip(sine(6000, 1.0));
    voice.setLoop(true);
    device.attach(voice);
    EXPECT_EQ(mixLevels().both(), 0.0);  // not playing yet

    voice.play();
    Levels flat = mixLevels();
    EXPECT_NEAR(flat.left, 0.5 / std::sqrt(2), 0.01);  // a 0.5 sine, centred at full level
    EXPECT_NEAR(flat.right, flat.left, 1e-6);

    voice.setMute(true);
    EXPECT_EQ(mixLevels().both(), 0.0);
    voice.setMute(false);
    voice.pause();
    EXPECT_EQ(mixLevels().both(), 0.0);
    voice.unPause();

    // Fully placed, 10 m to the listener's left (the listener faces +z, so left is -x).
    voice.setSpatialBlend(1.0f);
    voice.setPosition({-10, 0, 0});
    Levels left = mixLevels();
    EXPECT_NEAR(left.left, flat.left / 10, 0.005);
    EXPECT_LT(left.right, 1e-6);

    voice.setSpatialBlend(0.0f);
    device.listener().setMasterVolume(0.5f);
    EXPECT_NEAR(mixLevels().left, flat.left / 2, 0.005);
    device.listener().setMasterVolume(1.0f);

    voice.setLowPass({true, 500.0f, 1.0f});
    mixLevels();  // let the filter settle
    EXPECT_LT(mixLevels().both(), flat.both() * 0.05);
}

// ---- OpenAL through a loopback device

class OpenALLoopback : public ::testing::Test {
protected:
    std::unique_ptr<eng::OpenALAudioDevice> open(bool useEfx = true) {
        eng::AudioDeviceOptions options;
        options.useEfx = useEfx;
        std::string reason;
        auto device = eng::OpenALAudioDevice::createLoopback(Rate, options, reason);
        if (!device) ADD_FAILURE() << "no loopback device: " << reason;
        return device;
    }
    // One frame of the game: the clock moves, then OpenAL renders that span.
    Levels frame(eng::OpenALAudioDevice& device, float seconds = 0.02f) {
        device.update(seconds);
        std::vector<float> out(2 * static_cast<std::size_t>(seconds * Rate));
        device.renderLoopback(out.data(), out.size() / 2);
        return levels(out);
    }
    static constexpr int Rate = 48000;
};

TEST_F(OpenALLoopback, PlaysStopsAndGivesSourcesBack) {
    auto device = open();
    ASSERT_TRUE(device);
    eng::AudioVoice voice;
    voice.setClip(sine(440, 0.5, Rate));
    device->attach(voice);
    voice.play();
    frame(*device);
    EXPECT_GT(frame(*device).both(), 0.1);
    EXPECT_EQ(device->sourcesInUse(), 1u);

    voice.pause();
    frame(*device);
    EXPECT_LT(frame(*device).both(), 1e-4);
    EXPECT_EQ(device->sourcesInUse(), 1u);  // a paused voice keeps its place
    voice.unPause();
    frame(*device);
    EXPECT_GT(frame(*device).both(), 0.1);

    voice.stop();
    frame(*device);
    EXPECT_LT(frame(*device).both(), 1e-4);
    EXPECT_EQ(device->sourcesInUse(), 0u);

    // Placed to the right, it is louder on the right.
    voice.setSpatialBlend(1.0f);
    voice.setPosition({3, 0, 0});
    voice.setTime(0.0);
    voice.play();
    frame(*device);
    Levels right = frame(*device);
    EXPECT_GT(right.right, right.left * 2);
}

TEST_F(OpenALLoopback, AClipThatStartsAndEndsWithinOneFrameIsStillHeard) {
    auto device = open();
    ASSERT_TRUE(device);
    eng::AudioVoice click;
    click.setClip(sine(1000, 0.005, Rate));  // 5 ms, shorter than a frame
    device->attach(click);
    click.play();
    Levels heard = frame(*device, 0.02f);
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(click.hasEnded());
    EXPECT_GT(heard.both(), 0.01);
    frame(*device);
    frame(*device);
    EXPECT_EQ(device->sourcesInUse(), 0u);  // released once OpenAL finished it
}

TEST_F(OpenALLoopback, StreamedLoopsKeepPlayingAndTheLowPassWorksBothWays) {
    for (bool efx : {true, false}) {
        SCOPED_TRACE(efx ? "EFX low-pass" : "software low-pass on the stream");
        auto device = open(efx);
        ASSERT_TRUE(device);
        device->setStreamThreshold(0.2);  // stream anything from 0.2 s, so the test stays short

        eng::AudioVoice plain, filtered;
        for (eng::AudioVoice* v : {&plain, &filtered}) {
            v->setClip(sine(6000, 0.3, Rate));
            v->setLoop(true);
            device->attach(*v);
        }
        filtered.setLowPass({true, 300.0f, 1.0f});
        filtered.setMute(true);
        plain.play();
        filtered.play();

        // One second: several times round the 0.3 s loop and through many stream chunks.
        Levels last;
        for (int i = 0; i < 50; ++i) last = frame(*device);
        EXPECT_GT(last.both(), 0.1);
        EXPECT_NEAR(plain.time(), std::fmod(50 * 0.02, 0.3), 1e-3);

        plain.setMute(true);
        filtered.setMute(false);
        for (int i = 0; i < 25; ++i) last = frame(*device);  // past the queued, unfiltered chunks
        EXPECT_LT(last.both(), 0.25 * 0.1);
    }
}

TEST_F(OpenALLoopback, AStreamedClipPlaysThroughToItsEndAndLetsGo) {
    auto device = open();
    ASSERT_TRUE(device);
    device->setStreamThreshold(0.2);
    // Half a second of silence, then half a second of tone: only a stream that moves on is heard.
    std::vector<float> s(Rate, 0.0f);
    for (std::size_t i = Rate / 2; i < s.size(); ++i) s[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440 * double(i) / Rate));
    std::string error;
    eng::AudioVoice song;
    song.setClip(eng::AudioClip::fromSamples("song", 1, Rate, std::move(s), error));
    device->attach(song);
    song.play();

    double early = 0, late = 0;
    for (int i = 0; i < 55; ++i) {  // 1.1 s
        double level = frame(*device).both();
        if (i < 20) early = std::max(early, level);
        if (i >= 30 && i < 45) late = std::min(late == 0 ? 1.0 : late, level);
    }
    EXPECT_LT(early, 1e-4);
    EXPECT_GT(late, 0.1);
    EXPECT_TRUE(song.hasEnded());
    EXPECT_EQ(song.time(), 1.0);
    for (int i = 0; i < 5; ++i) frame(*device);
    EXPECT_EQ(device->sourcesInUse(), 0u);
}

}  // namespace
