// Reading a synthesiser description from JSON: every key is checked (type, range, known name)
// and every error names the key's path.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSynthDescription.h"

namespace eng::synth {

namespace {

using nlohmann::json;

// Checks JSON values one at a time for the parse functions below and holds the first error found.
// The readers return true on success and false after a failure, so calls chain with && and stop at
// the first bad value.
class Reader {
public:
    // Stays empty until something fails; parseDescription() copies it out at the end.
    std::string error;

    // Returns false in every case, so a caller can record the error and leave in a single return
    // statement. The first message is kept and later ones are dropped, which keeps the innermost
    // cause. An empty path means the description itself, so the message then stands without a
    // prefix.
    bool fail(const std::string& path, const std::string& message) {
        if (error.empty()) error = path.empty() ? message : path + ": " + message;
        return false;
    }
    // At the top level the path is empty and the key stands alone. Together with index() this
    // builds paths such as "tracks[0].instrument.freq".
    static std::string join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    // Must come before keys() and the value readers, which look keys up and so rely on having an
    // object.
    bool object(const json& j, const std::string& path) {
        return j.is_object() || fail(path, "must be an object");
    }

    // Rejects a misspelt optional key, which would otherwise be ignored and leave the default in
    // place without a word.
    bool keys(const json& o, const std::string& path, std::initializer_list<std::string_view> allowed) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                return fail(join(path, it.key()), "unknown key");
        }
        return true;
    }

    // Reads o[key] into out when present; `required` makes a missing key an error.
    bool number(const json& o, std::string_view key, const std::string& path, double& out, double lo, double hi,
                bool required = false) {
        auto it = o.find(key);
        // A missing optional key leaves `out` untouched, so the default already in the caller's
        // struct stays in force.
        if (it == o.end()) return !required || fail(join(path, key), "missing");
        if (!it->is_number()) return fail(join(path, key), "must be a number");
        double v = it->get<double>();
        // Both ends are accepted. Written as a negated "inside" test so that NaN, which fails
        // every comparison, is rejected too.
        if (!(v >= lo && v <= hi)) return fail(join(path, key), "must be within " + num(lo) + " .. " + num(hi));
        out = v;
        return true;
    }

    // Like number() but the lower end is excluded (lengths, rates).
    bool positive(const json& o, std::string_view key, const std::string& path, double& out, double hi,
                  bool required = false) {
        auto it = o.find(key);
        if (it == o.end()) return !required || fail(join(path, key), "missing");
        if (!it->is_number()) return fail(join(path, key), "must be a number");
        double v = it->get<double>();
        // Excluding 0 and below also keeps a given value apart from the negative "not given"
        // defaults of fields such as Sound::length and Sweep::time.
        if (!(v > 0.0 && v <= hi)) return fail(join(path, key), "must be above 0 and at most " + num(hi));
        out = v;
        return true;
    }

    // Takes only numbers stored as integers: 4 passes, 4.0 is refused. `out` is written only after
    // the range check. `hi` must be below the largest long long, because hi + 1 is computed here.
    bool integer(const json& o, std::string_view key, const std::string& path, long long& out, long long lo,
                 long long hi, bool required = false) {
        auto it = o.find(key);
        if (it == o.end()) return !required || fail(join(path, key), "missing");
        if (!it->is_number_integer())
            return fail(join(path, key), "must be a whole number");
        long long v = 0;
        if (it->is_number_unsigned()) {
            unsigned long long u = it->get<unsigned long long>();
            // A huge unsigned value could turn negative in the cast, so anything above `hi`
            // becomes hi + 1 and fails the range check below. With hi = 4294967295, an input of
            // 5000000000 becomes 4294967296 and is refused.
            v = u > static_cast<unsigned long long>(hi) ? hi + 1 : static_cast<long long>(u);
        } else {
            v = it->get<long long>();
        }
        if (v < lo || v > hi)
            return fail(join(path, key), "must be within " + std::to_string(lo) + " .. " + std::to_string(hi));
        out = v;
        return true;
    }

