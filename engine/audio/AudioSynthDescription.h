#pragma once
// The synthesiser's parsed description, shared by its parser and its renderer (internal to
// engine/audio; callers use AudioSynth or AudioClip::fromSynth).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioFilter.h"

namespace eng::synth {

enum class Kind { Tone, Noise, EngineHum, Layers, Music };
enum class Wave { Sine, Square, Saw, Triangle, Pulse, Noise };
enum class NoiseColor { White, Pink, Brown };
enum class Curve { Linear, Exp };

struct Partial {
    Wave wave = Wave::Sine;
    double ratio = 1.0;
    double gain = 1.0;
    double cents = 0.0;
    double duty = 0.5;
};

struct Sweep {
    bool on = false;
    double to = 0.0;
    double time = -1.0;  // below 0: the whole sound
    Curve curve = Curve::Exp;
};

struct Lfo {
    bool on = false;
    double rate = 0.0;
    double depth = 0.0;
};

struct FilterSettings {
    bool on = false;
    AudioBiquad::Type type = AudioBiquad::Type::LowPass;
    double cutoff = 1000.0;
    double to = -1.0;  // below 0: no sweep
    double time = -1.0;
    Curve curve = Curve::Exp;
    double resonance = 0.707;
};

struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.005;
};

struct Token {
    enum Type { Rest, Hold, Hit, Notes } type = Rest;
    std::vector<double> freqs;
};

struct Track;

struct Sound {
    Kind kind = Kind::Tone;
    double length = -1.0;  // below 0: not given
    double volume = 1.0;
    double start = 0.0;
    bool hasSeed = false;
    std::uint32_t seed = 1;
    // tone and noise
    double freq = -1.0;
    std::vector<Partial> partials;
    NoiseColor color = NoiseColor::White;
    Sweep sweep;
    Lfo vibrato, tremolo;
    FilterSettings filter;
    Envelope envelope;
    // engine hum
    int harmonics = 8;
    double brightness = 0.6;
    double rumble = 0.3;
    double noise = 0.1;
    // layers
    std::vector<Sound> layers;
    // music
    double tempo = 120.0;
    int bars = 1;
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    bool loop = true;
    std::vector<Track> tracks;
};

struct Track {
    Sound instrument;
    double volume = 1.0;
    double gate = 1.0;
    std::vector<Token> pattern;
};

// Parses a whole description (the top level); false with `error` as "path.to.key: reason".
bool parseDescription(const nlohmann::json& description, Sound& sound, int& sampleRate, std::string& error);

}  // namespace eng::synth
