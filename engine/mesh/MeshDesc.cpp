/*
 * Turns mesh descriptions into meshes. loadJson fills a description and reports its problems,
 * buildMesh makes a new mesh from the vertex lists or through a primitive generator, and
 * sharedMeshFor puts a cache in front of buildMesh. The cache finds candidates by a hash over the
 * field list and confirms them by full comparison. It holds weak pointers only, so the callers'
 * pointers keep a mesh alive. It is static and takes no lock, so calls to sharedMeshFor must not
 * overlap between threads.
 */
#include "engine/mesh/MeshDesc.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <unordered_map>

#include "engine/content/FieldLoader.h"

namespace eng {

// Returns the first problem found. Without positions only stray vertex lists are an error, so a
// plain primitive and a wholly empty description both pass.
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
    // An empty list is accepted because buildExplicit copes without it; with 4 positions a list
    // may hold 0 or 4 entries.
    auto sized = [&](size_t n) { return n == 0 || n == positions.size(); };
    if (!sized(normals.size())) return "\"normals\" must have one entry per position";
    if (!sized(colors.size())) return "\"colors\" must have one entry per position";
    if (!sized(uvs.size())) return "\"uvs\" must have one entry per position";
    return {};
}

namespace {

// Does not rely on validate having been called, so it checks indices and list lengths itself.
MeshPtr buildExplicit(const MeshDesc& d) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = d.positions;
    const size_t n = d.positions.size();
    // The t + 2 bound ignores one or two leftover indices: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
        int a = d.triangles[t], b = d.triangles[t + 1], c = d.triangles[t + 2];
        auto ok = [n](int i) { return i >= 0 && static_cast<size_t>(i) < n; };
        if (!ok(a) || !ok(b) || !ok(c)) continue;
        mesh->triangles.insert(mesh->triangles.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c)});
    }
    // The computed normals read the mesh's positions and triangles, so both must be filled before
    // this point.
    if (d.normals.size() == n) mesh->normals = d.normals;
    else mesh->recalculateNormals();
    if (d.colors.size() == n) mesh->colors = d.colors;
    else mesh->colors.assign(n, d.color);
    if (d.uvs.size() == n) mesh->uvs = d.uvs;
    // Writing to the public vectors updates neither bounds nor version, so both are brought up to
    // date once the data is in place.
    mesh->recalculateBounds();
    mesh->markChanged();
    return mesh;
}

MeshPtr buildUnnamed(const MeshDesc& d) {
    // Vertex lists win over a primitive when a description carries both.
    if (!d.positions.empty()) return buildExplicit(d);
    switch (d.primitive) {
        case MeshPrimitive::Box: return primitives::box(d.size, d.center, d.color);
        // Counts of zero or less take the default given here.
        case MeshPrimitive::Sphere: return primitives::sphere(d.radius, d.segments > 0 ? d.segments : 24, d.rings > 0 ? d.rings : 12, d.center, d.color);
        case MeshPrimitive::Cylinder: return primitives::cylinder(d.radius, d.height, d.segments > 0 ? d.segments : 24, d.center, d.color);
        case MeshPrimitive::Capsule: return primitives::capsule(d.radius, d.height, d.segments > 0 ? d.segments : 24, d.rings > 0 ? d.rings : 6, d.center, d.color);
        case MeshPrimitive::Plane: return primitives::plane(d.length, d.width, d.segments > 0 ? d.segments : 1, d.segmentsAcross, d.center, d.color);
        case MeshPrimitive::Quad: return primitives::quad(d.size.xy(), d.center, d.color);
        case MeshPrimitive::Strip: {
            StripShape s;
            s.length = d.length;
            s.width = d.width;
            // Without a segment count a strip gets one segment per gap between bones: 11 bones
            // give 10 segments, and 0 or 1 bone gives 1.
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
}  // namespace

MeshPtr buildMesh(const MeshDesc& d) {
    MeshPtr mesh = buildUnnamed(d);
    if (mesh) mesh->name = d.name;
    return mesh;
}

namespace {
// A hash of a description through its field list: the bytes of every value and of every list's
// elements (all plain data). Equal descriptions hash alike; finding one allocates nothing.
class FieldHasher {
public:
    // Returns itself so that the chained calls in MeshDesc::fields work. The field's name is left
    // out of the hash; only the order of the fields tells them apart.
    template <class T> FieldHasher& operator()(const char*, const T& value) {
        if constexpr (requires { value.data(); value.size(); }) {
            // Hashing the length first separates neighbouring lists, so one entry in positions and
            // none in normals differs from the reverse.
            mix(value.size());
            mixBytes(value.data(), value.size() * sizeof(*value.data()));
        } else {
            static_assert(std::is_trivially_copyable_v<T>);
            mixBytes(&value, sizeof value);
        }
        return *this;
    }
    size_t value() const { return h_; }

private:
    // The xor comes before the multiplication, which makes the result depend on the order of the
    // bytes. Unsigned overflow simply wraps.
    void mix(size_t v) { h_ = (h_ ^ v) * 1099511628211ull; }
    void mixBytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) mix(b[i]);
    }
    size_t h_ = 14695981039346656037ull;
};

size_t hashOf(const MeshDesc& d) {
    FieldHasher h;
    // fields is not const, but the hasher takes each value by const reference, so the description
    // is not modified.
    const_cast<MeshDesc&>(d).fields(h);
    return h.value();
}

// Keeps a full copy of the description because different descriptions can share a hash.
struct SharedMesh {
    MeshDesc desc;
    std::weak_ptr<Mesh> mesh;
};
}  // namespace

// All callers with equal descriptions get the same object, so a change made through one pointer
// shows for every holder.
MeshPtr sharedMeshFor(const MeshDesc& d) {
    if (d.empty()) return nullptr;
    static std::unordered_multimap<size_t, SharedMesh> cache;
    const size_t key = hashOf(d);
    auto [first, last] = cache.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second.desc == d) {
            // An expired entry is rebuilt and refilled in place, so a description never gets a
            // second entry.
            if (MeshPtr m = it->second.mesh.lock()) return m;
            MeshPtr m = buildMesh(d);
            it->second.mesh = m;
            return m;
        }
    MeshPtr m = buildMesh(d);
    // A failed build is not cached and is tried again on the next call.
    if (!m) return nullptr;
    static size_t pruneAt = 256;
    // Drops entries whose mesh is gone, then sets the next limit to twice what is left, so the
    // full scan stays rare as the cache grows: 200 survivors give 400, while 100 keep it at 256.
    if (cache.size() >= pruneAt) {
        std::erase_if(cache, [](const auto& e) { return e.second.mesh.expired(); });
        pruneAt = std::max<size_t>(256, cache.size() * 2);
    }
    cache.emplace(key, SharedMesh{d, m});
    return m;
}

void MeshDesc::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    // The short form sets the primitive alone; the other fields keep the values they had.
    if (j.is_string()) {
        loader.read(j, primitive, path);
        return;
    }
    if (!j.is_object()) {
        loader.env().error(path.str(), "expected a mesh description {\"primitive\": ...} or {\"positions\": ...}");
        return;
    }
    loader.readFields(j, *this, path);
    // Checked after all fields are read because the lists are judged against each other. A problem
    // is only reported: the data stays as read, and buildExplicit repairs it when the mesh is
    // built.
    std::string problem = validate();
    if (!problem.empty()) loader.env().error(path.str(), problem);
}

}  // namespace eng
