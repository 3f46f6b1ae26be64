// The icon font's drawings: one entry per code point, each a short list of shapes in the
// icon's em box (x right, y up, 0..1; see IconGlyph.h). Backdrops (advance 0) are drawn under
// the glyph that follows them, so that a text can stack two colours, e.g. a dark disc under a
// coloured perk icon, or a black skull outline under the kill mark.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/math/Math.h"
#include "engine/text/IconGlyph.h"

namespace eng {

namespace {

using Shape = IconShape;
using Shapes = std::vector<IconShape>;
using Kind = IconShape::Kind;

// Angles are in degrees and run counter-clockwise from +x because y points up: 0 is right, 90 is
// up, 180 is left. Every rotation and direction below uses this convention. With the centre at (0,
// 0) the result is a plain offset vector, which is how chevron and arrow get their sideways step.
Vec2 polar(Vec2 centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(degrees * DEG2RAD), centre.y + radius * std::sin(degrees * DEG2RAD)};
}

// ---- primitive shapes ----

Shape circle(float x, float y, float r) {
    Shape s;
    s.kind = Kind::Circle;
    s.a = {x, y};
    s.radius = r;
    return s;
}

Shape ring(float x, float y, float r, float w) {
    Shape s = circle(x, y, r);
    s.kind = Kind::Ring;
    s.width = w;
    return s;
}

// The callers keep fromDeg below toDeg and leave the range 0..360 where that is needed: the right
// half of a circle is -90 to 90, not 270 to 90, and the left half is 90 to 270.
Shape arc(float x, float y, float r, float w, float fromDeg, float toDeg) {
    Shape s = ring(x, y, r, w);
    s.kind = Kind::Arc;
    s.angle0 = fromDeg;
    s.angle1 = toDeg;
    return s;
}

// w is the full thickness. The ends are round and reach w / 2 past the two points, so a stroke
// that must stop at a given place has to start or end that much earlier, as the tail in arrow
// does.
Shape capsule(float x0, float y0, float x1, float y1, float w) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = {x0, y0};
    s.b = {x1, y1};
    s.width = w;
    return s;
}

// (x0, y0) must be the lower left corner and (x1, y1) the upper right one, since grown enlarges a
// box by lowering a and raising b.
Shape box(float x0, float y0, float x1, float y1, float r = 0) {
    Shape s;
    s.kind = Kind::Box;
    s.a = {x0, y0};
    s.b = {x1, y1};
    s.radius = r;
    return s;
}

// The points must follow the edge in order. The outline may be concave, as those of star, gear and
// lightning are.
Shape polygon(std::vector<Vec2> points) {
    Shape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    return s;
}

// A star with `points` tips; the first tip points at rotationDeg.
Shape star(float x, float y, float outer, float inner, int points, float rotationDeg = 90) {
    // The 2 * points corners lie 180 / points degrees apart and alternate between tip and notch.
    // With 5 points and a rotation of 90 the tips are at 90, 162, 234, 306 and 378 degrees and the
    // first notch is at 126. The 8-pointed star turned to 67.5 has tips at 67.5 and 112.5, so a
    // notch faces straight up.
    std::vector<Vec2> p;
    for (int i = 0; i < points * 2; ++i)
        p.push_back(polar({x, y}, i % 2 == 0 ? outer : inner, rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    return polygon(std::move(p));
}

// rotationDeg is the direction of the first corner, not of a side. Six sides from 90 put corners
// at 90, 150, 210 and so on, which gives a hexagon standing on a corner with upright left and
// right sides.
Shape regular(float x, float y, float r, int sides, float rotationDeg = 90) {
    std::vector<Vec2> p;
    for (int i = 0; i < sides; ++i) p.push_back(polar({x, y}, r, rotationDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)));
    return polygon(std::move(p));
}

// A cog wheel outline with square-ish teeth.
Shape gear(float x, float y, float outer, float inner, int teeth) {
    std::vector<Vec2> p;
    const float step = 360.0f / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float a = 90.0f + step * static_cast<float>(i);
        // Five corners per tooth, by rising angle. For 8 teeth the step is 45, so the tooth at 90
        // has its corners at 67.5, 80.1, 82.8, 97.2 and 99.9 degrees. The first one lies midway
        // between two teeth and bends the root there along the inner circle; without it a single
        // straight edge would span the whole gap.
        p.push_back(polar({x, y}, inner, a - step * 0.5f));
        p.push_back(polar({x, y}, inner, a - step * 0.22f));
        p.push_back(polar({x, y}, outer, a - step * 0.16f));
        p.push_back(polar({x, y}, outer, a + step * 0.16f));
        p.push_back(polar({x, y}, inner, a + step * 0.22f));
    }
    return polygon(std::move(p));
}

// ---- transforms of shape lists ----

Shapes moved(Shapes shapes, float scale, Vec2 about, Vec2 offset = {}) {
    // Scales about a fixed point and then shifts, so offset is in final em units and is not scaled
    // itself. In camera_switch the body's left edge 0.08 becomes 0.5 - 0.42 * 0.6 = 0.248, and its
    // bottom 0.18 becomes 0.45 - 0.27 * 0.6 + 0.05 = 0.338.
    const auto map = [&](Vec2 p) { return about + (p - about) * scale + offset; };
    for (Shape& s : shapes) {
        s.a = map(s.a);
        s.b = map(s.b);
        // Radius and stroke width must shrink with the positions, or a reduced drawing would come
        // out too heavy. Arc angles stay as they are, because an even scale does not change them.
        s.radius *= scale;
        s.width *= scale;
        for (Vec2& p : s.points) p = map(p);
    }
    return shapes;
}

// Grows every shape outward by m (polygons excepted), for outlines drawn behind a shape.
Shapes grown(Shapes shapes, float m) {
    // Works on its own copy, so the caller's list keeps its size and can still be drawn on top of
    // the grown one.
    for (Shape& s : shapes) {
        switch (s.kind) {
            case Kind::Circle: s.radius += m; break;
            case Kind::Ring:
            case Kind::Arc:
            // Half of the added width falls on each side of the stroke, so 2 * m moves each edge
            // by m. For a ring or an arc this also narrows the hole by m.
            case Kind::Capsule: s.width += 2 * m; break;
            case Kind::Box:
                s.a -= Vec2{m, m};
                s.b += Vec2{m, m};
                // The corner radius grows along with the sides, which keeps the grey rim equally
                // thick around the corners.
                s.radius += m;
                break;
            // A polygon keeps its size, so a list that holds one gets no rim around that part. The
            // skull, the one drawing passed in here, consists of a circle and a box.
            case Kind::Polygon: break;
        }
    }
    return shapes;
}

// Keeps the order of the lists and of the shapes within them. The shapes carry no chosen operation
// yet; Icon sets it when the joined list is added or cut.
Shapes join(std::initializer_list<Shapes> lists) {
    Shapes out;
    for (const Shapes& l : lists) out.insert(out.end(), l.begin(), l.end());
    return out;
}

// ---- composite drawings ----

// A heart of width s centred on (cx, cy): two circles and the wedge below them.
struct HeartGeometry {
    // left and right are the centres of the two lobes and bottom is the lower tip. The tangent
    // points are where the straight flanks leave the circles, and the degrees are their directions
    // seen from the lobe centres. The filled heart needs the points, the outline needs the angles
    // as well.
    Vec2 left, right, bottom, leftTangent, rightTangent;
    float radius, leftTangentDeg, rightTangentDeg;
};

HeartGeometry heartGeometry(float cx, float cy, float s) {
    HeartGeometry h;
    // Relative to yOffset the heart reaches from -0.5 * s to 0.17 * s + 0.25 * s = 0.42 * s. The
    // shift of 0.04 * s makes that -0.46 * s to 0.46 * s about cy, the same limits that
    // heartFillClip uses.
    const float yOffset = cy + 0.04f * s;  // the heart's own box runs from -0.5 to 0.42
    h.radius = 0.25f * s;
    h.left = {cx - 0.25f * s, yOffset + 0.17f * s};
    h.right = {cx + 0.25f * s, yOffset + 0.17f * s};
    h.bottom = {cx, yOffset - 0.5f * s};
    // The tangent from the bottom tip to each circle, on the outer side.
    const auto tangentDeg = [&](Vec2 c, float side) {
        const Vec2 toTip = h.bottom - c;
        const float base = std::atan2(toTip.y, toTip.x) * RAD2DEG;
        // Lobe centre, tangent point and tip form a right-angled triangle with the right angle at
        // the tangent point, so the cosine of the angle at the centre is radius / distance. The
        // distance is about 0.715 * s against a radius of 0.25 * s, so acos has a valid argument
        // for any s above 0; at 0 the ratio would be 0 / 0.
        const float spread = std::acos(h.radius / toTip.length()) * RAD2DEG;
        return base + side * spread;
    };
    // Each circle has two tangents through the tip, and the sign picks the outer one. On the left
    // the base is about -69.5 and the spread 69.5, which gives -139; on the right -110.5 + 69.5
    // gives -41. The angles do not depend on s.
    h.leftTangentDeg = tangentDeg(h.left, -1);    // turns towards the outside on the left
    h.rightTangentDeg = tangentDeg(h.right, +1);
    h.leftTangent = polar(h.left, h.radius, h.leftTangentDeg);
    h.rightTangent = polar(h.right, h.radius, h.rightTangentDeg);
    return h;
}

Shapes heart(float cx, float cy, float s) {
    const HeartGeometry h = heartGeometry(cx, cy, s);
    // The lobes touch at cx, since their centres are 0.5 * s apart and each has a radius of 0.25 *
    // s. The polygon runs through both centres, so it fills the space below the touching point and
    // leaves the notch above it open.
    return {circle(h.left.x, h.left.y, h.radius), circle(h.right.x, h.right.y, h.radius),
            polygon({h.bottom, h.leftTangent, h.left, h.right, h.rightTangent})};
}

// The heart's outline as strokes of width w lying inside the filled heart.
Shapes heartOutline(float cx, float cy, float s, float w) {
    const HeartGeometry outer = heartGeometry(cx, cy, s);
    const float inset = w * 0.5f;
    // A smaller heart serves as the middle line of the strokes. For s 0.9 and w 0.09 the inset is
    // 0.045 and the smaller heart is 0.792 wide. s must stay above 1.2 * w, or nothing is left to
    // take tangents of.
    const HeartGeometry h = heartGeometry(cx, cy, s - 2.4f * inset);
    // The arc radius comes from the outer heart: 0.225 - 0.045 = 0.18. The flanks start 0.198 from
    // the lobe centre, which lies within the arc's band of 0.135 to 0.225, so arc and flank join
    // without a gap.
    const float r = outer.radius - inset;
    // The left tangent angle comes out near -139, which would put the arc's end before its start
    // at 0. Adding a full turn makes it about 221, so the arc runs from the notch over the top and
    // down the outer side. The right arc needs no such step, as it starts at about -41 and ends at
    // 180.
    const float leftFrom = std::fmod(h.leftTangentDeg + 360.0f, 360.0f);
    return {arc(h.left.x, h.left.y, r, w, 0, leftFrom), arc(h.right.x, h.right.y, r, w, h.rightTangentDeg, 180),
            capsule(h.leftTangent.x, h.leftTangent.y, h.bottom.x, h.bottom.y + inset * 0.4f, w),
            capsule(h.rightTangent.x, h.rightTangent.y, h.bottom.x, h.bottom.y + inset * 0.4f, w)};
}

// The part of a heart's box below a fill level (0..1 of its height), for partly filled hearts.
Shape heartFillClip(float cy, float s, float level) {
    // cy and s must be the values the heart was drawn with. For cy 0.48 and s 0.9 the heart spans
    // 0.066 to 0.894, so a level of 0.25 puts the upper edge at 0.273 and a level of 0.5 at 0.48.
    const float bottom = cy - 0.46f * s, top = cy + 0.46f * s;
    // The other three sides lie well outside the em box, so the fill level is the one edge that
    // shapes the result.
    return box(-1, -1, 2, bottom + (top - bottom) * level);
}

Shapes skull(float cx, float cy, float s) {
    // The jaw reaches up to -0.04 * s, above the cranium's lowest point at -0.26 * s, so the two
    // overlap and no seam shows between them.
    return {circle(cx, cy + 0.1f * s, 0.36f * s), box(cx - 0.2f * s, cy - 0.36f * s, cx + 0.2f * s, cy - 0.04f * s, 0.06f * s)};
}
Shapes skullHoles(float cx, float cy, float s) {
    // Meant to be cut with the same cx, cy and s as the skull. The two slits between the teeth
    // start at -0.37 * s, just below the jaw's edge at -0.36 * s, so they are open at the bottom
    // and leave no thin line there.
    return {circle(cx - 0.14f * s, cy + 0.07f * s, 0.1f * s), circle(cx + 0.14f * s, cy + 0.07f * s, 0.1f * s),
            polygon({{cx, cy - 0.05f * s}, {cx - 0.055f * s, cy - 0.15f * s}, {cx + 0.055f * s, cy - 0.15f * s}}),
            box(cx - 0.085f * s, cy - 0.37f * s, cx - 0.045f * s, cy - 0.23f * s),
            box(cx + 0.045f * s, cy - 0.37f * s, cx + 0.085f * s, cy - 0.23f * s)};
}

// A cartridge standing on y0, w wide and h tall.
Shapes cartridge(float cx, float y0, float w, float h) {
    // The case takes 58% of the height, and the bullet begins 2% above it, which leaves a thin gap
    // between them. With y0 0.1 and h 0.8 the case ends at 0.564, the bullet starts at 0.58 and
    // its tip is at 0.9. Icons that cut a band from 0.55 to 0.58 widen this gap, so their band
    // depends on these fractions.
    const float x0 = cx - w / 2, x1 = cx + w / 2, body = y0 + h * 0.58f;
    return {box(x0, y0, x1, body),
            polygon({{x0, body + h * 0.02f}, {x1, body + h * 0.02f}, {x1, body + h * 0.14f}, {cx + w * 0.3f, body + h * 0.32f},
                     {cx, y0 + h}, {cx - w * 0.3f, body + h * 0.32f}, {x0, body + h * 0.14f}})};
}

// An open ">" pointing along dirDeg, centred on (cx, cy); spread is its half height over its length.
Shapes chevron(float cx, float cy, float size, float w, float dirDeg, float spread = 0.55f) {
    // size is the distance from the tip to the line through the open ends, before the round stroke
    // ends are counted. The arms start on either side of back and meet in the tip, where their
    // round ends form the joint.
    const Vec2 tip = polar({cx, cy}, size * 0.5f, dirDeg);
    const Vec2 back = polar({cx, cy}, size * 0.5f, dirDeg + 180);
    const Vec2 side = polar({0, 0}, size * spread, dirDeg + 90);
    return {capsule(back.x + side.x, back.y + side.y, tip.x, tip.y, w), capsule(back.x - side.x, back.y - side.y, tip.x, tip.y, w)};
}

// A block arrow of total length len through (cx, cy) pointing along dirDeg.
Shapes arrow(float cx, float cy, float len, float dirDeg) {
    const Vec2 tip = polar({cx, cy}, len * 0.5f, dirDeg);
    const Vec2 tail = polar({cx, cy}, len * 0.5f - len * 0.1f, dirDeg + 180);  // the round end reaches len / 2
    const Vec2 headBase = polar({cx, cy}, len * 0.5f - len * 0.42f, dirDeg);
    const Vec2 side = polar({0, 0}, len * 0.38f, dirDeg + 90);
    // The shaft ends inside the head instead of at its base, so the two overlap. For len 0.84
    // pointing right from 0.5, the head's base is at 0.567, the shaft's end point at 0.668 and the
    // tip at 0.92.
    const Vec2 shaftEnd = polar({cx, cy}, len * 0.5f - len * 0.3f, dirDeg);
    return {capsule(tail.x, tail.y, shaftEnd.x, shaftEnd.y, len * 0.2f), polygon({tip, headBase + side, headBase - side})};
}

Shapes padlockBody(float cx, float y0, float s) {
    return {box(cx - 0.3f * s, y0, cx + 0.3f * s, y0 + 0.46f * s, 0.06f * s)};
}
Shapes keyhole(float cx, float y0, float s) {
    // Takes the same cx, y0 and s as the padlock it is cut from. The slot's top at 0.26 * s lies
    // above the circle's lowest point at 0.21 * s, so both cuts merge into one hole.
    return {circle(cx, y0 + 0.28f * s, 0.07f * s), box(cx - 0.03f * s, y0 + 0.1f * s, cx + 0.03f * s, y0 + 0.26f * s)};
}
Shapes padlockClosed(float cx, float y0, float s) {
    // y is the centre of the shackle's bow, and the two legs lead from there down to the body's
    // top. At y0 0.08 and s 1 the body ends at 0.54, the bow's centre is at 0.64 and the shackle's
    // outer edge reaches 0.875.
    const float top = y0 + 0.46f * s, w = 0.09f * s, r = 0.19f * s, y = top + 0.1f * s;
    return join({padlockBody(cx, y0, s),
                 {arc(cx, y, r, w, 0, 180), capsule(cx - r, y, cx - r, top, w), capsule(cx + r, y, cx + r, top, w)}});
}
Shapes padlockOpen(float cx, float y0, float s) {
    // The bow sits 0.1 * s higher than on the closed lock, its arc starts at 25 degrees instead of
    // 0, and the right leg is left out, so the right end hangs free above the body. The left leg
    // is longer to bridge the extra height.
    const float top = y0 + 0.46f * s, w = 0.09f * s, r = 0.19f * s, y = top + 0.2f * s;
    return join({padlockBody(cx, y0, s), {arc(cx, y, r, w, 25, 180), capsule(cx - r, y, cx - r, top, w)}});
}

Shapes speaker() {
    // The cone starts at 0.26, inside the box that ends at 0.28, so the two join without a seam.
    return {box(0.08f, 0.36f, 0.28f, 0.64f, 0.02f), polygon({{0.26f, 0.36f}, {0.26f, 0.64f}, {0.52f, 0.86f}, {0.52f, 0.14f}})};
}
Shapes soundWaves() {
    // Both arcs are centred on the middle of the cone's mouth at x 0.52, so a change to the
    // speaker's width has to move them too.
    return {arc(0.52f, 0.5f, 0.18f, 0.07f, -45, 45), arc(0.52f, 0.5f, 0.32f, 0.07f, -45, 45)};
}
Shapes notes() {
    // Each stem's right edge lines up with its note head: 0.385 + 0.035 equals 0.3 + 0.12, and
    // 0.805 + 0.035 equals 0.72 + 0.12. The beam spans the stems' outer edges, 0.35 to 0.84.
    return {circle(0.3f, 0.24f, 0.12f), circle(0.72f, 0.3f, 0.12f), capsule(0.385f, 0.26f, 0.385f, 0.8f, 0.07f),
            capsule(0.805f, 0.32f, 0.805f, 0.86f, 0.07f),
            polygon({{0.35f, 0.74f}, {0.35f, 0.86f}, {0.84f, 0.92f}, {0.84f, 0.8f}})};
}

// "H" and "D" in a rounded frame, in a box 1.2 em wide.
Shapes highDetailFrame() { return {box(0.04f, 0.16f, 1.16f, 0.84f, 0.1f)}; }
// Inset by 0.07 on every side of the frame, which is the thickness of the remaining border.
Shapes highDetailFrameHole() { return {box(0.11f, 0.23f, 1.09f, 0.77f, 0.05f)}; }
Shapes highDetailLetters() {
    const float w = 0.085f;
    // The first three strokes form the H, the rest the D. The D's arc has its centre halfway up
    // and a radius of 0.16, so it ends exactly at the heights 0.34 and 0.66 of the two short
    // horizontal strokes.
    return {capsule(0.3f, 0.34f, 0.3f, 0.66f, w), capsule(0.52f, 0.34f, 0.52f, 0.66f, w), capsule(0.3f, 0.5f, 0.52f, 0.5f, w),
            capsule(0.68f, 0.34f, 0.68f, 0.66f, w), capsule(0.68f, 0.66f, 0.76f, 0.66f, w), capsule(0.68f, 0.34f, 0.76f, 0.34f, w),
            arc(0.76f, 0.5f, 0.16f, w, -90, 90)};
}

Shapes shirt() {
    return {polygon({{0.3f, 0.9f}, {0.42f, 0.86f}, {0.5f, 0.8f}, {0.58f, 0.86f}, {0.7f, 0.9f}, {0.94f, 0.72f}, {0.84f, 0.54f},
                     {0.74f, 0.6f}, {0.74f, 0.1f}, {0.26f, 0.1f}, {0.26f, 0.6f}, {0.16f, 0.54f}, {0.06f, 0.72f}})};
}

Shapes spray() {
    return {box(0.3f, 0.08f, 0.7f, 0.64f, 0.06f), polygon({{0.3f, 0.62f}, {0.7f, 0.62f}, {0.6f, 0.74f}, {0.4f, 0.74f}}),
            box(0.44f, 0.72f, 0.56f, 0.84f, 0.01f), circle(0.7f, 0.86f, 0.035f), circle(0.8f, 0.79f, 0.035f),
            circle(0.83f, 0.92f, 0.035f)};
}

Shapes camera() {
    return {box(0.08f, 0.18f, 0.92f, 0.72f, 0.08f), box(0.34f, 0.66f, 0.62f, 0.82f, 0.04f)};
}
// The lens is cut as a ring, not as a disc, so a solid disc of radius 0.125 stays in its middle.
Shapes cameraHoles() { return {ring(0.5f, 0.45f, 0.16f, 0.07f), circle(0.8f, 0.62f, 0.04f)}; }

Shapes lightning() {
    return {polygon({{0.56f, 0.94f}, {0.22f, 0.44f}, {0.46f, 0.44f}, {0.36f, 0.06f}, {0.78f, 0.58f}, {0.54f, 0.58f}, {0.72f, 0.94f}})};
}

// ---- the builder used by the table ----

class Icon {
public:
    Icon(char32_t codePoint, std::string_view name) {
        glyph_.codePoint = codePoint;
        glyph_.name = name;
        // One empty layer has to exist from the start, because put appends to the last layer.
        glyph_.layers.emplace_back();
    }
    Icon& size(float boxWidth, float advance) {
        glyph_.boxWidth = boxWidth;
        glyph_.advance = advance;
        return *this;
    }
    // Keeps the box width and sets the advance to 0, so a size() call after it would undo it. An
    // icon that needs its own width as a backdrop passes 0 to size() directly, as count_backdrop
    // does.
    Icon& backdrop() { return size(glyph_.boxWidth, 0); }
    Icon& add(Shape s) { return put(std::move(s), Shape::Op::Add); }
    Icon& add(const Shapes& list) { for (const Shape& s : list) add(s); return *this; }
    Icon& cut(Shape s) { return put(std::move(s), Shape::Op::Cut); }
    Icon& cut(const Shapes& list) { for (const Shape& s : list) cut(s); return *this; }
    Icon& clip(Shape s) { return put(std::move(s), Shape::Op::Clip); }
    // Later shapes go into a new list, so cuts and clips after this call are kept apart from the
    // shapes before it. music_off cuts a 0.2 wide band out of the notes and then draws a 0.08 wide
    // stroke in the next layer, which leaves a clear margin of 0.06 on both sides of the stroke.
    Icon& layer() {
        glyph_.layers.emplace_back();
        return *this;
    }
    // Lets a finished chain of calls stand directly in a list of IconGlyph. It returns a copy,
    // which matters because the Icon in such a chain is a temporary that ends with the full
    // expression.
    operator IconGlyph() const { return glyph_; }

private:
    Icon& put(Shape s, Shape::Op op) {
        // Overwrites whatever operation the shape had, so the same drawing can be added in one
        // icon and cut in another, as lightning is. Shapes are stored in the order of the calls.
        s.op = op;
        glyph_.layers.back().push_back(std::move(s));
        return *this;
    }
    IconGlyph glyph_;
};

// Frames of the running navigation arrow: which of three chevrons are lit.
Icon runningArrow(char32_t cp, std::string_view name, std::initializer_list<int> lit) {
    Icon icon(cp, name);
    // All frames share one box width and advance, so the text around the arrow does not move while
    // it runs.
    icon.size(1.2f, 1.2f);
    // The chevrons are centred at x 0.25, 0.6 and 0.95, and each is 0.34 long. The last tip is at
    // 1.12, and its stroke still ends within the 1.2 wide box.
    for (int i : lit) icon.add(chevron(0.25f + 0.35f * static_cast<float>(i), 0.5f, 0.34f, 0.11f, 0, 1.0f));
    return icon;
}

Icon proportionHeart(char32_t cp, std::string_view name, float level) {
    // The clip stands in the second layer, with the filled heart, so the outline in the first
    // layer stays whole at every level. The chain yields a reference to a temporary, and returning
    // by value copies it out in time.
    return Icon(cp, name).add(heartOutline(0.5f, 0.48f, 0.9f, 0.09f)).layer().add(heart(0.5f, 0.48f, 0.9f)).clip(heartFillClip(0.48f, 0.9f, level));
}

std::vector<IconGlyph> buildIcons() {
    // The order of calls within an entry matters. In exit the arrow is added after the cuts, since
    // it spans x 0.32 to 0.92 and crosses the opening that was cut before; in spray_can_locked a
    // corner is cleared first and the padlock then put into it. Entries without size() keep the
    // default box width and advance of IconGlyph.
    std::vector<IconGlyph> icons = {
        // Letter-like marks
        Icon(0x01A6, "horn").add(box(0.06f, 0.43f, 0.2f, 0.57f, 0.02f)).add(box(0.18f, 0.46f, 0.5f, 0.54f))
            .add(polygon({{0.48f, 0.46f}, {0.48f, 0.54f}, {0.88f, 0.8f}, {0.88f, 0.2f}})).add(capsule(0.89f, 0.17f, 0.89f, 0.83f, 0.07f)),
        Icon(0x036F, "times").size(0.7f, 0.7f).add(capsule(0.16f, 0.28f, 0.54f, 0.66f, 0.1f)).add(capsule(0.16f, 0.66f, 0.54f, 0.28f, 0.1f)),
        Icon(0x0370, "heart_half_small").add(heart(0.5f, 0.42f, 0.56f)).clip(box(0, 0, 0.5f, 1)),
        Icon(0x0376, "high_detail_on").size(1.2f, 1.2f).add(highDetailFrame()).cut(highDetailFrameHole())
            .layer().add(highDetailLetters()),
        Icon(0x0377, "high_detail_off").size(1.2f, 1.2f).add(highDetailFrame()).cut(highDetailFrameHole()).cut(capsule(0.16f, 0.06f, 1.04f, 0.94f, 0.2f))
            .layer().add(highDetailLetters()).cut(capsule(0.16f, 0.06f, 1.04f, 0.94f, 0.2f))
            .layer().add(capsule(0.16f, 0.06f, 1.04f, 0.94f, 0.08f)),
        runningArrow(0x037B, "run_arrow_1", {0}),
        runningArrow(0x037C, "run_arrow_2", {0, 1}),
        runningArrow(0x037D, "run_arrow_3", {0, 1, 2}),
        runningArrow(0x037E, "run_arrow_4", {1, 2}),
        runningArrow(0x037F, "run_arrow_5", {2}),
        Icon(0x0385, "arrow_down").add(arrow(0.5f, 0.5f, 0.84f, 270)),
        Icon(0x0386, "arrow_up").add(arrow(0.5f, 0.5f, 0.84f, 90)),
        Icon(0x0389, "stat_point").size(0.5f, 0.55f).add(box(0.07f, 0.14f, 0.43f, 0.74f, 0.07f)),
        Icon(0x0390, "heroism").add(star(0.5f, 0.47f, 0.46f, 0.19f, 5)),
        Icon(0x0391, "settings").add(gear(0.5f, 0.5f, 0.45f, 0.34f, 8)).cut(circle(0.5f, 0.5f, 0.14f)),
        Icon(0x0392, "pause").add(box(0.24f, 0.16f, 0.42f, 0.84f, 0.04f)).add(box(0.58f, 0.16f, 0.76f, 0.84f, 0.04f)),
        Icon(0x0393, "information").add(circle(0.5f, 0.5f, 0.44f)).cut(circle(0.5f, 0.71f, 0.075f)).cut(box(0.44f, 0.2f, 0.56f, 0.56f, 0.02f)),
        Icon(0x0394, "arrow_left").add(arrow(0.5f, 0.5f, 0.84f, 180)),
        Icon(0x0395, "exit").add(box(0.1f, 0.08f, 0.6f, 0.92f, 0.04f)).cut(box(0.18f, 0.16f, 0.52f, 0.84f))
            .cut(box(0.5f, 0.3f, 0.7f, 0.7f)).add(arrow(0.62f, 0.5f, 0.6f, 0)),
        Icon(0x0396, "arrow_right").add(arrow(0.5f, 0.5f, 0.84f, 0)),
        Icon(0x0397, "road").add(polygon({{0.36f, 0.92f}, {0.64f, 0.92f}, {0.94f, 0.08f}, {0.06f, 0.08f}}))
            .cut(box(0.475f, 0.72f, 0.525f, 0.86f)).cut(box(0.468f, 0.44f, 0.532f, 0.6f)).cut(box(0.458f, 0.1f, 0.542f, 0.3f)),
        Icon(0x0398, "coin").add(circle(0.5f, 0.5f, 0.43f)).cut(ring(0.5f, 0.5f, 0.32f, 0.05f)).cut(star(0.5f, 0.49f, 0.21f, 0.09f, 5)),
        Icon(0x0399, "heart_half").add(heart(0.5f, 0.48f, 0.9f)).clip(box(0, 0, 0.5f, 1)),
        Icon(0x039A, "camera").add(camera()).cut(cameraHoles()),
        Icon(0x039B, "camera_switch").add(moved(camera(), 0.6f, {0.5f, 0.45f}, {0, 0.05f})).cut(moved(cameraHoles(), 0.6f, {0.5f, 0.45f}, {0, 0.05f}))
            .add(arc(0.5f, 0.5f, 0.42f, 0.07f, 30, 150)).add(polygon({{0.06f, 0.6f}, {0.22f, 0.6f}, {0.14f, 0.44f}}))
            .add(arc(0.5f, 0.5f, 0.42f, 0.07f, 210, 330)).add(polygon({{0.94f, 0.4f}, {0.78f, 0.4f}, {0.86f, 0.56f}})),
        Icon(0x039C, "gamepad").add(box(0.06f, 0.3f, 0.94f, 0.72f, 0.2f)).add(circle(0.25f, 0.31f, 0.17f)).add(circle(0.75f, 0.31f, 0.17f))
            .cut(box(0.17f, 0.46f, 0.37f, 0.54f)).cut(box(0.23f, 0.4f, 0.31f, 0.6f)).cut(circle(0.67f, 0.54f, 0.05f)).cut(circle(0.79f, 0.44f, 0.05f)),
        Icon(0x039D, "locked").add(padlockClosed(0.5f, 0.08f, 1)).cut(keyhole(0.5f, 0.08f, 1)),
        Icon(0x039E, "advertisement").add(box(0.08f, 0.2f, 0.92f, 0.8f, 0.12f)).cut(polygon({{0.4f, 0.33f}, {0.4f, 0.67f}, {0.68f, 0.5f}})),
        Icon(0x039F, "plane").add(capsule(0.5f, 0.1f, 0.5f, 0.9f, 0.13f))
            .add(polygon({{0.5f, 0.68f}, {0.94f, 0.42f}, {0.94f, 0.34f}, {0.5f, 0.46f}, {0.06f, 0.34f}, {0.06f, 0.42f}}))
            .add(polygon({{0.5f, 0.26f}, {0.7f, 0.1f}, {0.7f, 0.05f}, {0.5f, 0.12f}, {0.3f, 0.05f}, {0.3f, 0.1f}})),
        Icon(0x03A0, "challenge").add(ring(0.5f, 0.5f, 0.4f, 0.09f)).add(ring(0.5f, 0.5f, 0.23f, 0.09f)).add(circle(0.5f, 0.5f, 0.08f)),
        Icon(0x03A1, "cup").add(box(0.26f, 0.64f, 0.74f, 0.9f)).add(circle(0.5f, 0.64f, 0.24f)).add(box(0.45f, 0.26f, 0.55f, 0.44f))
            .add(box(0.38f, 0.18f, 0.62f, 0.28f, 0.02f)).add(box(0.28f, 0.08f, 0.72f, 0.19f, 0.03f))
            .add(arc(0.26f, 0.7f, 0.13f, 0.06f, 90, 270)).add(arc(0.74f, 0.7f, 0.13f, 0.06f, -90, 90)),
        Icon(0x03A3, "checkered_flag").add(capsule(0.15f, 0.06f, 0.15f, 0.94f, 0.07f)).add(box(0.2f, 0.5f, 0.9f, 0.9f))
            .cut(box(0.2f, 0.7f, 0.375f, 0.9f)).cut(box(0.55f, 0.7f, 0.725f, 0.9f)).cut(box(0.375f, 0.5f, 0.55f, 0.7f)).cut(box(0.725f, 0.5f, 0.9f, 0.7f))
            .layer().add(box(0.2f, 0.5f, 0.9f, 0.9f)).cut(box(0.235f, 0.535f, 0.865f, 0.865f)),
        Icon(0x03A4, "bomb").add(circle(0.44f, 0.4f, 0.32f)).add(capsule(0.63f, 0.63f, 0.71f, 0.71f, 0.14f))
            .add(capsule(0.72f, 0.74f, 0.8f, 0.82f, 0.045f)).add(star(0.84f, 0.87f, 0.11f, 0.04f, 6)).cut(circle(0.33f, 0.51f, 0.06f)),
        Icon(0x03A5, "success").add(capsule(0.16f, 0.5f, 0.4f, 0.25f, 0.15f)).add(capsule(0.4f, 0.25f, 0.86f, 0.75f, 0.15f)),
        Icon(0x03A6, "heart_empty").add(heartOutline(0.5f, 0.48f, 0.9f, 0.1f)),
        Icon(0x03A7, "failure").add(capsule(0.2f, 0.2f, 0.8f, 0.8f, 0.15f)).add(capsule(0.2f, 0.8f, 0.8f, 0.2f, 0.15f)),
        Icon(0x03A8, "heart").add(heart(0.5f, 0.48f, 0.9f)),
        Icon(0x03A9, "nitro_bottle").add(box(0.3f, 0.06f, 0.7f, 0.7f, 0.14f)).add(box(0.43f, 0.66f, 0.57f, 0.8f))
            .add(box(0.33f, 0.79f, 0.67f, 0.88f, 0.03f)).cut(moved(lightning(), 0.42f, {0.5f, 0.5f}, {0, -0.1f})),
        Icon(0x03AA, "gun_level").add(cartridge(0.3f, 0.1f, 0.22f, 0.8f)).add(chevron(0.72f, 0.62f, 0.24f, 0.09f, 90))
            .add(chevron(0.72f, 0.36f, 0.24f, 0.09f, 90)),
        Icon(0x03AC, "suit").add(moved(shirt(), 0.78f, {0.5f, 0.5f})),
        Icon(0x03AD, "bike").add(ring(0.21f, 0.27f, 0.15f, 0.07f)).add(ring(0.79f, 0.27f, 0.15f, 0.07f))
            .add(polygon({{0.3f, 0.44f}, {0.42f, 0.58f}, {0.64f, 0.58f}, {0.72f, 0.46f}, {0.56f, 0.3f}, {0.42f, 0.3f}}))
            .add(capsule(0.79f, 0.27f, 0.68f, 0.68f, 0.06f)).add(capsule(0.62f, 0.7f, 0.76f, 0.72f, 0.06f))
            .add(capsule(0.28f, 0.6f, 0.46f, 0.62f, 0.08f)).add(capsule(0.21f, 0.27f, 0.44f, 0.36f, 0.06f)),
        Icon(0x03AE, "perk").add(regular(0.5f, 0.5f, 0.46f, 6, 90)).cut(star(0.5f, 0.48f, 0.25f, 0.1f, 5)),
        Icon(0x03AF, "rider").add(circle(0.5f, 0.52f, 0.38f)).cut(box(0, 0, 1, 0.26f)).cut(box(0.5f, 0.42f, 0.95f, 0.62f, 0.04f))
            .add(box(0.2f, 0.2f, 0.64f, 0.3f, 0.04f)),
        Icon(0x03B0, "heart_outline_half").add(heartOutline(0.5f, 0.48f, 0.9f, 0.09f)).layer().add(heart(0.5f, 0.48f, 0.9f))
            .clip(box(0, 0, 0.5f, 1)),
        Icon(0x03B1, "new_mark").add(capsule(0.5f, 0.42f, 0.5f, 0.76f, 0.15f)).add(circle(0.5f, 0.22f, 0.08f)),
        Icon(0x03B2, "new_burst").backdrop().add(star(0.5f, 0.5f, 0.49f, 0.39f, 12)),
        Icon(0x03B3, "heart_outline").add(heartOutline(0.5f, 0.48f, 0.9f, 0.09f)),
        Icon(0x03B4, "suit_big").add(shirt()),
        proportionHeart(0x03B5, "heart_outline_quarter", 0.25f),
        Icon(0x03B6, "tools").add(capsule(0.26f, 0.2f, 0.6f, 0.54f, 0.14f)).add(circle(0.68f, 0.62f, 0.19f)).cut(circle(0.79f, 0.73f, 0.11f))
            .add(capsule(0.1f, 0.8f, 0.38f, 0.8f, 0.08f)).add(capsule(0.24f, 0.66f, 0.24f, 0.94f, 0.08f)),
        Icon(0x03B7, "no_variety").add(ring(0.5f, 0.5f, 0.38f, 0.12f)).add(capsule(0.24f, 0.76f, 0.76f, 0.24f, 0.12f)),
        proportionHeart(0x03B8, "heart_outline_two_quarters", 0.5f),
        proportionHeart(0x03B9, "heart_outline_three_quarters", 0.75f),
        Icon(0x03BA, "unlocked").add(padlockOpen(0.5f, 0.08f, 1)).cut(keyhole(0.5f, 0.08f, 1)),
        Icon(0x03BB, "arcade").add(box(0.16f, 0.08f, 0.84f, 0.28f, 0.06f)).add(capsule(0.5f, 0.28f, 0.5f, 0.62f, 0.09f))
            .add(circle(0.5f, 0.7f, 0.16f)).add(box(0.64f, 0.26f, 0.8f, 0.34f, 0.03f)),
        Icon(0x03BF, "bottle").add(box(0.36f, 0.06f, 0.64f, 0.56f, 0.08f)).add(polygon({{0.36f, 0.5f}, {0.64f, 0.5f}, {0.56f, 0.68f}, {0.44f, 0.68f}}))
            .add(box(0.44f, 0.64f, 0.56f, 0.86f, 0.02f)).add(box(0.42f, 0.84f, 0.58f, 0.93f, 0.02f)).cut(box(0.36f, 0.22f, 0.64f, 0.36f)),
        Icon(0x03C0, "shield").add(polygon({{0.14f, 0.86f}, {0.5f, 0.94f}, {0.86f, 0.86f}, {0.84f, 0.44f}, {0.5f, 0.06f}, {0.16f, 0.44f}}))
            .cut(polygon({{0.5f, 0.84f}, {0.76f, 0.79f}, {0.75f, 0.47f}, {0.5f, 0.18f}})),
        Icon(0x03C1, "damage").add(star(0.5f, 0.5f, 0.47f, 0.24f, 8, 67.5f)),
        Icon(0x03C2, "turn_back").add(arc(0.5f, 0.52f, 0.24f, 0.12f, 0, 180)).add(capsule(0.26f, 0.52f, 0.26f, 0.12f, 0.12f))
            .add(capsule(0.74f, 0.52f, 0.74f, 0.4f, 0.12f)).add(polygon({{0.56f, 0.42f}, {0.92f, 0.42f}, {0.74f, 0.14f}})),
        Icon(0x03C3, "stopwatch").add(ring(0.5f, 0.44f, 0.34f, 0.09f)).add(box(0.43f, 0.8f, 0.57f, 0.92f, 0.02f))
            .add(capsule(0.5f, 0.44f, 0.5f, 0.66f, 0.07f)).add(capsule(0.5f, 0.44f, 0.64f, 0.36f, 0.07f)),
        Icon(0x03C4, "stability").add(polygon({{0.5f, 0.5f}, {0.28f, 0.12f}, {0.72f, 0.12f}})).add(box(0.06f, 0.52f, 0.94f, 0.62f, 0.03f))
            .add(circle(0.14f, 0.7f, 0.08f)).add(circle(0.86f, 0.7f, 0.08f)),
        Icon(0x03C5, "pennant").add(capsule(0.2f, 0.06f, 0.2f, 0.94f, 0.07f)).add(polygon({{0.24f, 0.92f}, {0.9f, 0.72f}, {0.24f, 0.52f}})),
        Icon(0x03C6, "gun").add(box(0.08f, 0.56f, 0.92f, 0.76f, 0.03f)).add(polygon({{0.2f, 0.58f}, {0.44f, 0.58f}, {0.38f, 0.14f}, {0.14f, 0.14f}}))
            .add(arc(0.52f, 0.56f, 0.1f, 0.05f, 180, 360)).add(box(0.8f, 0.74f, 0.86f, 0.82f)),
        Icon(0x03C7, "prize").add(box(0.14f, 0.08f, 0.86f, 0.56f)).add(box(0.08f, 0.56f, 0.92f, 0.72f))
            .cut(box(0.42f, 0.08f, 0.46f, 0.72f)).cut(box(0.54f, 0.08f, 0.58f, 0.72f))
            .add(ring(0.38f, 0.8f, 0.08f, 0.05f)).add(ring(0.62f, 0.8f, 0.08f, 0.05f)),
        Icon(0x03C8, "surprise").add(box(0.1f, 0.08f, 0.9f, 0.92f, 0.14f)).cut(arc(0.5f, 0.62f, 0.14f, 0.1f, -90, 180))
            .cut(capsule(0.5f, 0.48f, 0.5f, 0.4f, 0.1f)).cut(circle(0.5f, 0.23f, 0.065f)),
        Icon(0x03C9, "special").add(star(0.46f, 0.46f, 0.42f, 0.1f, 4)).add(star(0.82f, 0.82f, 0.13f, 0.04f, 4)),
        Icon(0x03CA, "bullet").size(0.45f, 0.45f).add(cartridge(0.225f, 0.06f, 0.22f, 0.84f)).cut(box(0.1f, 0.55f, 0.35f, 0.58f)),
        Icon(0x03CD, "shop").add(polygon({{0.22f, 0.72f}, {0.92f, 0.72f}, {0.82f, 0.38f}, {0.32f, 0.38f}}))
            .add(capsule(0.06f, 0.84f, 0.2f, 0.84f, 0.07f)).add(capsule(0.2f, 0.84f, 0.33f, 0.3f, 0.07f))
            .add(capsule(0.33f, 0.3f, 0.82f, 0.3f, 0.06f)).add(circle(0.38f, 0.15f, 0.075f)).add(circle(0.76f, 0.15f, 0.075f)),
        Icon(0x03CF, "level").add(polygon({{0.16f, 0.88f}, {0.84f, 0.88f}, {0.84f, 0.46f}, {0.5f, 0.08f}, {0.16f, 0.46f}}))
            .cut(chevron(0.5f, 0.52f, 0.26f, 0.1f, 90)),
        Icon(0x03D6, "bullets_full").add(cartridge(0.22f, 0.1f, 0.17f, 0.8f)).add(cartridge(0.5f, 0.1f, 0.17f, 0.8f))
            .add(cartridge(0.78f, 0.1f, 0.17f, 0.8f)).cut(box(0, 0.55f, 1, 0.58f)),
        Icon(0x03DA, "music_on").add(notes()),
        Icon(0x03DB, "music_off").add(notes()).cut(capsule(0.1f, 0.9f, 0.9f, 0.1f, 0.2f)).layer().add(capsule(0.1f, 0.9f, 0.9f, 0.1f, 0.08f)),
        Icon(0x03DC, "sound_on").add(speaker()).add(soundWaves()),
        Icon(0x03DD, "sound_off").add(speaker()).add(capsule(0.64f, 0.36f, 0.9f, 0.64f, 0.08f)).add(capsule(0.64f, 0.64f, 0.9f, 0.36f, 0.08f)),
        Icon(0x03E0, "badge_backdrop").backdrop().add(circle(0.5f, 0.42f, 0.34f)),
        Icon(0x03E1, "badge_available").add(circle(0.5f, 0.42f, 0.28f)).cut(capsule(0.36f, 0.42f, 0.64f, 0.42f, 0.08f))
            .cut(capsule(0.5f, 0.28f, 0.5f, 0.56f, 0.08f)),
        Icon(0x03E2, "count_backdrop").size(1.4f, 0).add(box(0.02f, 0.06f, 1.38f, 0.94f, 0.44f)),
        Icon(0x03E3, "badge_at_limit").add(circle(0.5f, 0.42f, 0.28f)).cut(chevron(0.5f, 0.38f, 0.16f, 0.08f, 90))
            .cut(capsule(0.38f, 0.55f, 0.62f, 0.55f, 0.07f)),
        Icon(0x03E4, "speed").add(arc(0.5f, 0.42f, 0.37f, 0.1f, -30, 210)).add(capsule(0.5f, 0.42f, 0.68f, 0.64f, 0.08f))
            .add(circle(0.5f, 0.42f, 0.09f)),
        Icon(0x03E5, "handling").add(ring(0.5f, 0.5f, 0.37f, 0.1f)).add(circle(0.5f, 0.5f, 0.11f))
            .add(capsule(0.13f, 0.5f, 0.87f, 0.5f, 0.08f)).add(capsule(0.5f, 0.5f, 0.5f, 0.13f, 0.08f)),
        Icon(0x03E6, "nitro").add(lightning()),
        Icon(0x03E7, "skull_outline").backdrop().add(grown(skull(0.5f, 0.5f, 0.92f), 0.05f)),
        Icon(0x03EA, "skull").add(skull(0.5f, 0.5f, 0.92f)).cut(skullHoles(0.5f, 0.5f, 0.92f)),
        Icon(0x03EF, "spray_can").add(spray()).cut(box(0.3f, 0.26f, 0.7f, 0.3f)),
        Icon(0x03F0, "spray_can_locked").add(moved(spray(), 0.9f, {0.35f, 0.5f}, {-0.1f, 0})).cut(box(0.48f, 0.0f, 1.0f, 0.52f, 0.06f))
            .add(padlockClosed(0.75f, 0.04f, 0.56f)).cut(keyhole(0.75f, 0.04f, 0.56f)),
        Icon(0x03F4, "disc_backdrop").backdrop().add(circle(0.5f, 0.5f, 0.49f)),
    };
    // Puts the list in code point order whatever the order of the table. Each code point should
    // occur once: std::sort does not keep the order of equal elements, so it would be open which
    // of two entries comes first.
    std::sort(icons.begin(), icons.end(), [](const IconGlyph& x, const IconGlyph& y) { return x.codePoint < y.codePoint; });
    return icons;
}

}  // namespace

const std::vector<IconGlyph>& builtInIconGlyphs() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The language makes this first initialisation happen once even if several threads
    // arrive together.
    static const std::vector<IconGlyph> icons = buildIcons();
    return icons;
}

const IconGlyph& fallbackBoxGlyph() {
    // A hollow box with walls 0.07 thick on all four sides. It is kept out of the table and has
    // code point 0, so a search through the list above does not find it.
    static const IconGlyph missing = Icon(0, "missing").size(0.6f, 0.65f).add(box(0.06f, 0.12f, 0.54f, 0.86f))
                                         .cut(box(0.13f, 0.19f, 0.47f, 0.79f));
    return missing;
}

}  // namespace eng