    bool boolean(const json& o, std::string_view key, const std::string& path, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_boolean()) return fail(join(path, key), "must be true or false");
        out = it->get<bool>();
        return true;
    }

    // A string that must be one of `names`; returns its index through `out`.
    bool choice(const json& o, std::string_view key, const std::string& path,
                std::initializer_list<std::string_view> names, int& out) {
        // A missing key is fine and leaves `out` as it was, so the index the caller puts there
        // beforehand is the default. A value that is not a string falls through to the same error
        // as an unknown name.
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (it->is_string()) {
            const std::string& s = it->get_ref<const std::string&>();
            int i = 0;
            for (std::string_view n : names) {
                if (s == n) {
                    out = i;
                    return true;
                }
                ++i;
            }
        }
        std::string list;
        for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        return fail(join(path, key), "must be one of " + list);
    }

private:
    // Streaming prints a limit as "24000", where std::to_string would give "24000.000000".
    static std::string num(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

// Upper limit for tone frequencies, sweep targets and filter cutoffs. It is fixed and does not
// depend on the chosen sample rate.
constexpr double MaxFreq = 24000.0;
constexpr double MaxLen = AudioSynth::MaxLengthSeconds;

// Where a sound stands in the description. It decides whether "rate" or "start" is allowed,
// whether a tone or noise must give its length and frequency, and which kinds are refused.
enum class Context { Top, Layer, Instrument };

// Declared ahead because parseTracks() calls it for each instrument while it calls parseTracks()
// for music. The default depth of 0 serves the top-level call.
bool parseSound(Reader& r, const json& j, const std::string& path, Context context, Sound& s, int depth = 0);

// The names must stay in the order of the Wave enumerators, since the index found is cast straight
// to the enum; "triangle" is index 3, Wave::Triangle. The current value goes in as the default.
// parseCurve() works the same way.
bool parseWave(Reader& r, const json& o, std::string_view key, const std::string& path, Wave& wave) {
    int w = static_cast<int>(wave);
    if (!r.choice(o, key, path, {"sine", "square", "saw", "triangle", "pulse", "noise"}, w)) return false;
    wave = static_cast<Wave>(w);
    return true;
}

bool parseCurve(Reader& r, const json& o, const std::string& path, Curve& curve) {
    int c = static_cast<int>(curve);
    if (!r.choice(o, "curve", path, {"linear", "exp"}, c)) return false;
    curve = static_cast<Curve>(c);
    return true;
}

// An absent envelope, or any absent stage in it, keeps the defaults of Envelope. The && chain
// matters: the object test has to pass before the keys are looked up.
bool parseEnvelope(Reader& r, const json& o, const std::string& path, Envelope& e) {
    auto it = o.find("envelope");
    if (it == o.end()) return true;
    std::string p = Reader::join(path, "envelope");
    return r.object(*it, p) && r.keys(*it, p, {"attack", "decay", "sustain", "release"}) &&
           r.number(*it, "attack", p, e.attack, 0.0, MaxLen) && r.number(*it, "decay", p, e.decay, 0.0, MaxLen) &&
           r.number(*it, "sustain", p, e.sustain, 0.0, 1.0) && r.number(*it, "release", p, e.release, 0.0, MaxLen);
}

// Shared by vibrato and tremolo, which differ in the largest depth they accept. The block is
// optional, but once present both rate and depth are required, as their defaults of 0 would
// describe no movement.
bool parseLfo(Reader& r, const json& o, std::string_view key, const std::string& path, double maxDepth, Lfo& l) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    std::string p = Reader::join(path, key);
    l.on = true;
    return r.object(*it, p) && r.keys(*it, p, {"rate", "depth"}) && r.positive(*it, "rate", p, l.rate, 100.0, true) &&
           r.number(*it, "depth", p, l.depth, 0.0, maxDepth, true);
}

