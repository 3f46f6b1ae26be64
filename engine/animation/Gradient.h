#pragma once
// Colour ramps over 0..1: colour keys and alpha keys, blended or stepped. A gradient without
// colour keys reads white, without alpha keys opaque.
//
// Content: {"mode": "blend"|"fixed",
//           "color_keys": [[t, "#RRGGBB"], [t, [r, g, b]], {"time": t, "color": ...}],
//           "alpha_keys": [[t, a], {"time": t, "alpha": a}]}
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

class FieldLoader;
struct FieldPath;

template <class E> struct EnumNames;

// Blend: linear between neighbouring keys. Fixed: the colour of the next key at or after t.
enum class GradientMode { Blend, Fixed };
template <> struct EnumNames<GradientMode> {
    static std::vector<std::string> names() { return {"blend", "fixed"}; }
};

struct GradientColorKey {
    Color color = Color::white();  // its alpha is not used; alpha keys give the alpha
    float time = 0.0f;

    GradientColorKey() = default;
    GradientColorKey(Color c, float t) : color(c), time(t) {}
    template <class V> void fields(V& v) { v("time", time)("color", color); }
    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    template <class V> void fields(V& v) { v("time", time)("alpha", alpha); }
    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode m = GradientMode::Blend)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)), mode(m) {}
    // From a to b (colour and alpha).
    static Gradient twoColor(Color a, Color b);

    // t is clamped to 0..1. Keys need not be sorted.
    Color evaluate(float t) const;
    bool empty() const { return colorKeys.empty() && alphaKeys.empty(); }

    template <class V> void fields(V& v) { v("mode", mode)("color_keys", colorKeys)("alpha_keys", alphaKeys); }
};

}  // namespace eng
