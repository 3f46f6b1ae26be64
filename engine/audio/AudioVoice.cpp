/*
 * Runs one sound's clip time and its Stopped, Playing and Paused states without calling any sound
 * library. The setters keep the settings in range, the transport calls change state and time, and
 * advance() moves the time and then wraps or ends it. Starts, seeks, clip changes and copies call
 * jumped(), which tells a back end with its own clock where to restart; stop, pause and unPause do
 * not, as the state alone shows them.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace eng {

AudioVoice::AudioVoice(const AudioVoice& other) { copySettingsAndState(other); }

AudioVoice& AudioVoice::operator=(const AudioVoice& other) {
    if (this != &other) copySettingsAndState(other);
    return *this;
}

AudioVoice::~AudioVoice() {
    // The device lists its voices by address, so an attached one has to leave the list before it
    // goes away.
    if (device_) device_->detach(*this);
}

void AudioVoice::copySettingsAndState(const AudioVoice& other) {
    clip_ = other.clip_;
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    loop_ = other.loop_;
    mute_ = other.mute_;
    spatialBlend_ = other.spatialBlend_;
    position_ = other.position_;
    minDistance_ = other.minDistance_;
    maxDistance_ = other.maxDistance_;
    lowPass_ = other.lowPass_;
    state_ = other.state_;
    ended_ = other.ended_;
    time_ = other.time_;
    jumped();  // whatever this voice was playing before, it now plays the copied state
}

void AudioVoice::setClip(AudioClip::Ptr clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    state_ = State::Stopped;
    ended_ = false;
    time_ = 0.0;
    jumped();
}

void AudioVoice::setVolume(float volume) {
    if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioVoice::setPitch(float pitch) {
    if (std::isfinite(pitch)) pitch_ = std::clamp(pitch, 0.0f, MaxPitch);
}

void AudioVoice::setSpatialBlend(float blend) {
    if (std::isfinite(blend)) spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioVoice::setPosition(Vec3 position) {
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) position_ = position;
}

void AudioVoice::setDistances(float minDistance, float maxDistance) {
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance)) return;
    // The floor keeps the near distance above zero, and a maximum below the minimum is raised to
    // it: (5, 2) gives 5 and 5.
    minDistance_ = std::max(minDistance, 0.01f);
    maxDistance_ = std::max(maxDistance, minDistance_);
}

void AudioVoice::setLowPass(const AudioLowPass& lowPass) {
    if (std::isfinite(lowPass.cutoffHz)) lowPass_.cutoffHz = std::clamp(lowPass.cutoffHz, 10.0f, 22000.0f);
    if (std::isfinite(lowPass.resonance)) lowPass_.resonance = std::clamp(lowPass.resonance, 0.1f, 20.0f);
    lowPass_.enabled = lowPass.enabled;
}

void AudioVoice::play() {
    if (!clip_) return;
    // A paused voice keeps its time here. After a clip ran out, time_ equals length(), so without
    // the second test the next advance() would end it again at once.
    if (state_ == State::Playing || (!loop_ && time_ >= length())) time_ = 0.0;
    state_ = State::Playing;
    ended_ = false;
    jumped();
}

void AudioVoice::stop() {
    state_ = State::Stopped;
    ended_ = false;
    time_ = 0.0;
}

void AudioVoice::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioVoice::unPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioVoice::setTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    double len = length();
    time_ = std::clamp(seconds, 0.0, len);
    if (loop_ && time_ >= len) time_ = 0.0;
    ended_ = false;
    jumped();
}

void AudioVoice::advance(double seconds) {
    if (state_ != State::Playing || !clip_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    double len = length();
    time_ += seconds * pitch_;
    if (time_ < len) return;
    if (loop_) {
        // The remainder keeps the overshoot: a 2 s loop at 1.9 s moved on by 0.3 s lands on 0.2 s.
        time_ = std::fmod(time_, len);
    } else {
        time_ = len;
        state_ = State::Stopped;
        ended_ = true;
    }
}

}  // namespace eng
