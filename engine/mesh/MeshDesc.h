#pragma once
// How content describes a mesh: a generated primitive with its sizes, or explicit vertex lists.
//
//   {"primitive": "box", "size": [1, 0.5, 2], "color": "#C08040"}
//   {"primitive": "cylinder", "radius": 0.35, "height": 0.08, "segments": 20}
//   {"primitive": "strip", "length": 10, "segments": 20, "bones": 11, "centered": true,
//    "bands": [{"width": 1, "color": "#3C7A2E"}, {"width": 0.15, "color": "#FFFFFF"},
//              {"width": 6, "color": "#404040"}, {"width": 0.15, "color": "#FFFFFF"},
//              {"width": 1, "color": "#3C7A2E"}]}
//   {"positions": [[0,0,0], [0,0,1], [1,0,0]], "triangles": [0, 1, 2],
//    "normals": [...], "colors": [...], "uvs": [...]}       // normals are computed when left out
//   "sphere"                                               // a primitive with its defaults
//
// Sizes: "size" (box, quad: x and y), "radius" and "height" (sphere, cylinder, capsule),
// "length" (along x) and "width" (along z) for plane and strip; "segments" (around, or along x;
// 0 takes the primitive's default), "segments_across", "rings", "bones", "centered", "center".
// Equal descriptions (field by field) share one mesh (see sharedMeshFor). "name" names the
// built mesh (a face is found by its mesh's name); it takes part in the comparison.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshPrimitives.h"

namespace eng {

class FieldLoader;
struct FieldPath;

template <class E> struct EnumNames;

enum class MeshPrimitive { None, Box, Sphere, Cylinder, Capsule, Plane, Quad, Strip };
template <> struct EnumNames<MeshPrimitive> {
    static std::vector<std::string> names() { return {"none", "box", "sphere", "cylinder", "capsule", "plane", "quad", "strip"}; }
};

struct MeshDesc {
    std::string name;
    MeshPrimitive primitive = MeshPrimitive::None;
    Vec3 size{1, 1, 1};
    Vec3 center;
    float radius = 0.5f;
    float height = 1.0f;
    float length = 1.0f;
    float width = 1.0f;
    int segments = 0;
    int segmentsAcross = 1;
    int rings = 0;
    int bones = 0;
    bool centered = false;
    Color color = Color::white();
    std::vector<StripBand> bands;
    std::vector<Vec3> positions;
    std::vector<int> triangles;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;

    bool operator==(const MeshDesc&) const = default;

    // Nothing to build: no primitive and no vertices.
    bool empty() const { return primitive == MeshPrimitive::None && positions.empty(); }

    template <class V> void fields(V& v) {
        v("name", name)("primitive", primitive)("size", size)("center", center)("radius", radius)("height", height)("length", length)("width", width)
         ("segments", segments)("segments_across", segmentsAcross)("rings", rings)("bones", bones)("centered", centered)("color", color)
         ("bands", bands)("positions", positions)("triangles", triangles)("normals", normals)("colors", colors)("uvs", uvs);
    }

    // Problems of an explicit vertex list, as text (empty when it is sound).
    std::string validate() const;

    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

// Builds a new mesh. Bad explicit data is repaired, never trusted: triangles with an index out of
// range are dropped, lists whose length does not match the positions are replaced (normals
// computed, colours filled with `color`, UVs left out).
MeshPtr buildMesh(const MeshDesc& desc);

// One mesh per distinct description, shared while anything holds it. Null for an empty
// description.
MeshPtr sharedMeshFor(const MeshDesc& desc);

}  // namespace eng
