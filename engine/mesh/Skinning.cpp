#include "engine/mesh/Skinning.h"

#include <cmath>

namespace eng {

namespace {

// The affine part of a matrix, row-major: out = A * p + t.
struct Affine {
    float a[3][4];

    static Affine of(const Mat4& m) {
        Affine r;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) r.a[row][col] = m.m[col][row];
        return r;
    }
    static Affine identity() {
        Affine r{};
        r.a[0][0] = r.a[1][1] = r.a[2][2] = 1.0f;
        return r;
    }
    void addScaled(const Affine& o, float w) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) a[row][col] += o.a[row][col] * w;
    }
    Vec3 point(Vec3 p) const {
        return {a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z + a[0][3],
                a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z + a[1][3],
                a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z + a[2][3]};
    }
    // Normals go through the cofactor matrix (the inverse transpose times the determinant), which
    // stays finite for any matrix; the determinant's sign restores the direction.
    Vec3 normal(Vec3 n, float& det) const {
        const float (&m)[3][4] = a;
        float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
        float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
        float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
        float c10 = m[0][2] * m[2][1] - m[0][1] * m[2][2];
        float c11 = m[0][0] * m[2][2] - m[0][2] * m[2][0];
        float c12 = m[0][1] * m[2][0] - m[0][0] * m[2][1];
        float c20 = m[0][1] * m[1][2] - m[0][2] * m[1][1];
        float c21 = m[0][2] * m[1][0] - m[0][0] * m[1][2];
        float c22 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
        det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
        Vec3 r{c00 * n.x + c01 * n.y + c02 * n.z, c10 * n.x + c11 * n.y + c12 * n.z, c20 * n.x + c21 * n.y + c22 * n.z};
        return det < 0.0f ? -r : r;
    }
};

}  // namespace

void skinMesh(const Mesh& src, const std::vector<SkinBone>& bones, Mesh& out) {
    const size_t n = src.positions.size();
    if (&src == &out) return;
    out.positions.resize(n);
    out.colors = src.colors;
    out.uvs = src.uvs;
    out.boneWeights.clear();
    out.bindPoses.clear();

    const bool skinned = src.boneWeights.size() == n && n > 0;
    const bool hasNormals = src.normals.size() == n;
    out.normals.resize(hasNormals ? n : 0);

    // Working buffers kept between bakes (road parts are baked again and again).
    thread_local std::vector<Affine> mats;
    thread_local std::vector<unsigned char> mirrored;
    mats.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) mats[i] = Affine::of(bones[i].matrix);

    // Per vertex: whether its pose mirrors, for the winding of the triangles that start at it.
    mirrored.assign(n, 0);
    for (size_t v = 0; v < n; ++v) {
        Affine m = Affine::identity();
        float scale = 1.0f;
        if (skinned) {
            const BoneWeight& bw = src.boneWeights[v];
            Affine sum{};
            float total = 0.0f;
            for (int k = 0; k < 4; ++k) {
                float w = bw.weight[static_cast<size_t>(k)];
                int b = bw.index[static_cast<size_t>(k)];
                if (!(w > 0.0f) || b < 0 || static_cast<size_t>(b) >= bones.size() || !bones[static_cast<size_t>(b)].usable) continue;
                sum.addScaled(mats[static_cast<size_t>(b)], w);
                total += w;
            }
            if (total > 0.0f) {
                // The weights that are left count as a whole: dividing the blended point by their
                // sum renormalises them (a normal's direction does not change with the scale).
                m = sum;
                scale = 1.0f / total;
            }
        }
        out.positions[v] = m.point(src.positions[v]) * scale;
        float det = 1.0f;
        if (hasNormals) out.normals[v] = m.normal(src.normals[v], det).normalized();
        else m.normal(Vec3::up(), det);
        mirrored[v] = det < 0.0f;
    }

    out.triangles.clear();
    out.triangles.reserve(src.triangles.size());
    for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
        std::uint32_t a = src.triangles[t], b = src.triangles[t + 1], c = src.triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        if (mirrored[a]) std::swap(b, c);
        out.triangles.insert(out.triangles.end(), {a, b, c});
    }
    if (!hasNormals && !out.triangles.empty()) out.recalculateNormals();
    out.recalculateBounds();
    out.markChanged();
}

}  // namespace eng
