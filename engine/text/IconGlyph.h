#pragma once
// The data of our icon font: each icon is a code point drawn as a few simple vector shapes.
// Shapes live in the icon's em box: x from 0 to boxWidth, y from 0 (bottom) to 1 (top), y up.
// The box sits on the text line like a capital letter: its bottom is ICON_BOX_BOTTOM em below
// the baseline, so an icon lines up with digits and capitals around it.
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

inline constexpr float ICON_BOX_BOTTOM = 0.135f;

struct IconShape {
    enum class Kind : unsigned char {
        Circle,   // centre a, radius
        Ring,     // centre a, radius of the stroke's middle, stroke width
        Arc,      // a ring from angle0 to angle1 (degrees, counter-clockwise from +x), round ends
        Capsule,  // a stroke from a to b with round ends, stroke width
        Box,      // corners a (low) and b (high), corner radius
        Polygon,  // points, any winding (even-odd fill)
    };
    // How a shape combines with what its layer holds so far: Add unites, Cut removes,
    // Clip keeps only what lies inside the shape.
    enum class Op : unsigned char { Add, Cut, Clip };

    Kind kind = Kind::Circle;
    Op op = Op::Add;
    Vec2 a, b;
    float radius = 0;
    float width = 0;
    float angle0 = 0, angle1 = 0;
    std::vector<Vec2> points;
};

struct IconGlyph {
    char32_t codePoint = 0;
    std::string_view name;  // what the icon shows, e.g. "coin"
    float boxWidth = 1;     // width of the drawn box in em
    float advance = 1;      // pen advance in em; 0 for a backdrop drawn under the next glyph
    // Each layer is evaluated shape by shape; the icon is the union of its layers.
    std::vector<std::vector<IconShape>> layers;
};

// Every icon of the game's icon font, in code point order, built once.
const std::vector<IconGlyph>& builtInIconGlyphs();

// The glyph shown for code points that neither the text font nor the icon font covers:
// a hollow box. Not a code point itself.
const IconGlyph& fallbackBoxGlyph();

}  // namespace eng
