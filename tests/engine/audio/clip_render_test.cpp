// Synthesised clips rendered on demand: their length is known at once, so voices play them by the
// clock before (or without) their samples; the samples, rendered in the background or on
// access, are the same as a render at load; back ends that need them ask for them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRenderPool.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"

namespace {

using nlohmann::json;

json coinLike(int seed = 1) {
    return json::parse(R"({"synth": "layers", "seed": )" + std::to_string(seed) + R"(, "layers": [
        {"synth": "noise", "length": 0.2, "filter": {"cutoff": 3000, "to": 400}},
        {"synth": "tone", "wave": "square", "freq": 988, "length": 0.25, "start": 0.07, "volume": 0.4}]})");
}

struct Pair {
    eng::AudioClip::Ptr onDemand, direct;
};

Pair clipsOf(const json& description) {
    std::string error;
    Pair p{eng::AudioClip::fromSynthOnDemand(description, error, "sound"), eng::AudioClip::fromSynth(description, error, "sound")};
    EXPECT_TRUE(p.onDemand && p.direct) << error;
    return p;
}

// Two null back ends with a voice each: one plays the clip rendered on demand, one the other.
struct Twins {
    eng::NullAudioDevice a, b;
    eng::AudioVoice va, vb;
    explicit Twins(const Pair& p) {
        a.attach(va);
        b.attach(vb);
        va.setClip(p.onDemand);
        vb.setClip(p.direct);
    }
};

// Polls (a render on another thread has no set time); false if it never comes.
bool becomesReady(const eng::AudioClip& clip) {
    for (int i = 0; i < 20000 && !clip.samplesReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return clip.samplesReady();
}

TEST(ClipRender, ItPlaysByItsLengthOnTheNullBackEndWithoutBeingRendered) {
    Pair p = clipsOf(coinLike());
    ASSERT_TRUE(p.onDemand && p.direct);
    EXPECT_FALSE(p.onDemand->samplesReady());
    EXPECT_EQ(p.onDemand->frames(), p.direct->frames());
    EXPECT_EQ(p.onDemand->sampleRate(), p.direct->sampleRate());
    EXPECT_EQ(p.onDemand->format(), eng::SampleFormat::Float32);

    // The transport is the same, frame for frame, as the clip rendered at once: play, a pause,
    // a seek, the end.
    Twins t(p);
    auto& [a, b, va, vb] = t;
    va.play();
    vb.play();
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 5) va.pause(), vb.pause();
        if (frame == 8) va.unPause(), vb.unPause();
        if (frame == 10) va.setTime(0.05), vb.setTime(0.05);
        a.update(1.0f / 60);
        b.update(1.0f / 60);
        ASSERT_EQ(va.isPlaying(), vb.isPlaying()) << frame;
        ASSERT_EQ(va.time(), vb.time()) << frame;
        ASSERT_EQ(va.hasEnded(), vb.hasEnded()) << frame;
    }
    EXPECT_TRUE(va.hasEnded());
    EXPECT_EQ(va.time(), p.onDemand->length());
    EXPECT_FALSE(p.onDemand->samplesReady()) << "nothing on the null back end needed the samples";

    // Asked for, they render on the spot and are the render at load's.
    EXPECT_EQ(p.onDemand->floatSamples(), p.direct->floatSamples());
    EXPECT_TRUE(p.onDemand->samplesReady());
    EXPECT_TRUE(p.onDemand->renderError().empty());
}

TEST(ClipRender, BackgroundRendersAndRendersOnAccessGiveTheSameSamples) {
    // Many at once, some read while their render may still be queued or running.
    std::vector<Pair> clips;
    for (int seed = 1; seed <= 12; ++seed) clips.push_back(clipsOf(coinLike(seed)));
    for (const Pair& p : clips) p.onDemand->prepareSamples();
    for (const Pair& p : clips) {
        p.onDemand->prepareSamples();  // a second ask changes nothing
        EXPECT_EQ(p.onDemand->floatSamples(), p.direct->floatSamples());
    }
    EXPECT_GE(eng::AudioRenderPool::threadCount(), 1u);
    EXPECT_LE(eng::AudioRenderPool::threadCount(), std::min(eng::AudioRenderPool::MaxThreads, std::thread::hardware_concurrency()));

    // A clip let go before its queued render runs is simply not rendered.
    Pair dropped = clipsOf(coinLike(99));
    dropped.onDemand->prepareSamples();
    dropped.onDemand.reset();
}

TEST(ClipRender, TheNullMixSoundsTheSameAsWithTheClipRenderedAtLoad) {
    Pair p = clipsOf(coinLike(7));
    Twins t(p);
    auto& [a, b, va, vb] = t;
    va.setPitch(1.2f), vb.setPitch(1.2f);
    va.play(), vb.play();
    std::vector<float> outA(2 * 800), outB(2 * 800);
    for (int frame = 0; frame < 10; ++frame) {
        a.mixInto(outA.data(), 800);
        b.mixInto(outB.data(), 800);
        ASSERT_EQ(outA, outB) << frame;
        a.update(800.0f / 48000);
        b.update(800.0f / 48000);
    }
}

TEST(ClipRender, OpenALRendersOnTheFirstPlayAndSoundsFromWhereTheVoiceHasGot) {
    std::string error;
    auto device = eng::OpenALAudioDevice::createLoopback(48000, eng::AudioDeviceOptions{}, error);
    ASSERT_TRUE(device) << error;
    auto tone = eng::AudioClip::fromSynthOnDemand(json::parse(R"({"synth": "tone", "freq": 440, "length": 1.0})"), error);
    auto unplayed = eng::AudioClip::fromSynthOnDemand(json::parse(R"({"synth": "tone", "freq": 220, "length": 1.0})"), error);
    ASSERT_TRUE(tone && unplayed) << error;
    eng::AudioVoice voice, idle;
    device->attach(voice);
    device->attach(idle);
    voice.setClip(tone);
    idle.setClip(unplayed);
    voice.play();
    std::vector<float> out(2 * 960);
    auto frame = [&] {
        device->update(0.02f);
        device->renderLoopback(out.data(), 960);
        double sum = 0;
        for (float s : out) sum += double(s) * s;
        return std::sqrt(sum / double(out.size()));
    };
    frame();
    ASSERT_TRUE(becomesReady(*tone));
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.02, 1e-6);  // the clock never waited for the render
    frame();
    EXPECT_GT(frame(), 0.1);
    EXPECT_FALSE(unplayed->samplesReady()) << "a clip nobody plays is never rendered";
}

}  // namespace
