// Rendering a parsed synthesiser description into samples: oscillators, noise, envelopes,
// filters, layering and the music sequencer.
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioSynthDescription.h"

namespace eng {

namespace {

using namespace synth;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Hashes two numbers into one seed. The shifts and multiplications spread every input bit, so
// neighbouring inputs such as layers 1 and 2 start unrelated noise; unsigned overflow simply
// wraps.
std::uint32_t mixSeed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// xorshift32: tiny, fast and the same everywhere.
class NoiseSource {
public:
    // The low bit is forced on because xorshift can never leave a state of zero.
    NoiseSource(std::uint32_t seed, NoiseColor color) : state_(mixSeed(seed, 0x51ED) | 1u), color_(color) {}
    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly, which maps them onto -1 up to just below 1.
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float next() {
        float w = white();
        switch (color_) {
            case NoiseColor::White: return w;
            case NoiseColor::Pink: {  // Paul Kellet's filter bank
                b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
                b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
                b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
                b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
                b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
                b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
                // b_[6] is read before it is overwritten, so it adds a share of the previous white
                // sample. Swapping these two lines would change the colour of the noise.
                float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
                b_[6] = w * 0.115926f;
                return pink * 0.11f;
            }
            case NoiseColor::Brown:
                // A running sum that leaks: dividing by 1.02 pulls it back toward zero, so it
                // stays within -1..1 instead of wandering off. The factor after it raises the
                // level.
                b_[0] = (b_[0] + 0.02f * w) / 1.02f;
                return b_[0] * 3.5f;
        }
        return w;
    }

private:
    std::uint32_t state_;
    NoiseColor color_;
    float b_[7] = {};
};

// The correction that rounds off a jump at phase 0, nonzero only within one step `dt` on either
// side. It runs from -1 at t = 0 up to 0 at t = dt, and from 0 at 1 - dt up to 1 just before the
// wrap. Subtracted from a saw, it brings both sides of the jump to 0, so they meet in the middle.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One period of each wave over phase 0..1; square, pulse and saw are band-limited with polyBLEP
// so high notes do not fizz.
double oscillator(Wave wave, double phase, double dt, double duty) {
    // Above half a cycle per sample the two ranges in polyBlep would overlap.
    dt = std::min(dt, 0.5);
    switch (wave) {
        case Wave::Sine: return std::sin(TwoPi * phase);
        case Wave::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, dt);
        // Starts at 1, reaches -1 at phase 0.5 and returns. It has corners but no jumps, so it
        // gets no correction.
        case Wave::Triangle: return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Wave::Square: duty = 0.5; [[fallthrough]];
        case Wave::Pulse: {
            double v = phase < duty ? 1.0 : -1.0;
            v += polyBlep(phase, dt);
            // The wave rises at phase 0 and falls at `duty`, and each edge needs its own
            // correction. The shift moves the falling edge to phase 0: with duty 0.25, phase 0.25
            // becomes 1.0, whose fraction is 0.
            double shifted = phase + 1.0 - duty;
            v -= polyBlep(shifted - std::floor(shifted), dt);
            return v;
        }
        // Noise has no phase; renderVoice draws it from its NoiseSource and does not call this for
        // such partials.
        case Wave::Noise: return 0.0;
    }
    return 0.0;
}

// Clamping t makes a finished sweep hold its target. The non-linear curve moves by equal ratios in
// equal times: from 100 to 400, halfway is 200, where the linear one gives 250.
double curveAt(Curve curve, double from, double to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return curve == Curve::Linear ? from + (to - from) * t : from * std::pow(to / from, t);
}

// Attack, decay and sustain while the gate is open; release from the level reached at the gate.
double envelopeAt(const Envelope& e, double t, double gate) {
    auto ads = [&e](double x) {
        if (x < e.attack) return x / e.attack;
        x -= e.attack;
        if (x < e.decay) return 1.0 + (e.sustain - 1.0) * (x / e.decay);
        return e.sustain;
    };
    if (t < gate) return ads(t);
    double r = t - gate;
    if (r >= e.release) return 0.0;
    return ads(gate) * (1.0 - r / e.release);
}

// Handed down through nested sounds: layers and music notes each get a copy with their own seed
// and gate, and notes their own pitch.
struct RenderContext {
    int rate = 44100;
    std::uint32_t seed = 1;
    double pitch = 1.0;  // frequency ratio a music note applies to its instrument
    double gate = -1.0;  // music note-off time; below 0: the sound's own length decides
};

// Rounds to the nearest sample and gives at least one. The renderers and soundFrames both size
// through this, which keeps a predicted length equal to the rendered one.
std::size_t sampleCount(double seconds, int rate) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(seconds * rate)));
}

