#pragma once
// The back end without a sound card: the voices' state machine runs on the clock given to
// update(), and mixInto() renders what they would sound like, for tests and tools.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int mixRate = AudioClip::MixRate) : mixer_(mixRate) {}
    const char* backendName() const override { return "null"; }

    int mixRate() const { return mixer_.sampleRate(); }
    // Interleaved stereo: out[0 .. 2 × frames) is overwritten. Reads each playing voice from
    // its current time; it does not move the clock (update() does).
    void mixInto(float* out, std::size_t frames) { mixer_.mix(voices(), states_, listener(), out, frames); }

protected:
    void voiceAttached(AudioVoice&) override { states_.emplace_back(); }
    void voiceDetaching(std::size_t slot) override {
        states_[slot] = std::move(states_.back());
        states_.pop_back();
    }

private:
    AudioMixer mixer_;
    std::vector<AudioMixer::VoiceState> states_;
};

}  // namespace eng
