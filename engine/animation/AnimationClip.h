#pragma once
// A clip: keyframed curves for the transforms of an object and its children, a length and a wrap
// mode. Clips are assets, shared by every object that plays them.
//
// Content:
//   {"kind": "AnimationClip", "name": "rider_ride", "length": 1.2, "wrap_mode": "loop",
//    "tracks": [{"path": "body/head",             // below the animated object; "" is the object itself
//                "position": {"y": {"keys": [[0, 1.5], [0.6, 1.55], [1.2, 1.5]]}},
//                "euler": {"z": [[0, 0], [1.2, 10]]},   // degrees, or "rotation": {x, y, z, w}
//                "scale": {"x": 1}}]}
// Only the channels that have keys are written; the others keep the transform's own value.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/math/Quaternion.h"

namespace eng {

template <class E> struct EnumNames;

// Once: plays to the end and stops. Loop: starts over. PingPong: back and forth.
// ClampForever: holds the last pose and keeps playing.
enum class ClipWrap { Once, Loop, PingPong, ClampForever };
template <> struct EnumNames<ClipWrap> {
    static std::vector<std::string> names() { return {"once", "loop", "ping_pong", "clamp_forever"}; }
};

struct CurveVec3 {
    AnimationCurve x, y, z;
    bool animated() const { return !x.empty() || !y.empty() || !z.empty(); }
    // Each channel with keys replaces the matching component of `current`.
    Vec3 evaluate(float t, Vec3 current) const {
        if (!x.empty()) current.x = x.evaluate(t);
        if (!y.empty()) current.y = y.evaluate(t);
        if (!z.empty()) current.z = z.evaluate(t);
        return current;
    }
    float endTime() const;
    template <class V> void fields(V& v) { v("x", x)("y", y)("z", z); }
};

struct CurveQuat {
    AnimationCurve x, y, z, w;
    // A rotation track needs all four channels.
    bool animated() const { return !x.empty() && !y.empty() && !z.empty() && !w.empty(); }
    Quat evaluate(float t) const { return Quat{x.evaluate(t), y.evaluate(t), z.evaluate(t), w.evaluate(t)}.normalized(); }
    float endTime() const;
    template <class V> void fields(V& v) { v("x", x)("y", y)("z", z)("w", w); }
};

struct ClipTrack {
    std::string path;
    CurveVec3 position;
    CurveVec3 euler;    // local Euler angles in degrees; ignored when `rotation` has all channels
    CurveQuat rotation;
    CurveVec3 scale;
    float endTime() const;
    template <class V> void fields(V& v) { v("path", path)("position", position)("euler", euler)("rotation", rotation)("scale", scale); }
};

class AnimationClip : public Asset {
public:
    // Seconds; 0 takes the time of the last key.
    float length = 0.0f;
    ClipWrap wrapMode = ClipWrap::Once;
    std::vector<ClipTrack> tracks;

    // The playing length: `length` when set, else the last key's time.
    float duration() const;
    // The track for a path, added when missing (for clips built in code).
    ClipTrack& track(const std::string& path);

    template <class V> void fields(V& v) { v("length", length)("wrap_mode", wrapMode)("tracks", tracks); }
};

}  // namespace eng