// Adds `src` × gain into `dst` at `offset`, wrapping around the end when `wrap` is set.
void addInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t offset, double gain, bool wrap) {
    std::size_t n = dst.size();
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t at = offset + i;
        if (at >= n) {
            if (!wrap) break;
            // A modulo, not a single subtraction, because a long tail may go round a short loop
            // more than once.
            at %= n;
        }
        dst[at] += static_cast<float>(src[i] * gain);
    }
}

// Runs a filter over a loop twice and keeps the second pass, so the filter's state at the
// start matches the end and the loop stays seamless.
void filterLoop(const FilterSettings& f, int rate, std::vector<float>& buf) {
    AudioBiquad bq;
    bq.set(f.type, f.cutoff, f.resonance, rate);
    for (float v : buf) bq.process(v);
    for (float& v : buf) v = bq.process(v);
}

// Declared ahead because layers and music render their parts through it, and a part may itself be
// of any kind.
std::vector<float> renderSound(const Sound& s, const RenderContext& ctx);

std::vector<float> renderVoice(const Sound& s, const RenderContext& ctx) {
    const Envelope& env = s.envelope;
    double gate, total;
    // A negative length means the sound leaves it to the note: the release then follows the gate.
    // Otherwise the release fits inside the length, so 1.0 s with a 0.3 s release closes its gate
    // at 0.7 s.
    if (ctx.gate >= 0.0 && s.length < 0.0) {
        gate = ctx.gate;
        total = gate + env.release;
    } else {
        total = s.length;
        gate = std::max(0.0, total - env.release);
    }
    std::size_t n = sampleCount(total, ctx.rate);
    std::vector<float> out(n);

    double rate = ctx.rate;
    // renderMusic divides by the same 440 fallback to get its pitch ratio, so the two must stay
    // equal. The sweep's target is scaled too, which keeps the interval of the sweep the same for
    // every note.
    double baseFreq = (s.freq > 0 ? s.freq : 440.0) * ctx.pitch;
    double sweepTo = s.sweep.to * ctx.pitch;
    double sweepTime = s.sweep.time > 0 ? s.sweep.time : total;
    double filterTime = s.filter.time > 0 ? s.filter.time : total;
    bool filterSweeps = s.filter.on && s.filter.to > 0;

    std::vector<double> phase(s.partials.size(), 0.0);
    std::vector<double> ratio(s.partials.size());
    for (std::size_t p = 0; p < s.partials.size(); ++p)
        ratio[p] = s.partials[p].ratio * std::pow(2.0, s.partials[p].cents / 1200.0);
    NoiseSource noise(ctx.seed, s.color);
    AudioBiquad filter;
    if (s.filter.on) filter.set(s.filter.type, s.filter.cutoff, s.filter.resonance, rate);

    for (std::size_t i = 0; i < n; ++i) {
        double t = i / rate;
        double f = s.sweep.on ? curveAt(s.sweep.curve, baseFreq, sweepTo, t / sweepTime) : baseFreq;
        // The depth is in semitones: 0.5 swings the frequency by a factor of up to about 1.029
        // each way.
        if (s.vibrato.on) f *= std::pow(2.0, s.vibrato.depth / 12.0 * std::sin(TwoPi * s.vibrato.rate * t));
        double v = 0.0;
        for (std::size_t p = 0; p < s.partials.size(); ++p) {
            const Partial& part = s.partials[p];
            if (part.wave == Wave::Noise) {
                v += part.gain * noise.next();
                continue;
            }
            double dt = f * ratio[p] / rate;
            v += part.gain * oscillator(part.wave, phase[p], dt, part.duty);
            // Phase is accumulated step by step, not computed as frequency times time, so a sweep
            // or vibrato bends the pitch without a jump in the wave. Dropping the whole part keeps
            // it in the 0..1 range that oscillator() expects.
            phase[p] += dt;
            phase[p] -= std::floor(phase[p]);
        }
        if (s.filter.on) {
            // Coefficients are refreshed every 32 samples, about 0.7 ms at 44100 Hz, which avoids
            // working them out for each sample. Sample 0 is included, so the sweep begins at its
            // start value.
            if (filterSweeps && i % 32 == 0)
                filter.set(s.filter.type, curveAt(s.filter.curve, s.filter.cutoff, s.filter.to, t / filterTime),
                           s.filter.resonance, rate);
            v = filter.process(static_cast<float>(v));
        }
        double amp = envelopeAt(env, t, gate) * s.volume;
        // Tremolo only lowers the level, moving between full and 1 - depth.
        if (s.tremolo.on) amp *= 1.0 - s.tremolo.depth * (0.5 + 0.5 * std::sin(TwoPi * s.tremolo.rate * t));
        out[i] = static_cast<float>(v * amp);
    }
    return out;
}

