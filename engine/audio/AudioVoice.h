#pragma once
// One playing sound: a clip plus its settings and its transport state. A plain class that an
// audio-source component holds as a member. Attached to an AudioDevice, it advances with the
// device's clock and is heard through its back end; unattached, it still keeps its state and
// advances only through advance().
//
// Transport rules (the same on every back end):
// - play() starts from the current time. Exceptions: a voice that is already playing starts over
//   from 0, and a non-looping voice whose time is at the clip's end (it ran out) starts from 0.
//   So play after a pause resumes where it was; play after a stop starts from the beginning
//   (or from a time set after the stop).
// - stop() halts and rewinds to 0 (a clip that ran out and is still fading away falls silent);
//   pause() halts a playing voice and keeps the time; unPause() resumes only a paused voice
//   (a stopped one stays stopped).
// - isPlaying() is true from play until the clip runs out or stop/pause; false while paused.
// - The time advances by the clock × pitch: pitch 2 finishes a 1 s clip after 0.5 s; pitch 0
//   holds it. A looping voice wraps its time; a non-looping one that runs out stops with its
//   time held at the clip's length exactly and hasEnded() true until the next play, setTime
//   or setClip.
// - setClip() with a different clip stops the voice and rewinds it to 0.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilter.h"
#include "engine/math/Vector.h"

namespace eng {

class AudioDevice;

class AudioVoice {
public:
    enum class State { Stopped, Playing, Paused };

    AudioVoice() = default;
    // Copies settings and transport state; the copy is not attached to any device.
    AudioVoice(const AudioVoice& other);
    AudioVoice& operator=(const AudioVoice& other);
    ~AudioVoice();

    // Clip
    void setClip(AudioClip::Ptr clip);
    const AudioClip::Ptr& clip() const { return clip_; }
    // The clip's length in seconds, 0 without a clip.
    double length() const { return clip_ ? clip_->length() : 0.0; }

    // Settings. Out-of-range values are clamped; non-finite ones are ignored.
    void setVolume(float volume);  // 0..1
    float volume() const { return volume_; }
    void setPitch(float pitch);  // 0..MaxPitch
    float pitch() const { return pitch_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void setMute(bool mute) { mute_ = mute; }
    bool mute() const { return mute_; }
    void setSpatialBlend(float blend);  // 0 flat (2D) .. 1 fully placed in the world
    float spatialBlend() const { return spatialBlend_; }
    void setPosition(Vec3 position);
    Vec3 position() const { return position_; }
    // Distance attenuation of the placed part: full volume up to minDistance, then
    // minDistance / distance, no further fall-off beyond maxDistance.
    void setDistances(float minDistance, float maxDistance);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setLowPass(const AudioLowPass& lowPass);
    const AudioLowPass& lowPass() const { return lowPass_; }

    // Transport
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    State state() const { return state_; }
    bool hasEnded() const { return ended_; }
    // Seconds into the clip.
    double time() const { return time_; }
    // Clamped to 0..length; on a looping voice the length itself wraps to 0.
    void setTime(double seconds);

    // Moves the clock by `seconds` of real time (scaled by pitch) while playing. Devices call
    // this from update(); tests and tools may call it directly on an unattached voice.
    void advance(double seconds);

    AudioDevice* device() const { return device_; }

    // For back ends that play on their own clock: the number of playback jumps so far (a start,
    // a seek, a new clip) and the clip time of the last one, where their playback restarts.
    std::uint64_t jumpCount() const { return jumps_; }
    double jumpTime() const { return startTime_; }

    static constexpr float MaxPitch = 8.0f;

private:
    friend class AudioDevice;

    void jumped() {
        ++jumps_;
        startTime_ = time_;
    }
    void copySettingsAndState(const AudioVoice& other);

    AudioClip::Ptr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    Vec3 position_{};
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioLowPass lowPass_;

    State state_ = State::Stopped;
    bool ended_ = false;
    double time_ = 0.0;
    std::uint64_t jumps_ = 0;
    double startTime_ = 0.0;

    AudioDevice* device_ = nullptr;
    std::size_t slot_ = 0;  // index in the device's voice list
};

}  // namespace eng
