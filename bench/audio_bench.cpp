// Audio on the null back end: the per-frame cost of 32 playing voices, what the shipped sounds
// cost at content load, and what the synthesiser costs when a sound is first played.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSynth.h"
#include "engine/content/Content.h"
#include "engine/audio/NullAudioDevice.h"

namespace {

constexpr int VoiceCount = 32;
constexpr float FrameSeconds = 1.0f / 60.0f;

// A mixed scene: looping engines (some placed, some filtered) and one-shots that restart.
struct Scene {
    eng::NullAudioDevice device;
    std::vector<std::unique_ptr<eng::AudioVoice>> voices;

    explicit Scene(int mixRate = 48000) : device(mixRate) {
        std::string error;
        std::vector<std::int16_t> mono(44100);
        std::vector<float> stereo(2 * 44100);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            double s = std::sin(2 * std::numbers::pi * 110 * double(i) / 44100);
            mono[i] = static_cast<std::int16_t>(s * 12000);
            stereo[2 * i] = stereo[2 * i + 1] = static_cast<float>(s * 0.3);
        }
        auto engine = eng::AudioClip::fromSamples("engine", 1, 44100, std::move(mono), error);
        auto music = eng::AudioClip::fromSamples("music", 2, 44100, std::move(stereo), error);
        for (int i = 0; i < VoiceCount; ++i) {
            auto v = std::make_unique<eng::AudioVoice>();
            v->setClip(i == 0 ? music : engine);
            v->setLoop(i % 4 != 3);
            v->setPitch(0.8f + 0.05f * float(i % 9));
            v->setVolume(0.5f);
            v->setSpatialBlend(i % 2 ? 1.0f : 0.0f);
            v->setPosition({float(i), 0, float(i % 5)});
            if (i % 8 == 0) v->setLowPass({true, 2000.0f, 1.5f});
            device.attach(*v);
            v->play();
            voices.push_back(std::move(v));
        }
    }
    // One-shots that ran out start again, so all 32 stay busy.
    void replayEnded() {
        for (auto& v : voices)
            if (!v->isPlaying()) v->play();
    }
};

void BM_Update32Voices(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.device.update(FrameSeconds);
        scene.replayEnded();
    }
}
BENCHMARK(BM_Update32Voices);

// The argument is the mix rate; one frame's worth of output is mixed per iteration.
void BM_UpdateAndMix32Voices(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const auto frames = static_cast<std::size_t>(state.range(0) / 60);
    std::vector<float> out(2 * frames);
    for (auto _ : state) {
        scene.device.mixInto(out.data(), frames);
        scene.device.update(FrameSeconds);
        scene.replayEnded();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_UpdateAndMix32Voices)->Arg(48000)->Arg(22050);

void BM_SynthMusicLoop(benchmark::State& state) {
    // Eight bars, bass, chords and drums: a typical song loop.
    auto description = nlohmann::json::parse(R"({"synth": "music", "tempo": 120, "bars": 8, "tracks": [
        {"instrument": {"synth": "tone", "wave": "saw", "filter": {"cutoff": 900}}, "volume": 0.3,
         "notes": "A2 . A2 A3 . A2 G2 - | F2 . F2 F3 . F2 E2 -"},
        {"instrument": {"synth": "tone", "wave": "triangle", "envelope": {"attack": 0.02, "release": 0.2}}, "volume": 0.1,
         "notes": "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - -"},
        {"instrument": {"synth": "tone", "freq": 150, "sweep": {"to": 45, "time": 0.12}, "length": 0.25}, "notes": "x . . . x . . ."},
        {"instrument": {"synth": "noise", "length": 0.05, "filter": {"type": "highpass", "cutoff": 7000}}, "volume": 0.2,
         "notes": "x x x x x x x x"}]})");
    for (auto _ : state) {
        eng::SynthOutput out;
        std::string error;
        eng::AudioSynth::render(description, out, error);
        benchmark::DoNotOptimize(out.samples.data());
    }
}
BENCHMARK(BM_SynthMusicLoop)->Unit(benchmark::kMillisecond);

// Content load of every shipped sound (content/sounds/), as start-up does it; "sample_MiB" is
// the sample memory the loaded clips hold (rendered or decoded) once loading returns, and
// "all_played_MiB" what they would hold once every one had been played.
void BM_LoadShippedSounds(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(eng::Content::defaultRoot() / "sounds"))
        files.push_back(entry.path());
    double sampleBytes = 0, allBytes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<eng::AudioClipAsset>> assets;
        for (const auto& file : files) {
            auto asset = std::make_unique<eng::AudioClipAsset>();
            asset->path = file.string();
            asset->name = file.stem().string();
            std::string error;
            asset->load(error);
            assets.push_back(std::move(asset));
        }
        state.PauseTiming();
        sampleBytes = allBytes = 0;
        for (auto& asset : assets) {
            const auto& clip = asset->clip();
            if (!clip || clip->streamed()) continue;
            const double bytes = double(clip->frames() * clip->channels() * (clip->format() == eng::SampleFormat::Int16 ? 2 : 4));
            allBytes += bytes;
            if (clip->samplesReady()) sampleBytes += bytes;
        }
        state.ResumeTiming();
    }
    state.counters["sounds"] = double(files.size());
    state.counters["sample_MiB"] = sampleBytes / (1024.0 * 1024.0);
    state.counters["all_played_MiB"] = allBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace
