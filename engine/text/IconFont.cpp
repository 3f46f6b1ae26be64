/*
 * Draws vector icons as coverage bitmaps by measuring the signed distance from each pixel centre
 * to the shapes. rasterize() takes the box from bitmapBox(), prepares bounds for each shape, then
 * combines the shapes of a layer in order and keeps the strongest layer. Distances and bounds are
 * in em units with y up, while bitmap rows run downwards, so rasterize() converts between the two.
 * Lookups by code point go through an index map built in the constructor.
 */
#include "engine/text/IconFont.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace eng {

namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so points beyond
// an end measure to that end. A segment of zero length counts as the point a, which avoids
// dividing by zero.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.sqrLength();
    const float t = len2 > 0 ? math::clamp01(Vec2::dot(ap, ab) / len2) : 0.0f;
    return (ap - ab * t).length();
}

// Signed distance from p to the shape in em units: negative inside.
float signedDistance(const IconShape& s, Vec2 p) {
    using Kind = IconShape::Kind;
    // Strokes use the distance to their middle line less half the width. For a ring of radius 0.4
    // and width 0.1, a point 0.47 from the centre gives 0.07 - 0.05 = 0.02, just outside.
    switch (s.kind) {
        case Kind::Circle: return (p - s.a).length() - s.radius;
        case Kind::Ring: return std::fabs((p - s.a).length() - s.radius) - s.width * 0.5f;
        case Kind::Arc: {
            const Vec2 d = p - s.a;
            const float span = std::min(s.angle1 - s.angle0, 360.0f);
            // The angle is measured from the arc's start and brought into 0 to 360, as fmod keeps
            // the sign. For an arc from 300 to 420, a point at 10 degrees gives -290, then 70,
            // which lies within the span of 120.
            float t = std::fmod(std::atan2(d.y, d.x) * RAD2DEG - s.angle0, 360.0f);
            if (t < 0) t += 360.0f;
            if (t <= span) return std::fabs(d.length() - s.radius) - s.width * 0.5f;
            // Beyond the span the nearest part of the arc is one of its end points, and measuring
            // to them makes the round ends.
            const Vec2 e0{s.a.x + s.radius * std::cos(s.angle0 * DEG2RAD), s.a.y + s.radius * std::sin(s.angle0 * DEG2RAD)};
            const Vec2 e1{s.a.x + s.radius * std::cos(s.angle1 * DEG2RAD), s.a.y + s.radius * std::sin(s.angle1 * DEG2RAD)};
            return std::min((p - e0).length(), (p - e1).length()) - s.width * 0.5f;
        }
        case Kind::Capsule: return segmentDistance(p, s.a, s.b) - s.width * 0.5f;
        case Kind::Box: {
            const Vec2 centre = (s.a + s.b) * 0.5f, half = (s.b - s.a) * 0.5f;
            // The corner radius is held to half the shorter side. q is then measured from the box
            // shrunk by r, and subtracting r at the end restores the size and rounds the corners.
            const float r = std::min(s.radius, std::min(half.x, half.y));
            const Vec2 q{std::fabs(p.x - centre.x) - (half.x - r), std::fabs(p.y - centre.y) - (half.y - r)};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case Kind::Polygon: {
            const std::size_t n = s.points.size();
            // Fewer than three points enclose no area; the huge distance gives zero coverage.
            if (n < 3) return 1e9f;
            float best = 1e9f;
            bool inside = false;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vec2 a = s.points[j], b = s.points[i];
                best = std::min(best, segmentDistance(p, a, b));
                // Each edge crossed to the right of p flips inside. Counting one end of an edge
                // but not the other makes a shared corner count once, and it skips horizontal
                // edges, so the division never meets a zero.
                if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
            }
            return inside ? -best : best;
        }
    }
    return 1e9f;
}

struct Bounds {
    Vec2 low, high;
};

// The bounds may be larger than the shape but must not be smaller, or rasterize() would cut off
// ink. An arc therefore takes the box of its whole ring.
Bounds shapeBounds(const IconShape& s) {
    using Kind = IconShape::Kind;
    switch (s.kind) {
        case Kind::Circle: return {s.a - Vec2{s.radius, s.radius}, s.a + Vec2{s.radius, s.radius}};
        case Kind::Ring:
        case Kind::Arc: {
            const float r = s.radius + s.width * 0.5f;
            return {s.a - Vec2{r, r}, s.a + Vec2{r, r}};
        }
        case Kind::Capsule: {
            const float h = s.width * 0.5f;
            return {Vec2{std::min(s.a.x, s.b.x) - h, std::min(s.a.y, s.b.y) - h}, Vec2{std::max(s.a.x, s.b.x) + h, std::max(s.a.y, s.b.y) + h}};
        }
        case Kind::Box: return {s.a, s.b};
        case Kind::Polygon: {
            // Starting inverted means that a polygon without points keeps low above high, and no
            // pixel passes the bounds test.
            Bounds b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
            for (Vec2 p : s.points) {
                b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y)};
                b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y)};
            }
            return b;
        }
    }
    return {};
}

}  // namespace

IconFont::IconFont() : IconFont(builtInIconGlyphs()) {}

IconFont::IconFont(std::vector<IconGlyph> glyphs) : glyphs_(std::move(glyphs)) {
    // The map stores positions in glyphs_, and a repeated code point overwrites the earlier one.
    // The replaced icon stays in the list, where findByName() can still return it.
    for (std::size_t i = 0; i < glyphs_.size(); ++i) byCodePoint_[glyphs_[i].codePoint] = i;
}

const IconGlyph* IconFont::find(char32_t codePoint) const {
    const auto it = byCodePoint_.find(codePoint);
    return it == byCodePoint_.end() ? nullptr : &glyphs_[it->second];
}

const IconGlyph* IconFont::findByName(std::string_view name) const {
    for (const IconGlyph& g : glyphs_)
        if (g.name == name) return &g;
    return nullptr;
}

GlyphMetrics IconFont::metrics(const IconGlyph& icon) {
    GlyphMetrics m;
    m.advance = icon.advance;
    m.bearingX = 0;
    m.top = -(1.0f - ICON_BOX_BOTTOM);
    m.width = icon.boxWidth;
    m.height = 1.0f;
    return m;
}

GlyphBitmapBox IconFont::bitmapBox(const IconGlyph& icon, float pixelSize) {
    GlyphBitmapBox box;
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(pixelSize > 0)) return box;
    box.x0 = 0;
    // Rounding outwards keeps partly covered edge pixels. A box 1 em wide at 20 pixels spans x 0
    // to 20 and y -18 to 3 (from -17.3 and 2.7), so it is 21 rows high.
    box.x1 = static_cast<int>(std::ceil(icon.boxWidth * pixelSize));
    box.y0 = static_cast<int>(std::floor(-(1.0f - ICON_BOX_BOTTOM) * pixelSize));
    box.y1 = static_cast<int>(std::ceil(ICON_BOX_BOTTOM * pixelSize));
    return box;
}

void IconFont::rasterize(const IconGlyph& icon, float pixelSize, std::uint8_t* out, int width, int height, int stride) {
    if (width <= 0 || height <= 0 || !(pixelSize > 0)) return;
    // Pixel positions are derived from this box, so width and height should come from bitmapBox()
    // at the same pixel size.
    const GlyphBitmapBox box = bitmapBox(icon, pixelSize);
    const float pixel = 1.0f / pixelSize;  // one pixel in em units
    // Per shape bounds, grown by a pixel for the anti-aliased edge: outside them a shape
    // covers nothing and need not be evaluated.
    std::vector<std::vector<Bounds>> bounds;
    for (const auto& layer : icon.layers) {
        auto& b = bounds.emplace_back();
        for (const IconShape& s : layer) {
            Bounds sb = shapeBounds(s);
            sb.low -= Vec2{pixel, pixel};
            sb.high += Vec2{pixel, pixel};
            b.push_back(sb);
        }
    }
    for (int row = 0; row < height; ++row) {
        // Pixel centre to em box coordinates (y up, 0 at the box bottom).
        const float v = ICON_BOX_BOTTOM - (static_cast<float>(box.y0 + row) + 0.5f) * pixel;
        for (int col = 0; col < width; ++col) {
            const Vec2 p{(static_cast<float>(box.x0 + col) + 0.5f) * pixel, v};
            float total = 0;
            for (std::size_t l = 0; l < icon.layers.size(); ++l) {
                // Coverage starts at zero, so a Cut or Clip placed before the first Add has no
                // effect: the order of shapes matters.
                float c = 0;
                const auto& layer = icon.layers[l];
                for (std::size_t k = 0; k < layer.size(); ++k) {
                    const IconShape& s = layer[k];
                    const Bounds& sb = bounds[l][k];
                    // An edge through the pixel centre gives half coverage, fading over one pixel.
                    // At 20 pixels, a point 0.01 em outside is 0.2 pixels away and gets 0.3.
                    // Shapes out of bounds keep 0 but still reach the switch, because a Clip must
                    // erase what lies outside it.
                    float cover = 0;
                    if (p.x >= sb.low.x && p.x <= sb.high.x && p.y >= sb.low.y && p.y <= sb.high.y)
                        cover = math::clamp01(0.5f - signedDistance(s, p) * pixelSize);
                    switch (s.op) {
                        case IconShape::Op::Add: c = std::max(c, cover); break;
                        case IconShape::Op::Cut: c *= 1.0f - cover; break;
                        case IconShape::Op::Clip: c = std::min(c, cover); break;
                    }
                }
                total = std::max(total, c);
            }
            out[row * stride + col] = static_cast<std::uint8_t>(math::roundToInt(total * 255.0f));
        }
    }
}

}  // namespace eng
