#include "engine/mesh/MeshDesc.h"

#include <algorithm>
#include <unordered_map>

#include "engine/content/FieldDumper.h"

namespace eng {

std::string MeshDesc::validate() const {
    if (positions.empty()) {
        if (!triangles.empty() || !normals.empty() || !colors.empty() || !uvs.empty())
            return "vertex lists given without \"positions\"";
        return {};
    }
    if (primitive != MeshPrimitive::None) return "give either \"primitive\" or \"positions\", not both";
    if (triangles.size() % 3 != 0) return "\"triangles\" must hold three indices per triangle";
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= positions.size())
            return "triangle index " + std::to_string(i) + " is outside the " + std::to_string(positions.size()) + " positions";
    auto sized = [&](size_t n) { return n == 0 || n == positions.size(); };
    if (!sized(normals.size())) return "\"normals\" must have one entry per position";
    if (!sized(colors.size())) return "\"colors\" must have one entry per position";
    if (!sized(uvs.size())) return "\"uvs\" must have one entry per position";
    return {};
}

namespace {

MeshPtr buildExplicit(const MeshDesc& d) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = d.positions;
    const size_t n = d.positions.size();
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        int a = d.triangles[t], b = d.triangles[t + 1], c = d.triangles[t + 2];
        auto ok = [n](int i) { return i >= 0 && static_cast<size_t>(i) < n; };
        if (!ok(a) || !ok(b) || !ok(c)) continue;
        mesh->triangles.insert(mesh->triangles.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)});
    }
    if (d.normals.size() == n) mesh->normals = d.normals;
    else mesh->recalculateNormals();
    if (d.colors.size() == n) mesh->colors = d.colors;
    else mesh->colors.assign(n, d.color);
    if (d.uvs.size() == n) mesh->uvs = d.uvs;
    mesh->recalculateBounds();
    mesh->markChanged();
    return mesh;
}

}  // namespace

MeshPtr buildMesh(const MeshDesc& d) {
    if (!d.positions.empty()) return buildExplicit(d);
    switch (d.primitive) {
        case MeshPrimitive::Box: return primitives::box(d.size, d.center, d.color);
        case MeshPrimitive::Sphere: return primitives::sphere(d.radius, d.segments > 0 ? d.segments : 24, d.rings > 0 ? d.rings : 12, d.center, d.color);
        case MeshPrimitive::Cylinder: return primitives::cylinder(d.radius, d.height, d.segments > 0 ? d.segments : 24, d.center, d.color);
        case MeshPrimitive::Capsule: return primitives::capsule(d.radius, d.height, d.segments > 0 ? d.segments : 24, d.rings > 0 ? d.rings : 6, d.center, d.color);
        case MeshPrimitive::Plane: return primitives::plane(d.length, d.width, d.segments > 0 ? d.segments : 1, d.segmentsAcross, d.center, d.color);
        case MeshPrimitive::Quad: return primitives::quad(d.size.xy(), d.center, d.color);
        case MeshPrimitive::Strip: {
            StripShape s;
            s.length = d.length;
            s.width = d.width;
            s.segments = d.segments > 0 ? d.segments : (d.bones > 1 ? d.bones - 1 : 1);
            s.segmentsAcross = d.segmentsAcross;
            s.bones = d.bones;
            s.centered = d.centered;
            s.color = d.color;
            s.bands = d.bands;
            s.center = d.center;
            return primitives::strip(s);
        }
        case MeshPrimitive::None: break;
    }
    return nullptr;  // no primitive, or a number content gave that names none
}

MeshPtr sharedMeshFor(const MeshDesc& d) {
    if (d.empty()) return nullptr;
    static std::unordered_map<std::string, std::weak_ptr<Mesh>> cache;
    std::string key = FieldDumper::toJson(d).dump();
    auto it = cache.find(key);
    if (it != cache.end())
        if (MeshPtr m = it->second.lock()) return m;
    MeshPtr m = buildMesh(d);
    if (!m) return nullptr;
    static size_t pruneAt = 256;
    if (cache.size() >= pruneAt) {
        std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
        pruneAt = std::max<size_t>(256, cache.size() * 2);
    }
    cache[key] = m;
    return m;
}

}  // namespace eng
