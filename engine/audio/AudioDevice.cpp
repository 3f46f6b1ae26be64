/*
 * Chooses the back end and keeps the list of attached voices, which update() advances before
 * present() brings the output in line. Each voice stores its device and its index in the list, and
 * attach() and detach() keep both in step with it.
 */
#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/Log.h"

namespace eng {

AudioDeviceOptions AudioDeviceOptions::fromEnvironment() {
    AudioDeviceOptions options;
    const char* value = std::getenv("DUSKROVER_AUDIO");
    std::string choice = value ? value : "";
    if (choice == "null") options.backend = Backend::Null;
    else if (choice == "openal") options.backend = Backend::OpenAL;
    else if (!choice.empty() && choice != "auto")
        Log::warning("audio: DUSKROVER_AUDIO should be null, openal or auto; ignoring it");
    return options;
}

std::unique_ptr<AudioDevice> AudioDevice::open(const AudioDeviceOptions& options) {
    if (options.backend == AudioDeviceOptions::Backend::Null) {
        Log::info("audio: null back end (asked for); sounds are silent");
        return std::make_unique<NullAudioDevice>(options.nullMixRate);
    }
    std::string reason;
    if (auto device = OpenALAudioDevice::create(options, reason)) {
        Log::info("audio: OpenAL on '" + device->deviceName() + "', low-pass " + device->lowPassMode());
        return device;
    }
    Log::info("audio: no sound device (" + reason + "); null back end, sounds are silent");
    return std::make_unique<NullAudioDevice>(options.nullMixRate);
}

// Clears the back pointers so that voices outliving the device do not reach into it.
AudioDevice::~AudioDevice() {
    for (AudioVoice* voice : voices_) voice->device_ = nullptr;
}

void AudioDevice::attach(AudioVoice& voice) {
    if (voice.device_ == this) return;
    // Leaves the old device first, while slot_ still refers to that device's list.
    if (voice.device_) voice.device_->detach(voice);
    voice.device_ = this;
    voice.slot_ = voices_.size();
    voices_.push_back(&voice);
    voiceAttached(voice);
}

void AudioDevice::detach(AudioVoice& voice) {
    if (voice.device_ != this) return;
    std::size_t slot = voice.slot_;
    // Runs before the list changes, so the back end still finds the voice at this slot.
    voiceDetaching(slot);
    // Fills the gap with the last voice: removing slot 1 of 4 moves slot 3 to 1. Order is not
    // kept, but no other index changes.
    voices_[slot] = voices_.back();
    voices_[slot]->slot_ = slot;
    voices_.pop_back();
    voice.device_ = nullptr;
}

std::size_t AudioDevice::playingVoiceCount() const {
    std::size_t n = 0;
    for (const AudioVoice* voice : voices_) n += voice->isPlaying() ? 1 : 0;
    return n;
}

void AudioDevice::update(float dt) {
    if (std::isfinite(dt) && dt > 0.0f)
        for (AudioVoice* voice : voices_) voice->advance(dt);
    // Runs even when dt was rejected, so changed settings can still reach the output.
    present();
}

}  // namespace eng
