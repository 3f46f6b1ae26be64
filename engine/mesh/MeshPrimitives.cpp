/*
 * Generates the vertex and triangle arrays of basic solids and flat shapes. Each function creates
 * a mesh, cleans its sizes and counts, and fills the mesh through a Builder. Vertices must be
 * added before the triangles that use them, because tri() reads corner positions and normals to
 * choose the winding. finish() comes last, since the bounds depend on the final positions.
 */
#include "engine/mesh/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Math.h"

namespace eng {

namespace {

// Content may ask for anything; keep generated meshes to a sane size.
constexpr int kMaxRound = 1024;
// Limits each direction separately: a plane at the limit has 4097 * 4097 = 16,785,409 vertices,
// which still fits the 32-bit indices.
constexpr int kMaxGrid = 4096;

int clampCount(int n, int lo, int hi) { return n < lo ? lo : (n > hi ? hi : n); }
// A negative size counts as its absolute value (-2 becomes 2). NaN and infinity become 0, so they
// never reach the positions or the bounds.
float size(float v) { return std::isfinite(v) ? std::fabs(v) : 0.0f; }

// Appends to a mesh it only refers to, so the caller's shared pointer must outlive it. The colour
// may change between vertices, as strip() does for each band.
struct Builder {
    Mesh& m;
    Color color;
    Vec3 center;

