#pragma once
// The sound synthesiser: turns a small JSON description into mono float samples, so the game's
// sounds (engine loops, blips, bursts, music loops) need no binary files. The description format
// is documented in engine/audio/README.md. Output is a pure function of the description.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct SynthOutput {
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, clamped to -1..1
};

// What render() would give, without rendering: its rate and its number of (mono) samples.
struct SynthShape {
    int sampleRate = 44100;
    std::size_t frames = 0;
};

class AudioSynth {
public:
    // False with `error` ("path.to.key: reason") when the description is not valid.
    static bool render(const nlohmann::json& description, SynthOutput& out, std::string& error);
    // The same checks as render() without rendering: true when render() would succeed, and
    // then `shape` (when given) holds the rate and sample count render() gives.
    static bool check(const nlohmann::json& description, std::string& error, SynthShape* shape = nullptr);

    static constexpr double MaxLengthSeconds = 120.0;
};

}  // namespace eng
