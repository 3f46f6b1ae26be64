/*
 * Mixes the playing voices by summing each one into a cleared stereo buffer. For every audible
 * voice, mix() takes gain and direction from placeVoice, turns the voice's clock into a
 * fixed-point position, resamples into scratch_, applies the low-pass and adds the result with a
 * left and a right gain. Clips held in memory are read directly, while streamed ones pass through
 * readWindow, which keeps a reader and recent frames in the VoiceState. States match voices by
 * index, so the caller must keep their order stable between calls. The sum is not clamped and may
 * go beyond -1..1.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/audio/AudioSpatial.h"

namespace eng {

namespace {

// The high 32 bits hold the frame and the low 32 the fraction: 1.5 becomes 6442450944, which
// splits into frame 1 and 2147483648, or 0.5 of a frame.
constexpr double FixedOne = 4294967296.0;  // positions are frames in 32.32 fixed point

// Float samples pass unchanged; 16-bit ones are divided by 32768, so -32768 becomes -1 and 32767
// stays just under 1.
template <class Sample>
constexpr float sampleScale() {
    if constexpr (std::is_same_v<Sample, float>) return 1.0f;
    else return 1.0f / 32768.0f;
}

// Resamples one voice into `tmp` (Channels floats per frame, about -1..1) with linear
// interpolation, from `pos` on by `step` per output frame. Returns the frames written: fewer
// than asked when a non-looping clip runs out. The wrap test happens once per span, not per
// sample, so the inner loop is only loads, a multiply-add and the position step.
template <class Sample, int Channels>
std::size_t resample(const Sample* data, std::size_t length, bool loop, std::uint64_t pos, std::uint64_t step,
                     float* tmp, std::size_t frames) {
    const std::uint64_t end = static_cast<std::uint64_t>(length) << 32;
    const std::uint64_t lastPair = static_cast<std::uint64_t>(length - 1) << 32;  // below it, frame a + 1 exists
    constexpr float FracScale = 1.0f / 4294967296.0f;
    constexpr float Scale = sampleScale<Sample>();
    std::size_t i = 0;
    while (i < frames) {
        // The modulo keeps the overshoot: in a 4-frame loop 4.25 becomes 0.25, so the pitch holds
        // steady across the seam.
        if (pos >= end) {
            if (!loop) break;
            pos %= end;
        }
        if (pos < lastPair) {
            std::size_t n = frames - i;
            // The steps that start below lastPair, rounded up. With 4 frames, pos 0.5 and step 1
            // this gives 3 (0.5, 1.5, 2.5), and 3.5 is left to the last-frame case. A zero step
            // never leaves the span and must not reach the division.
            if (step > 0) n = std::min<std::uint64_t>(n, (lastPair - pos + step - 1) / step);
            for (std::size_t k = 0; k < n; ++k, ++i, pos += step) {
                std::size_t a = static_cast<std::size_t>(pos >> 32);
                float frac = static_cast<float>(static_cast<std::uint32_t>(pos)) * FracScale;
                for (int c = 0; c < Channels; ++c) {
                    float s0 = static_cast<float>(data[a * Channels + c]);
                    float s1 = static_cast<float>(data[(a + 1) * Channels + c]);
                    tmp[i * Channels + c] = (s0 + (s1 - s0) * frac) * Scale;
                }
            }
            continue;
        }
        // The last frame: blend toward the start of a loop, or hold it.
        std::size_t a = length - 1;
        // Done one output frame at a time, because the next step may cross `end`. A one-frame clip
        // has lastPair 0 and is rendered entirely here.
        float frac = static_cast<float>(static_cast<std::uint32_t>(pos)) * FracScale;
        for (int c = 0; c < Channels; ++c) {
            float s0 = static_cast<float>(data[a * Channels + c]);
            float s1 = loop ? static_cast<float>(data[c]) : s0;
            tmp[i * Channels + c] = (s0 + (s1 - s0) * frac) * Scale;
        }
        ++i;
        pos += step;
    }
    return i;
}

// Turns the run-time channel count into a template constant for the inner loops; any count other
// than 1 is read as stereo.
template <class Sample>
std::size_t resampleClip(const Sample* data, int channels, std::size_t length, bool loop, std::uint64_t pos,
                         std::uint64_t step, float* tmp, std::size_t frames) {
    return channels == 1 ? resample<Sample, 1>(data, length, loop, pos, step, tmp, frames)
                         : resample<Sample, 2>(data, length, loop, pos, step, tmp, frames);
}

}  // namespace

std::size_t AudioMixer::readWindow(VoiceState& state, const AudioClip& clip, std::size_t from, std::size_t count,
                                   bool loop) {
    const auto channels = static_cast<std::size_t>(clip.channels());
    // The reader belongs to one clip. When another clip turns up in this slot, the reader is
    // reopened and the old frames are forgotten. A failed open leaves `file` null, so the next
    // call tries again.
    if (!state.file || state.fileClipId != clip.id()) {
        std::string error;
        state.file = clip.openStream(error);
        state.fileClipId = clip.id();
        state.windowFrames = 0;
        if (!state.file) return 0;
    }
    if (state.window.size() < count * channels) state.window.resize(count * channels);
    float* window = state.window.data();
    std::size_t got = 0, at = from;
    // The usual case: the span starts inside the last one and the reader stands at its end.
    const std::size_t lastEnd = state.windowStart + state.windowFrames;
    // Blocks overlap slightly: 512 frames at step 1 from frame 0 read 513, so the next call, from
    // 512, copies one frame down and reads on from 513 without a seek.
    if (from >= state.windowStart && from < lastEnd && lastEnd <= clip.frames() && state.file->position() == lastEnd) {
        got = std::min(lastEnd - from, count);
        std::copy(window + (from - state.windowStart) * channels, window + (from - state.windowStart + got) * channels,
                  window);
        at = from + got;
    }
    // One read never crosses the clip's end; a loop continues from frame 0 in another pass. A
    // failed seek or an empty read ends the window early with what was gathered.
    while (got < count) {
        if (at >= clip.frames()) {
            if (!loop) break;
            at = 0;
        }
        if (state.file->position() != at && !state.file->seek(at)) break;
        std::size_t n = state.file->read(window + got * channels, std::min(count - got, clip.frames() - at));
        if (n == 0) break;
        got += n;
        at += n;
    }
    state.windowStart = from;
    // After a wrap `at` falls behind: 5 frames from 98 of a 100-frame clip end at 3, not 103.
    state.windowFrames = at == from + got ? got : 0;  // a wrapped window is not reused
    return got;
}

void AudioMixer::mix(const std::vector<AudioVoice*>& voices, std::vector<VoiceState>& states,
                     const ListenerState& listener, float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (states.size() < voices.size()) states.resize(voices.size());
    for (std::size_t v = 0; v < voices.size(); ++v) {
        const AudioVoice& voice = *voices[v];
        const AudioClip* clip = voice.clip().get();
        if (!voice.isPlaying() || !clip) continue;
        AudioPlacement place = placeVoice(voice, listener);
        float gain = place.gain * listener.masterVolume();
        // Muted and silent voices stop here, before any file reading, and their filter memory
        // stays as it was.
        if (gain <= 0.0f) continue;
        // Linear balance: centre keeps full level on both sides, hard left silences the right.
        float pan = place.direction.x;
        // With pan 0.5 the left gain is halved and the right stays full.
        float gainLeft = gain * std::min(1.0f, 1.0f - pan);
        float gainRight = gain * std::min(1.0f, 1.0f + pan);

        VoiceState& state = states[v];
        const AudioLowPass& lp = voice.lowPass();
        // Coefficients are set again only when the settings differ. The filter's history is
        // cleared only when the filter comes on, so a cutoff moved during a sound does not restart
        // it.
        if (lp.enabled && (!state.filterReady || !(state.applied == lp))) {
            if (!state.filterReady) {
                state.filter[0].reset();
                state.filter[1].reset();
            }
            for (AudioBiquad& f : state.filter) f.set(AudioBiquad::Type::LowPass, lp.cutoffHz, lp.resonance, clip->sampleRate());
            state.applied = lp;
            state.filterReady = true;
        } else if (!lp.enabled) {
            state.filterReady = false;
        }

        // Clip frames per output frame: a 22050 Hz clip in a 44100 Hz mix at pitch 2 steps by 1.0.
        // The position is taken afresh from the voice's clock on each call, so rounding in the
        // step does not build up from block to block.
        double step = static_cast<double>(clip->sampleRate()) / sampleRate_ * voice.pitch();
        auto pos = static_cast<std::uint64_t>(voice.time() * clip->sampleRate() * FixedOne);
        auto fixedStep = static_cast<std::uint64_t>(step * FixedOne);
        int channels = clip->channels();
        scratch_.resize(frames * channels);
        float* tmp = scratch_.data();
        std::size_t made = 0;
        if (clip->streamed()) {
            // The source frames this span interpolates between, read into the voice's window.
            const std::uint64_t last = pos + fixedStep * (frames - 1);
            const std::size_t from = static_cast<std::size_t>(pos >> 32);
            // The extra 2 covers the last frame and its right-hand neighbour: pos 10.5, step 1.5
            // and 3 frames end at 13.5, so frames 10 to 14 are needed, 5 in all.
            const std::size_t count = static_cast<std::size_t>(last >> 32) - from + 2;
            // readWindow has already laid a loop out in a straight line, so resampling runs with
            // looping off and with the position made relative to the window's first frame.
            std::size_t got = readWindow(state, *clip, from, count, voice.loop());
            if (got > 0)
                made = resampleClip(state.window.data(), channels, got, false, pos - (std::uint64_t{from} << 32),
                                    fixedStep, tmp, frames);
        } else {
            made = clip->format() == SampleFormat::Float32
                               ? resampleClip(clip->floatSamples().data(), channels, clip->frames(), voice.loop(), pos,
                                              fixedStep, tmp, frames)
                               : resampleClip(clip->int16Samples().data(), channels, clip->frames(), voice.loop(), pos,
                                              fixedStep, tmp, frames);
        }
        if (lp.enabled && channels == 1) {
            for (std::size_t i = 0; i < made; ++i) tmp[i] = state.filter[0].process(tmp[i]);
        } else if (lp.enabled) {
            for (std::size_t i = 0; i < 2 * made; i += 2) {
                tmp[i] = state.filter[0].process(tmp[i]);
                tmp[i + 1] = state.filter[1].process(tmp[i + 1]);
            }
        }
        // Only `made` frames are added, so a clip that ends mid-block contributes silence after
        // that. Mono feeds both sides, while stereo channels are scaled without crossing over.
        if (channels == 1) {
            for (std::size_t i = 0; i < made; ++i) {
                out[2 * i] += tmp[i] * gainLeft;
                out[2 * i + 1] += tmp[i] * gainRight;
            }
        } else {
            for (std::size_t i = 0; i < 2 * made; i += 2) {
                out[i] += tmp[i] * gainLeft;
                out[i + 1] += tmp[i + 1] * gainRight;
            }
        }
    }
}

}  // namespace eng
