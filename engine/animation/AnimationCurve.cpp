/*
 * Stores keyframes in time order and turns a time into a value. Loading and editing both end with
 * the keys sorted, because evaluate finds its segment by binary search. Evaluation first folds or
 * clamps a time outside the key range, then blends the two keys around it with a cubic.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/FieldLoader.h"
#include "engine/math/Math.h"

namespace eng {

namespace {

// The weights act on s, which runs 0 to 1 across the segment, so the per-second tangents are
// scaled by dt. Flat keys (0, 0) and (1, 10) read at 0.25 give h01 = 0.15625 and a value of
// 1.5625.
float hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    const float dt = k1.time - k0.time;
    // Written as a negation so that a NaN span also returns here instead of reaching the division.
    if (!(dt > 0.0f)) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool byTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

void AnimationCurve::sortKeys() { std::stable_sort(keys_.begin(), keys_.end(), byTime); }

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    sortKeys();
}

int AnimationCurve::addKey(Keyframe key) {
    // Inserting after keys of equal time keeps them in the order they were added.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key, byTime);
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::moveKey(int i, Keyframe key) {
    if (i < 0 || i >= static_cast<int>(keys_.size())) return -1;
    // The old key goes first, so the returned index counts the list without it.
    keys_.erase(keys_.begin() + i);
    return addKey(key);
}

void AnimationCurve::removeKey(int i) {
    if (i >= 0 && i < static_cast<int>(keys_.size())) keys_.erase(keys_.begin() + i);
}

float AnimationCurve::evaluate(float t) const {
    const size_t n = keys_.size();
    if (n == 0) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (n == 1) return first.value;
    // NaN compares false with every key time, so the search below would run to the end and read
    // the last key.
    if (std::isnan(t)) return first.value;

    const float range = last.time - first.time;
    // Both end times count as inside, so a looping curve read exactly at its last key gives that
    // key, not the first.
    if (t < first.time || t > last.time) {
        const bool before = t < first.time;
        const CurveWrap wrap = before ? preWrap : postWrap;
        if (wrap == CurveWrap::Clamp || !(range > 0.0f) || std::isinf(t)) return before ? first.value : last.value;
        // With keys from 1 to 3, a time of 3.5 loops to 1.5 and ping-pongs to 2.5.
        t = first.time + (wrap == CurveWrap::Loop ? math::repeat(t - first.time, range) : math::pingPong(t - first.time, range));
    }
    // The segment starts at the last key at or before t, so a key's own time reads that key
    // (and equal-time keys make a step that reads the later one).
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.end()) return last.value;
    if (it == keys_.begin()) return first.value;
    return hermite(*(it - 1), *it, t);
}

void Keyframe::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_object()) {
        loader.readFields(j, *this, path);
        return;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 4) {
        loader.env().error(path.str(), "expected a key [time, value(, in(, out))] or {\"time\", \"value\", ...}");
        return;
    }
    // Numbers are collected here first, so a bad entry leaves the key's fields as they were.
    float n[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            loader.env().error(path.str(), "expected numbers in the key");
            return;
        }
        n[i] = j[i].get<float>();
    }
    time = n[0];
    value = n[1];
    inTangent = n[2];
    // With three entries the third serves as both tangents; with two, both stay 0.
    outTangent = j.size() == 3 ? n[2] : n[3];
}

void AnimationCurve::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_number()) {
        keys_.assign(1, Keyframe(0.0f, j.get<float>()));
        return;
    }
    if (j.is_array()) {
        loader.read(j, keys_, path);
    } else if (j.is_object()) {
        loader.readFields(j, *this, path);
    } else {
        loader.env().error(path.str(), "expected a curve {\"keys\": [...]}, a list of keys or a number");
        return;
    }
    // The loader fills keys_ directly, bypassing setKeys, so the order has to be restored here.
    sortKeys();
}

}  // namespace eng
