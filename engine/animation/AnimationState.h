#pragma once
// One named clip on an Animation: its playing flag, time, speed, weight and wrap mode.
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace eng {

class AnimationState {
public:
    AnimationState() = default;
    AnimationState(std::string name, AnimationClip* clip);

    const std::string& name() const { return name_; }
    AnimationClip* clip() const { return clip_; }
    float length() const { return clip_ ? clip_->duration() : 0.0f; }

    // Seconds since the state started; it keeps growing on looping and clamp-forever clips.
    float time() const { return time_; }
    // The time set here is the time the next sampling shows (it is not advanced that frame).
    void setTime(float t);
    // time / length: 1 at the end of a once clip, beyond 1 after a loop. 0 for an empty clip.
    float normalizedTime() const;
    void setNormalizedTime(float t);

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = std::isfinite(s) ? s : 0.0f; }
    // The blend weight (weights of states animating the same channel are normalised).
    // Setting it ends a running fade.
    float weight() const { return weight_; }
    void setWeight(float w);
    // Playing. Switching it on does not rewind.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    ClipWrap wrapMode() const { return wrap_; }
    void setWrapMode(ClipWrap w) { wrap_ = w; }

    // The clip time to sample at, after wrapping.
    float sampleTime() const;

private:
    friend class Animation;
    void fadeTo(float target, float seconds, bool stopAtZero);
    void stopAndRewind();

    std::string name_;
    AnimationClip* clip_ = nullptr;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    bool enabled_ = false;
    ClipWrap wrap_ = ClipWrap::Once;

    bool fading_ = false;
    bool stopWhenFaded_ = false;
    float fadeFrom_ = 0.0f, fadeTarget_ = 0.0f, fadeLength_ = 0.0f, fadeElapsed_ = 0.0f;
    bool holdTime_ = false;    // started or set since the last sampling: sample at time_ as it is
    bool endsAfterSample_ = false;
    std::vector<int> targets_;  // per clip track: index in the Animation's target list, -1 none
    bool bound_ = false;
};

}  // namespace eng
