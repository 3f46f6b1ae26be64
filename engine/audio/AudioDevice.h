#pragma once
// The audio back end: the voices attached to it, the listener, and the clock that moves them.
// update(dt) advances every attached voice by dt seconds (the same state machine on every back
// end), then lets the back end bring its output in line. Single-threaded: call everything from
// the thread that runs the frame.
//
// AudioDevice::open() picks OpenAL when an output device opens (OpenAL Soft honours
// ALSOFT_DRIVERS), else the null back end, and says which in one log line. DUSKROVER_AUDIO=null
// forces the null back end; "openal" or "auto" (or unset) mean the default. Opening never fails:
// without a sound card the game runs silent on the null back end.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ListenerState.h"
#include "engine/audio/AudioVoice.h"

namespace eng {

struct AudioDeviceOptions {
    enum class Backend { Auto, Null, OpenAL };
    Backend backend = Backend::Auto;
    // The OpenAL output device to open; empty: the system default.
    std::string deviceName;
    // Use OpenAL's EFX low-pass when the device has it (off: our own filter on streamed voices).
    bool useEfx = true;
    // Output rate of the null back end's software mix.
    int nullMixRate = AudioClip::MixRate;

    // Backend from DUSKROVER_AUDIO ("null", "openal", empty or "auto"); the rest defaults.
    static AudioDeviceOptions fromEnvironment();
};

class AudioDevice {
public:
    static std::unique_ptr<AudioDevice> open(const AudioDeviceOptions& options = AudioDeviceOptions::fromEnvironment());

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // Detaches every voice still attached (they keep their state).
    virtual ~AudioDevice();

    // "null" or "openal".
    virtual const char* backendName() const = 0;

    // A voice belongs to at most one device; attaching moves it. Its destructor detaches it.
    void attach(AudioVoice& voice);
    void detach(AudioVoice& voice);
    std::size_t voiceCount() const { return voices_.size(); }
    std::size_t playingVoiceCount() const;

    ListenerState& listener() { return listener_; }
    const ListenerState& listener() const { return listener_; }

    // One frame: advances every attached voice by dt seconds (real time, not scaled: slow
    // motion is a pitch change), then updates the output. Negative or non-finite dt advances
    // nothing.
    void update(float dt);

protected:
    const std::vector<AudioVoice*>& voices() const { return voices_; }
    // Back ends that keep data per voice mirror the voice list: a voice is appended on attach,
    // and on detach the last one moves into the freed slot (as voices() does).
    virtual void voiceAttached(AudioVoice&) {}
    virtual void voiceDetaching(std::size_t /*slot*/) {}
    // Called at the end of update().
    virtual void present() {}

private:
    std::vector<AudioVoice*> voices_;
    ListenerState listener_;
};

}  // namespace eng