bool parseSweep(Reader& r, const json& o, const std::string& path, Sweep& s) {
    auto it = o.find("sweep");
    if (it == o.end()) return true;
    std::string p = Reader::join(path, "sweep");
    s.on = true;
    // Only the target is required. Without "time" the field stays at -1, which stands for the
    // whole sound.
    return r.object(*it, p) && r.keys(*it, p, {"to", "time", "curve"}) &&
           r.number(*it, "to", p, s.to, 1.0, MaxFreq, true) && r.positive(*it, "time", p, s.time, MaxLen) &&
           parseCurve(r, *it, p, s.curve);
}

bool parseFilter(Reader& r, const json& o, const std::string& path, FilterSettings& f) {
    auto it = o.find("filter");
    if (it == o.end()) return true;
    std::string p = Reader::join(path, "filter");
    f.on = true;
    // Index 0 is the default, so a filter without "type" is a lowpass. The three names must follow
    // the order of AudioBiquad::Type, because the index is cast to it below.
    int type = 0;
    if (!r.object(*it, p) || !r.keys(*it, p, {"type", "cutoff", "to", "time", "curve", "resonance"}) ||
        !r.choice(*it, "type", p, {"lowpass", "highpass", "bandpass"}, type))
        return false;
    f.type = static_cast<AudioBiquad::Type>(type);
    // "cutoff" is required; "to" may be left out and then stays below 0, meaning no sweep. Its
    // lower limit of 10 keeps a given target from looking like that marker.
    return r.number(*it, "cutoff", p, f.cutoff, 10.0, MaxFreq, true) && r.number(*it, "to", p, f.to, 10.0, MaxFreq) &&
           r.positive(*it, "time", p, f.time, MaxLen) && parseCurve(r, *it, p, f.curve) &&
           r.number(*it, "resonance", p, f.resonance, 0.1, 20.0);
}

// Fills s.partials in one of two ways: the short form, with "wave" and "duty" on the sound itself,
// gives one partial at ratio and gain 1; the "waves" list gives 1 to 16. On success a tone
// therefore has at least one partial.
bool parsePartials(Reader& r, const json& o, const std::string& path, Sound& s) {
    auto it = o.find("waves");
    if (it == o.end()) {
        Partial p;
        if (!parseWave(r, o, "wave", path, p.wave) || !r.number(o, "duty", path, p.duty, 0.01, 0.99)) return false;
        s.partials.push_back(p);
        return true;
    }
    std::string wp = Reader::join(path, "waves");
    // With a list, each partial has its own wave and duty, so values on the sound itself would
    // have no partial to apply to.
    if (o.contains("wave") || o.contains("duty")) return r.fail(wp, "give either 'wave' or 'waves', not both");
    if (!it->is_array() || it->empty() || it->size() > 16) return r.fail(wp, "must be a list of 1 to 16 partials");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        std::string ep = Reader::index(wp, i);
        Partial p;
        if (!r.object(e, ep) || !r.keys(e, ep, {"wave", "ratio", "gain", "detune", "duty"}) ||
            !parseWave(r, e, "wave", ep, p.wave) || !r.positive(e, "ratio", ep, p.ratio, 64.0) ||
            !r.number(e, "gain", ep, p.gain, 0.0, 4.0) || !r.number(e, "detune", ep, p.cents, -1200.0, 1200.0) ||
            !r.number(e, "duty", ep, p.duty, 0.01, 0.99))
            return false;
        s.partials.push_back(p);
    }
    return true;
}

// "C4", "F#3", "Bb2": A4 is 440 Hz.
bool parseNote(std::string_view text, double& freq) {
    // Semitones above C, indexed from the letter A. A and B come out highest because octave
    // numbers change at C, not at A.
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text.size() > 3) return false;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return false;
    // An accidental may carry the result past the octave's edge, and the sum still comes out
    // right: "Cb4" gives -1 here and ends as note 59, the same as "B3".
    int semis = semitones[letter - 'A'];
    std::size_t at = 1;
    if (text.size() == 3) {
        if (text[1] == '#') semis += 1;
        else if (text[1] == 'b') semis -= 1;
        else return false;
        at = 2;
    }
    if (text[at] < '0' || text[at] > '9') return false;
    // MIDI numbering, where C4 is 60 and A4 is 69. "Bb2" gives 12 * 3 + 10 = 46, which is 23
    // semitones below A4, about 116.5 Hz. One octave digit is read, so octaves run from 0 to 9.
    int midi = 12 * (text[at] - '0' + 1) + semis;
    freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Splits the text at whitespace into one token per step, so "C4+E4 - | ." gives a chord, a hold