    // Grows all four arrays together, so one index is valid in each of them. The centre is added
    // here only; callers compute positions around the origin.
    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m.positions.push_back(p + center);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
        m.colors.push_back(color);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }
    // Winds the triangle so that it faces the way its vertex normals point; drops triangles
    // without area (the poles of a sphere).
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // For a unit quad() the first triangle gives g = (0, 0, 1) against normals that sum to (0,
        // 0, -3). The dot product is negative, so b and c swap. Callers can therefore list corners
        // in either direction, provided the normals are right.
        Vec3 g = Vec3::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (g.sqrLength() == 0.0f) return;
        if (Vec3::dot(g, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // The corners go around the edge in order, and the a-c diagonal splits them. Each half is
    // tested on its own, so a quad with two equal neighbouring corners still yields one triangle.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // Rows of `cols + 1` vertices each, starting at `first`: joins row r to row r + 1.
    void grid(std::uint32_t first, int rows, int cols) {
        // With cols = 2 the stride is 3, so the cell at row 1, column 0 joins vertices 3, 4, 7 and
        // 6. `rows` counts rows of vertices, one more than the rows of cells.
        const std::uint32_t stride = static_cast<std::uint32_t>(cols + 1);
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                quad(i, i + 1, i + stride + 1, i + stride);
            }
    }
    // `p` must own the mesh that `m` refers to: the bounds are computed through one and the other
    // is returned.
    MeshPtr finish(std::shared_ptr<Mesh> p) {
        m.recalculateBounds();
        m.markChanged();
        return p;
    }
};

// A ring of latitude: the point at polar angle theta (0 at +y) and azimuth phi.
Vec3 spherePoint(float sinTheta, float cosTheta, float phi) {
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

namespace primitives {

MeshPtr box(Vec3 s, Vec3 center, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, color, center};
    Vec3 h{size(s.x) * 0.5f, size(s.y) * 0.5f, size(s.z) * 0.5f};
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            // Every face gets four vertices of its own, 24 in all, because corners shared between
            // faces could not hold flat normals. The other two axes follow cyclically: for the x
            // faces u is y and v is z. Both signs use the same corner order, and tri() turns the
            // winding where needed.
            Vec3 n = axes[a] * sign;
            Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            float hn = h[a], hu = h[(a + 1) % 3], hv = h[(a + 2) % 3];
            Vec3 c = n * hn;
            std::uint32_t i0 = b.vertex(c - u * hu - v * hv, n, {0, 0});
            std::uint32_t i1 = b.vertex(c + u * hu - v * hv, n, {1, 0});
            std::uint32_t i2 = b.vertex(c + u * hu + v * hv, n, {1, 1});
            std::uint32_t i3 = b.vertex(c - u * hu + v * hv, n, {0, 1});
            b.quad(i0, i1, i2, i3);
        }
    return b.finish(mesh);
}

MeshPtr sphere(float radius, int segments, int rings, Vec3 center, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, color, center};
    radius = size(radius);
    segments = clampCount(segments, 3, kMaxRound);
    rings = clampCount(rings, 2, kMaxRound);
    for (int r = 0; r <= rings; ++r) {
        float theta = PI * static_cast<float>(r) / static_cast<float>(rings);
        // The sine of a float PI is not exactly 0. Without exact values the last row would be a
        // tiny ring, and its sliver triangles would pass the zero-area test in tri().
        float st = r == rings ? 0.0f : std::sin(theta), ct = r == rings ? -1.0f : std::cos(theta);
        // The last column repeats the first one's place with u = 1 instead of 0. Sharing those
        // vertices would run the whole texture backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n = spherePoint(st, ct, phi);
            b.vertex(n * radius, n, {static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    b.grid(0, rings + 1, segments);
    return b.finish(mesh);
}

MeshPtr cylinder(float radius, float height, int segments, Vec3 center, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, color, center};
    radius = size(radius);
    float hh = size(height) * 0.5f;
    segments = clampCount(segments, 3, kMaxRound);
    // Side: a bottom row and a top row.
    for (float y : {-hh, hh})
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
            b.vertex(n * radius + Vec3{0, y, 0}, n, {static_cast<float>(s) / static_cast<float>(segments), y > 0 ? 1.0f : 0.0f});
        }
    // The side's two rows must be the first vertices in the mesh, as the grid starts at index 0.
    b.grid(0, 2, segments);
    // Caps with their own flat normals.
    for (float sign : {1.0f, -1.0f}) {
        Vec3 n{0, sign, 0};
        std::uint32_t c = b.vertex({0, sign * hh, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 d{std::cos(phi), 0.0f, std::sin(phi)};
            b.vertex(d * radius + Vec3{0, sign * hh, 0}, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        // The rim starts right after the centre vertex c. With 24 segments the last triangle is c,
        // c + 24, c + 25, which uses the repeated rim vertex.
        for (int s = 0; s < segments; ++s) b.tri(c, c + 1 + static_cast<std::uint32_t>(s), c + 2 + static_cast<std::uint32_t>(s));
    }
    return b.finish(mesh);
}

MeshPtr capsule(float radius, float height, int segments, int rings, Vec3 center, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, color, center};
    radius = size(radius);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below two
    // radii gives 0, leaving a sphere.
    float body = std::max(0.0f, size(height) - 2.0f * radius) * 0.5f;
    segments = clampCount(segments, 3, kMaxRound);
    rings = clampCount(rings, 1, kMaxRound);
    const float total = 2.0f * (radius + body);
    // Rows from the top pole to the bottom pole; the two equator rows bound the straight side.
    int rows = 0;
    // Each half emits rings + 1 rows, so the equator appears twice, at +body and -body, and the
    // grid joins the two as the side. With 6 rings that makes 14 rows. If body is 0 these rows
    // coincide and tri() drops the cells between them.
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= rings; ++i, ++rows) {
            float theta = 0.5f * PI * (static_cast<float>(half) + static_cast<float>(i) / static_cast<float>(rings));
            bool bottomPole = half == 1 && i == rings;
            float st = bottomPole ? 0.0f : std::sin(theta), ct = bottomPole ? -1.0f : std::cos(theta);
            float yOff = half == 0 ? body : -body;
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
                Vec3 n = spherePoint(st, ct, phi);
                Vec3 p = n * radius + Vec3{0, yOff, 0};
                // v follows height rather than row number, which keeps the texture even over caps
                // and side. For radius 0.5 and height 2 the upper equator is at (0.5 + 1) / 2 =
                // 0.75.
                float v = total > 0.0f ? (p.y + total * 0.5f) / total : 0.5f;
                b.vertex(p, n, {static_cast<float>(s) / static_cast<float>(segments), v});
            }
        }
    b.grid(0, rows, segments);
    return b.finish(mesh);
}

MeshPtr plane(float length, float width, int segmentsX, int segmentsZ, Vec3 center, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, color, center};
    length = size(length);
    width = size(width);
    segmentsX = clampCount(segmentsX, 1, kMaxGrid);
    segmentsZ = clampCount(segmentsZ, 1, kMaxGrid);
    for (int i = 0; i <= segmentsX; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segmentsX);
        for (int j = 0; j <= segmentsZ; ++j) {
            float v = static_cast<float>(j) / static_cast<float>(segmentsZ);
            b.vertex({(u - 0.5f) * length, 0.0f, (v - 0.5f) * width}, Vec3::up(), {u, v});
        }
    }
    // Rows advance along x and columns along z, matching the loops above; swapping the counts
    // would join the wrong vertices.
    b.grid(0, segmentsX + 1, segmentsZ);
    return b.finish(mesh);
}

