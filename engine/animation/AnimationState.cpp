#include "engine/animation/AnimationState.h"

#include <cmath>

#include "engine/math/Math.h"

namespace eng {

AnimationState::AnimationState(std::string name, AnimationClip* clip)
    : name_(std::move(name)), clip_(clip), wrap_(clip ? clip->wrapMode : ClipWrap::Once) {}

void AnimationState::setTime(float t) {
    time_ = std::isfinite(t) ? t : 0.0f;
    holdTime_ = true;
    endsAfterSample_ = false;
}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimationState::setNormalizedTime(float t) { setTime(std::isfinite(t) ? t * length() : 0.0f); }

void AnimationState::setWeight(float w) {
    weight_ = std::isfinite(w) ? w : 0.0f;
    fading_ = false;
}

float AnimationState::sampleTime() const {
    float len = length();
    if (!(len > 0.0f)) return 0.0f;
    switch (wrap_) {
        case ClipWrap::Loop: return math::repeat(time_, len);
        case ClipWrap::PingPong: return math::pingPong(time_, len);
        case ClipWrap::Once:
        case ClipWrap::ClampForever: break;
    }
    return math::clamp(time_, 0.0f, len);
}

void AnimationState::fadeTo(float target, float seconds, bool stopAtZero) {
    target = std::isfinite(target) ? target : 0.0f;
    stopWhenFaded_ = stopAtZero;
    if (!(seconds > 0.0f)) {
        weight_ = target;
        fading_ = false;
        if (stopAtZero && target <= 0.0f) stopAndRewind();
        return;
    }
    // Asked again for the fade it is already making (a cross-fade repeated every frame), the
    // state keeps its pace: restarting from the current weight would only ever approach the
    // target, and a state fading out would never stop.
    if (fading_ && fadeTarget_ == target && stopWhenFaded_ == stopAtZero) return;
    fading_ = true;
    fadeFrom_ = weight_;
    fadeTarget_ = target;
    fadeLength_ = seconds;
    fadeElapsed_ = 0.0f;
}

void AnimationState::stopAndRewind() {
    enabled_ = false;
    fading_ = false;
    time_ = 0.0f;
    holdTime_ = false;
    endsAfterSample_ = false;
}

}  // namespace eng