// A motor's drone built to loop: every component repeats a whole number of times over the
// clip, so the end joins the start without a click.
std::vector<float> renderEngineHum(const Sound& s, const RenderContext& ctx) {
    std::size_t n = sampleCount(s.length, ctx.rate);
    // The pattern repeats every two firings (a slightly uneven twin); fit whole cycles.
    double cycleFreq = s.freq * ctx.pitch / 2.0;
    // Rounding to whole cycles shifts the pitch slightly: 2 s at 45.3 Hz asks for 45.3 cycles and
    // gets 45, so it sounds at 45 Hz. A very short clip still gets one cycle.
    std::uint64_t cycles = std::max<std::uint64_t>(1, std::llround(s.length * cycleFreq));

    NoiseSource rng(ctx.seed, NoiseColor::White);
    std::vector<double> amp(s.harmonics + 1), phaseOffset(s.harmonics + 1);
    double total = s.rumble + s.noise;
    for (int h = 1; h <= s.harmonics; ++h) {
        // Each harmonic is `brightness` times the one before. The phases are spread over a full
        // turn by the seeded generator, so the peaks do not all line up and the same seed gives
        // the same hum.
        amp[h] = std::pow(s.brightness, h - 1);
        phaseOffset[h] = (rng.white() + 1.0) * std::numbers::pi;
        total += amp[h];
    }
    // The sum of the component weights sets the scale, so more harmonics or more rumble do not
    // simply make the hum louder.
    double norm = total > 0 ? 0.9 / total : 0.0;

    std::vector<float> chuff(n);
    // Uses the generator after the phases have been drawn, so changing the number of harmonics
    // also changes this noise.
    for (float& v : chuff) v = rng.white();
    FilterSettings smooth;
    // Kept under half the sample rate, however high the motor's frequency goes.
    smooth.cutoff = std::min(s.freq * ctx.pitch * 6.0, 0.45 * ctx.rate);
    filterLoop(smooth, ctx.rate, chuff);

    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Exact integer phase over the loop: no drift, so sample n would equal sample 0.
        double theta = TwoPi * static_cast<double>((i * cycles) % n) / static_cast<double>(n);
        // Peaks twice per cycle, once for each firing; squaring it below narrows the noise into
        // bursts around those peaks.
        double firing = 0.5 + 0.5 * std::cos(2.0 * theta);
        double v = 0.0;
        for (int h = 1; h <= s.harmonics; ++h) v += amp[h] * std::sin(2.0 * h * theta + phaseOffset[h]);
        // The rumble terms turn once per cycle, at half the firing rate, which is what makes one
        // firing differ from the next.
        v *= 1.0 - 0.5 * s.rumble * (0.5 + 0.5 * std::cos(theta));
        v += s.rumble * std::sin(theta);
        v += s.noise * 4.0 * chuff[i] * firing * firing;
        out[i] = static_cast<float>(v * norm * s.volume);
    }
    if (s.filter.on) filterLoop(s.filter, ctx.rate, out);
    return out;
}

std::vector<float> renderLayers(const Sound& s, const RenderContext& ctx) {
    std::vector<std::vector<float>> parts;
    std::vector<std::size_t> offsets;
    std::size_t end = 0;
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        const Sound& layer = s.layers[i];
        RenderContext lc = ctx;
        // Layers keep their own lengths even inside a music note, so the note's gate is taken
        // away; the pitch still passes through.
        lc.gate = -1.0;
        // Without a seed of its own, a layer gets one from its position, so two equal noise layers
        // do not double the same samples.
        lc.seed = layer.hasSeed ? layer.seed : mixSeed(ctx.seed, static_cast<std::uint32_t>(i + 1));
        parts.push_back(renderSound(layer, lc));
        offsets.push_back(static_cast<std::size_t>(std::llround(layer.start * ctx.rate)));
        end = std::max(end, offsets.back() + parts.back().size());
    }
    // A set length cuts off layers that run past it; without one, the clip lasts until the last
    // layer ends.
    std::size_t n = s.length > 0 ? sampleCount(s.length, ctx.rate) : end;
    std::vector<float> out(n);
    for (std::size_t i = 0; i < parts.size(); ++i) addInto(out, parts[i], offsets[i], s.volume, false);
    return out;
}

