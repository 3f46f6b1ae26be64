/*
 * Holds a colour as four floats for arithmetic or as four bytes for compact storage and hex text.
 * The float operators treat alpha like the other components and do not clamp, so values may leave
 * 0..1 until to32 clamps them through colorByte.
 */
#pragma once
// Colours: float components 0..1 (Color) and bytes (Color32).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace eng {

// Declared early because Color names it as a return type; to32 is defined below, where Color32 is
// complete.
struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
    // Alpha is added too: white plus white has alpha 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color lerp(Color x, Color y, float t) { t = math::clamp01(t); return x + (y - x) * t; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    Color32 to32() const;
    // "#RRGGBB" or "#RRGGBBAA" (the # is optional). Returns false and leaves out untouched on
    // anything else.
    static bool parseHex(std::string_view text, Color& out);
    // Eight upper-case hex digits, RRGGBBAA, without "#".
    std::string toHex() const;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    // Dividing by 255 maps 255 to exactly 1, and a byte survives the trip back through to32.
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Float to byte: round(clamp01(c) * 255).
inline std::uint8_t colorByte(float c) { return static_cast<std::uint8_t>(math::roundToInt(math::clamp01(c) * 255.0f)); }
// A component of 0.5 becomes 127.5, and the half goes to the even 128.
inline Color32 Color::to32() const { return {colorByte(r), colorByte(g), colorByte(b), colorByte(a)}; }

}  // namespace eng
