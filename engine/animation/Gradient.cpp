/*
 * Evaluates a colour gradient whose colour and alpha keys are separate lists with their own times.
 * Each list is scanned for the keys around the requested time, then blended or stepped, and the
 * two results are joined into one colour. Keys need no sorting, since the scan looks at the whole
 * list.
 */
#include "engine/animation/Gradient.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/FieldLoader.h"
#include "engine/math/Math.h"

namespace eng {

namespace {

// The keys on either side of t: lo is the latest key at or before t, hi the earliest at or
// after it. Keys may come in any order; of equal times the first listed wins.
template <class K> void bracket(const std::vector<K>& keys, float t, const K*& lo, const K*& hi) {
    lo = hi = nullptr;
    for (const K& k : keys) {
        // The strict comparison keeps the first listed of equal-time keys.
        if (k.time <= t && (!lo || k.time > lo->time)) lo = &k;
        if (k.time >= t && (!hi || k.time < hi->time)) hi = &k;
    }
}

template <class K, class V, class Get> V sample(const std::vector<K>& keys, float t, GradientMode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    const K *lo, *hi;
    bracket(keys, t, lo, hi);
    // No key lies at or before t, so the earliest key's value holds.
    if (!lo) return get(*hi);
    if (!hi) return get(*lo);
    // On a key's exact time lo and hi share that time, and returning here avoids dividing by zero.
    // Fixed mode takes the later key: with keys at 0 and 1, 0.25 reads the one at 1.
    if (mode == GradientMode::Fixed || hi->time <= lo->time) return get(*hi);
    float f = (t - lo->time) / (hi->time - lo->time);
    V a = get(*lo), b = get(*hi);
    return a + (b - a) * f;
}

}  // namespace

Gradient Gradient::twoColor(Color a, Color b) {
    // The alphas get keys of their own because evaluate ignores the alpha inside colour keys.
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

Color Gradient::evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : math::clamp01(t);
    Color rgb = sample(colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    float alpha = sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void GradientColorKey::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_array() && j.size() == 2 && j[0].is_number()) {
        time = j[0].get<float>();
        FieldPath item{&path, nullptr, 1};
        loader.read(j[1], color, item);
    } else if (j.is_object()) {
        loader.readFields(j, *this, path);
    } else {
        loader.env().error(path.str(), "expected a colour key [time, colour] or {\"time\", \"color\"}");
    }
}

void GradientAlphaKey::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        time = j[0].get<float>();
        alpha = j[1].get<float>();
    } else if (j.is_object()) {
        loader.readFields(j, *this, path);
    } else {
        loader.env().error(path.str(), "expected an alpha key [time, alpha] or {\"time\", \"alpha\"}");
    }
}

}  // namespace eng