// At 120 beats per minute with 4 steps to the beat, a step lasts 0.125 s.
double stepSeconds(const Sound& music) { return 60.0 / music.tempo / music.stepsPerBeat; }

// Calls fn(step, heldSteps, token) for every note or hit of a track over the whole loop. A note
// lasts while the following steps are holds; in a loop the holds may wrap round to the start.
template <class Fn>
void forEachNote(const Sound& music, const Track& track, Fn&& fn) {
    std::size_t steps = static_cast<std::size_t>(music.bars) * music.beatsPerBar * music.stepsPerBeat;
    // A pattern shorter than the piece repeats from its start.
    auto at = [&](std::size_t step) -> const Token& { return track.pattern[step % track.pattern.size()]; };
    for (std::size_t i = 0; i < steps; ++i) {
        const Token& token = at(i);
        if (token.type == Token::Rest || token.type == Token::Hold) continue;
        // Counts the note's own step plus the holds after it, so note, hold, hold, rest gives 3.
        // The cap at `steps` stops a note from being held round the loop more than once.
        std::size_t held = 1;
        while (held < steps && (music.loop || i + held < steps) && at((i + held) % steps).type == Token::Hold) ++held;
        fn(i, held, token);
    }
}

std::vector<float> renderMusic(const Sound& s, const RenderContext& ctx) {
    double step = stepSeconds(s);
    std::size_t steps = static_cast<std::size_t>(s.bars) * s.beatsPerBar * s.stepsPerBeat;
    std::vector<float> out(sampleCount(steps * step, ctx.rate));

    for (std::size_t k = 0; k < s.tracks.size(); ++k) {
        const Track& track = s.tracks[k];
        const Sound& inst = track.instrument;
        // The frequency at which the instrument sounds unshifted. A hit uses it directly and so
        // gets pitch 1, while a note at twice this frequency gets pitch 2.
        double instFreq = inst.kind == Kind::Tone && inst.freq > 0 ? inst.freq : 440.0;
        forEachNote(s, track, [&](std::size_t i, std::size_t held, const Token& token) {
            RenderContext nc = ctx;
            // A note held for 3 steps of 0.125 s with a track gate of 0.8 closes after 0.3 s; an
            // instrument without its own length then adds its release.
            nc.gate = held * step * track.gate;
            std::size_t offset = static_cast<std::size_t>(std::llround(i * step * ctx.rate));
            std::vector<double> freqs = token.type == Token::Hit ? std::vector<double>{instFreq} : token.freqs;
            for (std::size_t c = 0; c < freqs.size(); ++c) {
                nc.pitch = freqs[c] / instFreq;
                // Track, step and place in the chord all enter the seed, with 16 numbers set aside
                // per step, so repeated noise hits do not sound identical.
                std::uint32_t noteSeed = mixSeed(mixSeed(ctx.seed, static_cast<std::uint32_t>(k)),
                                                 static_cast<std::uint32_t>(i * 16 + c));
                nc.seed = inst.hasSeed ? inst.seed : noteSeed;
                // In a loop, tails that pass the end are folded into the beginning, where they
                // would be heard on the next round.
                addInto(out, renderSound(inst, nc), offset, track.volume, s.loop);
            }
        });
    }
    for (float& v : out) v = static_cast<float>(v * s.volume);
    return out;
}

// Seconds of oscillator work a render takes (sound length × parallel parts), to refuse a
// description that would stall loading for minutes.
double renderCost(const Sound& s, double gate) {
    switch (s.kind) {
        case Kind::Tone:
        case Kind::Noise: {
            // Follows the length rule of renderVoice; the two must change together or the estimate
            // no longer matches the work.
            double total = gate >= 0.0 && s.length < 0.0 ? gate + s.envelope.release : s.length;
            return total * static_cast<double>(std::max<std::size_t>(1, s.partials.size()));
        }
        case Kind::EngineHum: return s.length * (s.harmonics + 2);
        case Kind::Layers: {
            double cost = 0.0;
            // Passes no gate, just as renderLayers takes it away from its layers.
            for (const Sound& layer : s.layers) cost += renderCost(layer, -1.0);
            return cost;
        }
        case Kind::Music: {
            double cost = 0.0, step = stepSeconds(s);
            for (const Track& track : s.tracks)
                forEachNote(s, track, [&](std::size_t, std::size_t held, const Token& token) {
                    double notes = token.type == Token::Hit ? 1.0 : static_cast<double>(token.freqs.size());
                    cost += notes * renderCost(track.instrument, held * step * track.gate);
                });
            return cost;
        }
    }
    return 0.0;
}

