#pragma once
// Linear blend skinning on the CPU.
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/mesh/Mesh.h"

namespace eng {

// One bone's contribution: the matrix from the mesh's bind space to the output space
// (output-from-world x bone-to-world x bind pose). Bones that are missing are not usable; their
// weights are skipped and the rest renormalised.
struct SkinBone {
    Mat4 matrix;
    bool usable = false;
};

// Writes the skinned pose of `source` into `out` (reusing its storage): positions and normals
// blended by the bone weights, colours and UVs copied, triangles copied with the winding flipped
// where the pose mirrors (so faces keep pointing outward), no bone data. A vertex with no usable
// weight keeps its bind position. A mesh without bone weights is copied as it is.
void skinMesh(const Mesh& source, const std::vector<SkinBone>& bones, Mesh& out);

}  // namespace eng