// and a rest. Bar lines only help the reader: they add no step and are not checked against
// beats_per_bar. The number of steps is not compared with the length of the loop here either.
bool parsePattern(Reader& r, const std::string& text, const std::string& path, std::vector<Token>& pattern) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "|") continue;
        Token t;
        if (word == ".") t.type = Token::Rest;
        else if (word == "-") t.type = Token::Hold;
        else if (word == "x") t.type = Token::Hit;
        else {
            t.type = Token::Notes;
            std::size_t from = 0;
            // Uses <= so that a trailing '+' is still examined: in "C4+" the second pass starts at
            // 3, the word's size, and gets an empty note, which parseNote() refuses.
            while (from <= word.size()) {
                std::size_t plus = word.find('+', from);
                std::string_view note(word.data() + from, (plus == std::string::npos ? word.size() : plus) - from);
                double f = 0;
                if (!parseNote(note, f))
                    return r.fail(path, "bad note '" + std::string(note) + "' in '" + word + "' (step " +
                                            std::to_string(pattern.size() + 1) + ")");
                t.freqs.push_back(f);
                if (t.freqs.size() > 8) return r.fail(path, "a chord of more than 8 notes in '" + word + "'");
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        pattern.push_back(std::move(t));
    }
    if (pattern.empty()) return r.fail(path, "has no steps");
    return true;
}

// Each track needs an instrument and notes, while volume and gate are optional. Instruments go
// back through parseSound() one level deeper, so they count towards MaxNesting.
bool parseTracks(Reader& r, const json& o, const std::string& path, Sound& s, int depth) {
    auto it = o.find("tracks");
    std::string tp = Reader::join(path, "tracks");
    if (it == o.end()) return r.fail(tp, "missing");
    if (!it->is_array() || it->empty() || it->size() > 16) return r.fail(tp, "must be a list of 1 to 16 tracks");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        std::string ep = Reader::index(tp, i);
        Track t;
        if (!r.object(e, ep) || !r.keys(e, ep, {"instrument", "notes", "volume", "gate"}) ||
            !r.number(e, "volume", ep, t.volume, 0.0, 4.0) || !r.positive(e, "gate", ep, t.gate, 1.0))
            return false;
        auto inst = e.find("instrument");
        if (inst == e.end()) return r.fail(Reader::join(ep, "instrument"), "missing");
        if (!parseSound(r, *inst, Reader::join(ep, "instrument"), Context::Instrument, t.instrument, depth + 1))
            return false;
        auto notes = e.find("notes");
        std::string np = Reader::join(ep, "notes");
        if (notes == e.end()) return r.fail(np, "missing");
        if (!notes->is_string()) return r.fail(np, "must be a string of steps");
        if (!parsePattern(r, notes->get<std::string>(), np, t.pattern)) return false;
        s.tracks.push_back(std::move(t));
    }
    return true;
}

// Layers and instruments nest; a few levels make any sound, more is a mistake.
constexpr int MaxNesting = 4;

