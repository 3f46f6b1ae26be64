#pragma once
// A software mix of voices into an interleaved stereo float buffer: linear resampling with
// pitch, volume, mute, the same placement (gain and pan) as the OpenAL back end, and the voice's
// low-pass as a real biquad. Used by the null back end to let tests and tools hear what would
// play.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/ListenerState.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SoundFile.h"

namespace eng {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = AudioClip::MixRate) : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::MixRate) {}
    int sampleRate() const { return sampleRate_; }

    // Filter memory, one per voice, kept by the caller in the same order as the voices.
    struct VoiceState {
        AudioBiquad filter[2];
        AudioLowPass applied;
        bool filterReady = false;
        // A clip streamed from its file: this voice's reader and the frames last read from it.
        std::unique_ptr<SoundFile> file;
        std::uint64_t fileClipId = 0;
        std::vector<float> window;
        std::size_t windowStart = 0;
        std::size_t windowFrames = 0;
    };

    // Overwrites out[0 .. 2 × frames) with the voices that are playing, each read from its
    // current time for `frames` output frames. The voices' clocks do not move: the caller
    // advances them (AudioDevice::update) by the same span to get a continuous signal.
    void mix(const std::vector<AudioVoice*>& voices, std::vector<VoiceState>& states, const ListenerState& listener,
             float* out, std::size_t frames);

private:
    // Reads `count` frames of a streamed clip from frame `from` into state.window (wrapping to
    // the start when looping); returns the frames read.
    static std::size_t readWindow(VoiceState& state, const AudioClip& clip, std::size_t from, std::size_t count,
                                  bool loop);
    int sampleRate_;
    std::vector<float> scratch_;
};

}  // namespace eng
