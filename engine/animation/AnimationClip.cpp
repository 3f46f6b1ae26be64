/*
 * Finds where a clip's animation ends by taking the latest key time over channels and tracks, and
 * looks up or creates tracks by path.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/content/Registration.h"

namespace eng {

ENG_KIND(AnimationClip)

namespace {
float lastKey(const AnimationCurve& c) { return c.empty() ? 0.0f : c.endTime(); }
}  // namespace

float CurveVec3::endTime() const { return std::max({lastKey(x), lastKey(y), lastKey(z)}); }

float CurveQuat::endTime() const { return std::max({lastKey(x), lastKey(y), lastKey(z), lastKey(w)}); }

float ClipTrack::endTime() const {
    return std::max({position.endTime(), euler.endTime(), rotation.endTime(), scale.endTime()});
}

// A length of zero or less falls through to the scan: tracks ending at 0.6 and 1.2 give 1.2, no
// keys give 0.
float AnimationClip::duration() const {
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const ClipTrack& t : tracks) end = std::max(end, t.endTime());
    return end;
}

ClipTrack& AnimationClip::track(const std::string& path) {
    for (ClipTrack& t : tracks)
        if (t.path == path) return t;
    tracks.push_back({});
    tracks.back().path = path;
    return tracks.back();
}

}  // namespace eng
