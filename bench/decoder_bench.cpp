// Files from outside: a long Ogg file read in the blocks one frame of streaming needs, and the
// decode of a large PNG texture. The files are made here, once per process.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/device/Device.h"

namespace {

// A scratch folder for the process, removed at exit.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "duskrover-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string benchFile(const std::string& name) {
    static const ScratchDir dir;
    return (dir.path / name).string();
}

// Three minutes of stereo music-like sound (a chord with a beat) as Ogg Vorbis at 44.1 kHz,
// so that reading also resamples to the mix rate.
const std::string& threeMinuteOgg() {
    static const std::string path = [] {
        std::string p = benchFile("music.ogg");
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
        if (!f) std::abort();
        std::vector<float> block(2 * 44100);
        for (int second = 0; second < 180; ++second) {
            for (int i = 0; i < 44100; ++i) {
                double t = second + i / 44100.0;
                double beat = std::exp(-8.0 * std::fmod(t, 0.5));
                double s = 0.2 * std::sin(2 * std::numbers::pi * 220 * t) + 0.15 * std::sin(2 * std::numbers::pi * 277 * t) +
                           0.1 * std::sin(2 * std::numbers::pi * 330 * t) * beat;
                block[2 * i] = static_cast<float>(s);
                block[2 * i + 1] = static_cast<float>(s * 0.8);
            }
            sf_writef_float(f, block.data(), 44100);
        }
        sf_close(f);
        return p;
    }();
    return path;
}

std::string makeTexture(bool grainy) {
    const int n = 1024;
    std::vector<std::uint8_t> rgba(std::size_t(n) * n * 4);
    std::uint32_t seed = 12345;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const unsigned grain = grainy ? seed >> 28 : 0;
            std::uint8_t* p = &rgba[(std::size_t(y) * n + x) * 4];
            p[0] = static_cast<std::uint8_t>(x / 4 + grain);
            p[1] = static_cast<std::uint8_t>(y / 4 + grain / 2);
            p[2] = static_cast<std::uint8_t>(((x / 64) ^ (y / 64)) & 1 ? 200 : 60);
            p[3] = 255;
        }
    std::string p = benchFile(grainy ? "grainy.png" : "smooth.png");
    if (!eng::Device::writePng(p, n, n, rgba)) std::abort();
    return p;
}

// One frame of a 60 Hz game streams 800 frames at 48 kHz; the reader wraps to the start at
// the end, as a looping music voice does.
void BM_OggStreamPerFrame(benchmark::State& state) {
    std::string error;
    auto clip = eng::AudioClip::fromSoundFile(threeMinuteOgg(), error);
    if (!clip || !clip->streamed()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto reader = clip->openStream(error);
    constexpr std::size_t FrameBlock = eng::AudioClip::MixRate / 60;
    std::vector<float> out(FrameBlock * 2);
    for (auto _ : state) {
        std::size_t got = reader->read(out.data(), FrameBlock);
        if (got < FrameBlock) reader->seek(0);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_OggStreamPerFrame)->Unit(benchmark::kMicrosecond);

// What a streamed music file costs at content load: the header, the truncation check (a seek
// to the last frame and its decode) and the seek back.
void BM_OpenLongOgg(benchmark::State& state) {
    const std::string& path = threeMinuteOgg();
    std::string error;
    for (auto _ : state) {
        auto clip = eng::AudioClip::fromSoundFile(path, error);
        if (!clip) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_OpenLongOgg)->Unit(benchmark::kMillisecond);

// A 1024 × 1024 RGBA texture as an image tool writes it: smooth (gradients and bands, which
// compress well) or grainy (noise over the gradients, close to incompressible).
const std::string& texturePng(bool grainy) {
    static const std::string paths[2] = {makeTexture(false), makeTexture(true)};
    return paths[grainy ? 1 : 0];
}

void BM_LoadPng1024(benchmark::State& state) {
    const std::string& path = texturePng(state.range(0) != 0);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        if (!eng::Device::readPng(path, w, h, rgba)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(rgba.data());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_LoadPng1024)->ArgName("grainy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