MeshPtr quad(Vec2 s, Vec3 center, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, color, center};
    float hx = size(s.x) * 0.5f, hy = size(s.y) * 0.5f;
    Vec3 n = Vec3::back();
    std::uint32_t i0 = b.vertex({-hx, -hy, 0}, n, {0, 0});
    std::uint32_t i1 = b.vertex({hx, -hy, 0}, n, {1, 0});
    std::uint32_t i2 = b.vertex({hx, hy, 0}, n, {1, 1});
    std::uint32_t i3 = b.vertex({-hx, hy, 0}, n, {0, 1});
    b.quad(i0, i1, i2, i3);
    return b.finish(mesh);
}

MeshPtr strip(const StripShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh, shape.color, shape.center};
    const float length = size(shape.length);
    const int segments = clampCount(shape.segments, 1, kMaxGrid);
    const int bones = clampCount(shape.bones, 0, 256);
    const float x0 = shape.centered ? -0.5f * length : 0.0f;

    // A copy, so that sizes can be cleaned without touching the caller's shape. The shape's own
    // width, colour and column count matter only when it lists no bands.
    std::vector<StripBand> bands = shape.bands;
    if (bands.empty()) bands.push_back({shape.width, shape.color, shape.segmentsAcross});
    float width = 0.0f;
    for (StripBand& band : bands) {
        band.width = size(band.width);
        band.segments = clampCount(band.segments, 1, kMaxGrid);
        width += band.width;
    }

    const float spacing = bones > 1 ? length / static_cast<float>(bones - 1) : 0.0f;
    auto weightsAt = [&](float x) {
        BoneWeight w;
        // One bone, or a strip without length, has no spacing to divide by; the first slot then
        // takes the full weight.
        if (bones == 1 || !(spacing > 0.0f)) {
            w.weight[0] = 1.0f;
            return w;
        }
        // f is the position in bone steps. With length 10, 11 bones and x0 = -5, x = -2.5 gives f
        // = 2.5, so bones 2 and 3 get half each. At the far end f = 10, but i is held at 9 so that
        // i + 1 exists, and t = 1 puts all the weight on bone 10.
        float f = (x - x0) / spacing;
        int i = clampCount(static_cast<int>(std::floor(f)), 0, bones - 2);
        float t = math::clamp01(f - static_cast<float>(i));
        w.index = {i, i + 1, 0, 0};
        w.weight = {1.0f - t, t, 0.0f, 0.0f};
        return w;
    };

    // Each band has its own vertices, so colours change sharply at band edges.
    float z = -0.5f * width;
    // z is the band's lower edge and moves up by each width. Widths 1, 3 and 1 start at -2.5, -1.5
    // and 1.5, and v runs on across the full width, so the second band starts at 0.2.
    for (const StripBand& band : bands) {
        b.color = band.color;
        std::uint32_t first = static_cast<std::uint32_t>(mesh->positions.size());
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(segments);
            float x = x0 + u * length;
            for (int j = 0; j <= band.segments; ++j) {
                float zj = z + band.width * static_cast<float>(j) / static_cast<float>(band.segments);
                b.vertex({x, 0.0f, zj}, Vec3::up(), {u, width > 0.0f ? zj / width + 0.5f : 0.5f});
                // One entry per vertex, in the same order: skinMesh() ignores the weights unless
                // their count equals that of the positions.
                if (bones > 0) mesh->boneWeights.push_back(weightsAt(x));
            }
        }
        b.grid(first, segments + 1, band.segments);
        z += band.width;
    }

    for (int i = 0; i < bones; ++i) {
        // The bind pose undoes the bone's rest position, including the centre that vertex() added.
        // An unrotated bone at that position therefore leaves its vertices where they are.
        Vec3 at = shape.center + Vec3{x0 + spacing * static_cast<float>(i), 0.0f, 0.0f};
        mesh->bindPoses.push_back(Mat4::translation(-at));
    }
    return b.finish(mesh);
}

}  // namespace primitives

}  // namespace eng