// The samples renderSound() gives, worked out without rendering (the same sizes as above), so
// a clip knows its length before its samples exist.
std::size_t soundFrames(const Sound& s, const RenderContext& ctx) {
    switch (s.kind) {
        case Kind::Tone:
        case Kind::Noise:
            return sampleCount(ctx.gate >= 0.0 && s.length < 0.0 ? ctx.gate + s.envelope.release : s.length, ctx.rate);
        case Kind::EngineHum: return sampleCount(s.length, ctx.rate);
        case Kind::Layers: {
            if (s.length > 0) return sampleCount(s.length, ctx.rate);
            RenderContext lc = ctx;
            // Mirrors renderLayers: the gate is dropped, and the furthest end of any layer gives
            // the length.
            lc.gate = -1.0;
            std::size_t end = 0;
            for (const Sound& layer : s.layers)
                end = std::max(end, static_cast<std::size_t>(std::llround(layer.start * ctx.rate)) + soundFrames(layer, lc));
            return end;
        }
        case Kind::Music: {
            std::size_t steps = static_cast<std::size_t>(s.bars) * s.beatsPerBar * s.stepsPerBeat;
            return sampleCount(steps * stepSeconds(s), ctx.rate);
        }
    }
    return 0;
}

// In seconds of single-oscillator work: a 60 s tone with 4 partials costs 240.
constexpr double MaxRenderCost = 3000.0;

std::vector<float> renderSound(const Sound& s, const RenderContext& ctx) {
    switch (s.kind) {
        case Kind::Tone:
        case Kind::Noise: return renderVoice(s, ctx);
        case Kind::EngineHum: return renderEngineHum(s, ctx);
        case Kind::Layers: return renderLayers(s, ctx);
        case Kind::Music: return renderMusic(s, ctx);
    }
    return {};
}

}  // namespace
namespace {

// Shared by check() and render(), so both accept the same descriptions. The cost is worked out
// before any sample buffer is allocated.
bool parseAndWeigh(const nlohmann::json& description, Sound& sound, int& rate, std::string& error) {
    if (!parseDescription(description, sound, rate, error)) return false;
    double cost = renderCost(sound, -1.0);
    if (cost > MaxRenderCost) {
        error = "too much to render (" + std::to_string(static_cast<long long>(cost)) + " s of voices, at most " +
                std::to_string(static_cast<long long>(MaxRenderCost)) + "): fewer or shorter notes, layers or partials";
        return false;
    }
    return true;
}

}  // namespace

bool AudioSynth::check(const nlohmann::json& description, std::string& error, SynthShape* shape) {
    Sound sound;
    int rate = 44100;
    if (!parseAndWeigh(description, sound, rate, error)) return false;
    // `shape` is optional and is filled only on success. The context needs just the rate here,
    // since seed and pitch do not affect the length.
    if (shape) {
        RenderContext ctx;
        ctx.rate = rate;
        shape->sampleRate = rate;
        shape->frames = soundFrames(sound, ctx);
    }
    return true;
}

bool AudioSynth::render(const nlohmann::json& description, SynthOutput& out, std::string& error) {
    Sound sound;
    int rate = 44100;
    if (!parseAndWeigh(description, sound, rate, error)) return false;
    RenderContext ctx;
    ctx.rate = rate;
    ctx.seed = sound.seed;
    // Nothing is written to `out` until the description has been accepted.
    out.sampleRate = ctx.rate;
    out.samples = renderSound(sound, ctx);
    // Non-finite values become silence first, because clamp alone would let a NaN through.
    for (float& v : out.samples) v = std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f);
    return true;
}

// Renders to a mono clip. A refused description returns null, with the reason put after the clip's
// name in `error`.
AudioClip::Ptr AudioClip::fromSynth(const nlohmann::json& description, std::string& error, const std::string& name) {
    SynthOutput synth;
    std::string why;
    if (!AudioSynth::render(description, synth, why)) {
        error = name + ": " + why;
        return nullptr;
    }
    return fromSamples(name, 1, synth.sampleRate, std::move(synth.samples), error);
}

}  // namespace eng
