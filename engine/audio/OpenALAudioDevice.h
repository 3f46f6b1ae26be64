#pragma once
// The OpenAL Soft back end. The voices' own state machine stays the truth (what isPlaying() and
// time() say); each update brings the OpenAL sources in line with it:
// - a source is taken from a pool while a voice plays or is paused and given back when it
//   stops; a voice that ran out keeps its source until OpenAL has played the tail, and a short
//   clip that started and ran out between two updates is still heard;
// - a playback jump (play, seek, new clip) restarts the source at the voice's jump time;
//   otherwise OpenAL plays on its own clock;
// - clips of at least streamThreshold() seconds (music) are streamed in small chunks instead of
//   being uploaded whole; shorter ones are uploaded once and shared;
// - placement: every source is listener-relative, at the direction AudioSpatial gives, with
//   OpenAL's distance model off and our own attenuation in the gain;
// - low-pass: EFX when the device has it (cutoff and resonance mapped to EFX's high-frequency
//   gain, an approximation); without EFX our own biquad filters streamed voices, and the filter
//   of non-streamed voices is ignored (logged once).
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

class OpenALAudioDevice : public AudioDevice {
public:
    // Opens the output device named in the options (empty: the default). Null, with the reason,
    // when no device or context can be made.
    static std::unique_ptr<OpenALAudioDevice> create(const AudioDeviceOptions& options, std::string& reason);
    // A loopback device (ALC_SOFT_loopback) that renders into memory instead of a sound card:
    // the OpenAL path can be run and heard in tests with no hardware.
    static std::unique_ptr<OpenALAudioDevice> createLoopback(int sampleRate, const AudioDeviceOptions& options,
                                                             std::string& reason);
    ~OpenALAudioDevice() override;

    const char* backendName() const override { return "openal"; }
    const std::string& deviceName() const;
    bool hasEfx() const;
    // "EFX", "software on streamed voices" or similar, for the start-up log line.
    std::string lowPassMode() const;

    // Loopback only: renders the next `frames` stereo frames (interleaved floats); false on a
    // device that is not a loopback one.
    bool renderLoopback(float* out, std::size_t frames);

    double streamThreshold() const;
    void setStreamThreshold(double seconds);
    // Sources currently held by voices (tests and diagnostics).
    std::size_t sourcesInUse() const;

protected:
    void voiceAttached(AudioVoice& voice) override;
    void voiceDetaching(std::size_t slot) override;
    void present() override;

private:
    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
