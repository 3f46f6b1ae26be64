/*
 * Turns a voice and a listener into a gain and a listener-space direction, easing from flat to
 * fully placed by the spatial blend.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>

namespace eng {

AudioPlacement placeVoice(const AudioVoice& voice, const ListenerState& listener) {
    AudioPlacement p;
    if (voice.mute()) {
        p.gain = 0.0f;
        return p;
    }
    float blend = voice.spatialBlend();
    if (blend <= 0.0f) {
        p.gain = voice.volume();
        return p;
    }
    Vec3 d = voice.position() - listener.position();
    float distance = d.length();
    // With minimum 1 and distance 4 this is 0.25, and blend 0.5 then gives a factor of 0.625. Past
    // the maximum distance it stops falling.
    float attenuation = voice.minDistance() / std::clamp(distance, voice.minDistance(), voice.maxDistance());
    p.gain = voice.volume() * (1.0f + (attenuation - 1.0f) * blend);

    Vec3 local{Vec3::dot(d, listener.right()), Vec3::dot(d, listener.up()), Vec3::dot(d, listener.forward())};
    Vec3 toward = local.normalized();
    if (toward.sqrLength() == 0.0f) return p;  // at the listener: straight ahead
    Vec3 bent = Vec3::lerp(Vec3::forward(), toward, blend).normalized();
    // A sound directly behind at blend 0.5 cancels to zero, so it falls back to straight ahead.
    p.direction = bent.sqrLength() > 0.0f ? bent : Vec3::forward();
    return p;
}

}  // namespace eng
