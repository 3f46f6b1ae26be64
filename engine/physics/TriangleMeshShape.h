#pragma once
// The collision shape of a mesh collider: the mesh's triangles (scale baked in) under a small
// bounding volume tree of our own. Bullet's triangle mesh shape builds its tree several times
// slower, and road parts rebuild theirs often; Bullet reaches the triangles through
// processAllTriangles (contacts, overlap tests) and the casts walk the tree directly.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

class TriangleMeshShape final : public btConcaveShape {
public:
    // Triangles as three vertex indices each; indices must be valid (the caller filters them).
    TriangleMeshShape(std::vector<btVector3> vertices, std::vector<int> indices);
    // Takes new triangles into the storage it has (a shape rebuilt often stops allocating once
    // its storage has grown). Not while the shape is in a Bullet world.
    void assign(const std::vector<btVector3>& vertices, const std::vector<int>& indices);

    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    void triangle(int index, btVector3 out[3]) const;

    // Calls back for every triangle whose bounds overlap the box (in the shape's frame).
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override;
    // The nearest triangle the ray (unit direction, in the shape's frame) crosses within maxT.
    // Triangles are two-sided; the normal faces the ray's origin, and `backFace` tells whether
    // the ray met the triangle from behind its outward face. A ray starting on a triangle's
    // plane does not hit that triangle.
    bool raycast(const btVector3& from, const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal,
                 int& triangleIndex, bool& backFace) const;

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
    const btVector3& getLocalScaling() const override { return scaling_; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setValue(0, 0, 0); }
    const char* getName() const override { return "TriangleMesh"; }

private:
    struct Node {
        btVector3 lo, hi;
        int first = 0;  // leaf: first entry in order_; inner: index of the left child (right is +1)
        int count = 0;  // leaf: number of triangles; inner: 0
    };
    void buildTree();
    void build(int self, int first, int count);

    std::vector<btVector3> vertices_;
    std::vector<int> indices_;
    std::vector<int> order_;  // triangle indices in leaf order
    std::vector<Node> nodes_;
    std::vector<btVector3> centers_;  // each triangle's centre, while the tree is built
    btVector3 scaling_{1, 1, 1};
};

}  // namespace eng
