#pragma once
// Keyframed curves: cubic Hermite segments between keys (each key has an in and an out tangent)
// and a wrap mode before the first and after the last key. A curve without keys reads 0, one key
// reads its value everywhere, and a curve reads its end keys' values exactly at their times.
//
// Content: {"keys": [[t, v], [t, v, tangent], [t, v, in, out], {"time": .., "value": .., ...}],
//           "pre_wrap": "clamp"|"loop"|"ping_pong", "post_wrap": ...}
// or the keys list alone, or a plain number for a constant curve.
#include <cmath>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class FieldLoader;
struct FieldPath;

template <class E> struct EnumNames;

enum class CurveWrap { Clamp, Loop, PingPong };
template <> struct EnumNames<CurveWrap> {
    static std::vector<std::string> names() { return {"clamp", "loop", "ping_pong"}; }
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) on either side of the key. An infinite tangent holds the value
    // of the key before it (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}

    template <class V> void fields(V& v) { v("time", time)("value", value)("in_tangent", inTangent)("out_tangent", outTangent); }

    // [t, v], [t, v, tangent] (both sides) or [t, v, in, out], or an object of the fields.
    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

class AnimationCurve {
public:
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { setKeys(std::move(keys)); }

    // A straight line from (t0, v0) to (t1, v1), clamped outside.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1 (and beyond, clamped).
    static AnimationCurve constant(float t0, float t1, float v);

    float evaluate(float t) const;
    float operator()(float t) const { return evaluate(t); }

    // Keys stay sorted by time (keys with equal times keep the order they were given in).
    const std::vector<Keyframe>& keys() const { return keys_; }
    size_t keyCount() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    void setKeys(std::vector<Keyframe> keys);
    // Returns the new key's index.
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe(time, value)); }
    // Replaces key i; returns its index after re-sorting, or -1 when i is out of range.
    int moveKey(int i, Keyframe key);
    void removeKey(int i);
    void clear() { keys_.clear(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    template <class V> void fields(V& v) { v("keys", keys_)("pre_wrap", preWrap)("post_wrap", postWrap); }

    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);

private:
    void sortKeys();
    std::vector<Keyframe> keys_;
};

}  // namespace eng
