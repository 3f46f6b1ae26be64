#pragma once
// Generated meshes: every primitive has normals, UVs, a vertex colour and triangles wound
// clockwise seen from outside. Sizes are full extents (a box of size 1 spans -0.5..0.5).
//   box       size.x by size.y by size.z, centred
//   sphere    radius, `segments` around y and `rings` from pole to pole
//   cylinder  along y, radius, height, centred, with caps
//   capsule   along y, radius, total height (at least 2 radius), `rings` per end cap
//   plane     in x-z facing +y: `length` along x, `width` along z, subdivided
//   quad      in x-y facing -z (toward a camera looking along +z), size.x by size.y
//   strip     the road template: see StripShape
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/mesh/Mesh.h"

namespace eng {

// A band of the strip's cross-section, listed from -z to +z (right to left seen along +x).
struct StripBand {
    float width = 1.0f;
    Color color = Color::white();
    int segments = 1;
    template <class V> void fields(V& v) { v("width", width)("color", color)("segments", segments); }
    bool operator==(const StripBand&) const = default;
};

// A flat strip along +x facing +y, from x = 0 to `length` (or centred on x = 0), across z
// centred on 0. With `bones` >= 1 it is skinned to bones spaced evenly from its start to its end
// (bone i at x = start + i * length / (bones - 1)), each vertex weighted to the two nearest bones
// along x, bind poses set. Bands give it a cross-section of coloured stripes (surface, edge lines,
// verges) with sharp colour edges; without bands it is `width` wide, `segmentsAcross` columns,
// in `color`.
struct StripShape {
    float length = 10.0f;
    float width = 1.0f;
    int segments = 10;
    int segmentsAcross = 1;
    int bones = 0;
    bool centered = false;
    Color color = Color::white();
    std::vector<StripBand> bands;
    Vec3 center;  // moves the strip and its bones
};

namespace primitives {

MeshPtr box(Vec3 size = {1, 1, 1}, Vec3 center = {}, Color color = Color::white());
MeshPtr sphere(float radius = 0.5f, int segments = 24, int rings = 12, Vec3 center = {}, Color color = Color::white());
MeshPtr cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, Vec3 center = {}, Color color = Color::white());
MeshPtr capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 6, Vec3 center = {}, Color color = Color::white());
MeshPtr plane(float length = 1.0f, float width = 1.0f, int segmentsX = 1, int segmentsZ = 1, Vec3 center = {}, Color color = Color::white());
MeshPtr quad(Vec2 size = {1, 1}, Vec3 center = {}, Color color = Color::white());
MeshPtr strip(const StripShape& shape);

}  // namespace primitives

}  // namespace eng
