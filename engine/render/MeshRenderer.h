#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's materials (one per sub-mesh
// slot; this engine's meshes have one, so slot 0 draws). Code may also hand it a mesh directly.
#include "engine/render/RenderComponent.h"

namespace eng {

class MeshRenderer : public RenderComponent {
public:
    template <class V> void fields(V& v) { RenderComponent::fields(v); }

    // A mesh given by code; the object's MeshFilter, when it has one, wins.
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    // The mesh drawn: the MeshFilter's, else the one set by code.
    MeshPtr mesh();

    MeshPtr meshToDraw(Mat4& localToWorld) override;

private:
    MeshPtr mesh_;
};

}  // namespace eng
