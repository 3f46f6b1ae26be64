#pragma once
// A software mix of voices into an interleaved stereo float buffer: linear resampling with
// pitch, volume, mute, the same placement (gain and pan) as the OpenAL back end, and the voice's
// low-pass as a real biquad. Used by the null back end to let tests and tools hear what would
// play.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/ListenerState.h"
#include "engine/audio/AudioVoice.h"

namespace eng {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}
    int sampleRate() const { return sampleRate_; }

    // Filter memory, one per voice, kept by the caller in the same order as the voices.
    struct VoiceState {
        AudioBiquad filter[2];
        AudioLowPass applied;
        bool filterReady = false;
    };

    // Overwrites out[0 .. 2 × frames) with the voices that are playing, each read from its
    // current time for `frames` output frames. The voices' clocks do not move: the caller
    // advances them (AudioDevice::update) by the same span to get a continuous signal.
    void mix(const std::vector<AudioVoice*>& voices, std::vector<VoiceState>& states, const ListenerState& listener,
             float* out, std::size_t frames);

private:
    int sampleRate_;
    std::vector<float> scratch_;
};

}  // namespace eng