// Works in a fixed order: shape and depth, kind, allowed keys, shared values, then the values of
// that kind. Later steps rely on earlier ones, for instance on the kind being known before the
// keys are judged. On failure `s` may be partly filled and should not be used.
bool parseSound(Reader& r, const json& j, const std::string& path, Context context, Sound& s, int depth) {
    if (!r.object(j, path)) return false;
    // The top level is depth 0, so depth 4 still passes and 5 fails. Testing before any recursion
    // also bounds the stack used by a deeply nested description.
    if (depth > MaxNesting) return r.fail(path, "nested more than " + std::to_string(MaxNesting) + " levels deep");
    int kind = -1;
    std::string kp = Reader::join(path, "synth");
    // choice() accepts a missing key, which would leave `kind` at -1 and make the cast below
    // meaningless, so presence is tested first.
    if (!j.contains("synth")) return r.fail(kp, "missing (tone, noise, engine_hum, layers or music)");
    if (!r.choice(j, "synth", path, {"tone", "noise", "engine_hum", "layers", "music"}, kind)) return false;
    s.kind = static_cast<Kind>(kind);
    if (context == Context::Instrument && (s.kind == Kind::Music || s.kind == Kind::EngineHum))
        return r.fail(kp, "an instrument is a tone, noise or layers");

    // Keys every kind accepts, plus the ones of its context.
    std::vector<std::string_view> allowed = {"synth", "volume", "seed", "length"};
    if (context == Context::Top) allowed.push_back("rate");
    if (context == Context::Layer) allowed.push_back("start");
    switch (s.kind) {
        case Kind::Tone:
            allowed.insert(allowed.end(),
                           {"freq", "wave", "waves", "duty", "sweep", "vibrato", "tremolo", "envelope", "filter"});
            break;
        case Kind::Noise: allowed.insert(allowed.end(), {"color", "tremolo", "envelope", "filter"}); break;
        case Kind::EngineHum:
            allowed.insert(allowed.end(), {"freq", "harmonics", "brightness", "rumble", "noise", "filter"});
            break;
        case Kind::Layers: allowed.push_back("layers"); break;
        case Kind::Music:
            allowed.insert(allowed.end(), {"tempo", "bars", "beats_per_bar", "steps_per_beat", "loop", "tracks"});
            break;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            return r.fail(Reader::join(path, it.key()), "unknown key for synth '" + j["synth"].get<std::string>() + "'");
    }

    long long seed = 1;
    // "start" is read in every context, but the key check above lets it through only for layers;
    // elsewhere it stays 0.
    if (!r.number(j, "volume", path, s.volume, 0.0, 4.0) || !r.number(j, "start", path, s.start, 0.0, MaxLen) ||
        !r.integer(j, "seed", path, seed, 0, 0xFFFFFFFFll))
        return false;
    // Keeps an explicit seed of 1 apart from the default, which is also 1.
    s.hasSeed = j.contains("seed");
    s.seed = static_cast<std::uint32_t>(seed);

    // A length is required where nothing else decides it: standalone tones and noises.
    bool lengthRequired = (s.kind == Kind::Tone || s.kind == Kind::Noise) && context != Context::Instrument;
    if (s.kind != Kind::Music && !r.positive(j, "length", path, s.length, MaxLen, lengthRequired)) return false;
    if (s.kind == Kind::Music && j.contains("length"))
        return r.fail(Reader::join(path, "length"), "a music loop's length comes from tempo and bars");

    switch (s.kind) {
        case Kind::Tone:
            if (!r.number(j, "freq", path, s.freq, 1.0, MaxFreq, context != Context::Instrument)) return false;
            // An instrument may leave out "freq", which then stays at -1, and a sweep would have
            // no fixed frequency to begin from.
            if (j.contains("sweep") && s.freq < 0)
                return r.fail(Reader::join(path, "sweep"), "needs the instrument's 'freq' to sweep from");
            return parsePartials(r, j, path, s) && parseSweep(r, j, path, s.sweep) &&
                   parseLfo(r, j, "vibrato", path, 24.0, s.vibrato) && parseLfo(r, j, "tremolo", path, 1.0, s.tremolo) &&
                   parseEnvelope(r, j, path, s.envelope) && parseFilter(r, j, path, s.filter);
        case Kind::Noise: {
            int color = 0;
            if (!r.choice(j, "color", path, {"white", "pink", "brown"}, color)) return false;
            s.color = static_cast<NoiseColor>(color);
            // Gives a noise sound one partial, so that tones and noises alike leave here with a
            // non-empty list.
            s.partials.push_back(Partial{Wave::Noise});
            return parseLfo(r, j, "tremolo", path, 1.0, s.tremolo) && parseEnvelope(r, j, path, s.envelope) &&
                   parseFilter(r, j, path, s.filter);
        }
        case Kind::EngineHum: {
            long long harmonics = s.harmonics;
            // A hum's length is optional and falls back to one second in every context where a hum
            // is allowed.
            if (s.length < 0) s.length = 1.0;
            if (!r.number(j, "freq", path, s.freq, 5.0, 1000.0, true) ||
                !r.integer(j, "harmonics", path, harmonics, 1, 32) ||
                !r.number(j, "brightness", path, s.brightness, 0.0, 1.0) ||
                !r.number(j, "rumble", path, s.rumble, 0.0, 1.0) || !r.number(j, "noise", path, s.noise, 0.0, 1.0) ||
                !parseFilter(r, j, path, s.filter))
                return false;
            s.harmonics = static_cast<int>(harmonics);
            return true;
        }
        case Kind::Layers: {
            auto it = j.find("layers");
            std::string lp = Reader::join(path, "layers");
            if (it == j.end()) return r.fail(lp, "missing");
            if (!it->is_array() || it->empty() || it->size() > 32) return r.fail(lp, "must be a list of 1 to 32 sounds");
            for (std::size_t i = 0; i < it->size(); ++i) {
                Sound layer;
                if (!parseSound(r, (*it)[i], Reader::index(lp, i), Context::Layer, layer, depth + 1)) return false;
                if (layer.kind == Kind::Music) return r.fail(Reader::index(lp, i), "music cannot be a layer");
                if (layer.kind == Kind::Tone || layer.kind == Kind::Noise) {
                    if (layer.length < 0) return r.fail(Reader::join(Reader::index(lp, i), "length"), "missing");
                }
                s.layers.push_back(std::move(layer));
            }
            return true;
        }
        case Kind::Music: {
            long long bars = 0, beats = s.beatsPerBar, steps = s.stepsPerBeat;
            if (!r.number(j, "tempo", path, s.tempo, 20.0, 400.0, true) || !r.integer(j, "bars", path, bars, 1, 64, true) ||
                !r.integer(j, "beats_per_bar", path, beats, 1, 16) || !r.integer(j, "steps_per_beat", path, steps, 1, 8) ||
                !r.boolean(j, "loop", path, s.loop))
                return false;
            s.bars = static_cast<int>(bars);
            s.beatsPerBar = static_cast<int>(beats);
            s.stepsPerBeat = static_cast<int>(steps);
            // Beats times seconds per beat. At tempo 120 with 4 beats per bar, 60 bars make
            // exactly 120 s and pass, while 61 make 122 s and fail. Steps per beat only divide the
            // beat, so they play no part.
            if (s.bars * s.beatsPerBar * 60.0 / s.tempo > MaxLen)
                return r.fail(Reader::join(path, "bars"), "the loop would be longer than " +
                                                              std::to_string(static_cast<int>(MaxLen)) + " s");
            return parseTracks(r, j, path, s, depth);
        }
    }
    return true;
}

}  // namespace

// `sampleRate` is written only on success, whereas `sound` may be left half filled after a
// failure.
bool parseDescription(const nlohmann::json& description, Sound& sound, int& sampleRate, std::string& error) {
    Reader reader;
    double rate = 44100;
    // The sound is parsed first because that proves the description is an object, which the lookup
    // of "rate" needs.
    if (!parseSound(reader, description, "", Context::Top, sound) ||
        !reader.number(description, "rate", "", rate, 8000, 96000)) {
        error = reader.error;
        return false;
    }
    // Reading the rate as a double lets 44100.0 through as well as 44100, and this test then
    // refuses a fraction such as 44100.5.
    if (rate != std::floor(rate)) {
        error = "rate: must be a whole number of Hz";
        return false;
    }
    sampleRate = static_cast<int>(rate);
    return true;
}

}  // namespace eng::synth
