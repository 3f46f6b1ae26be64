#pragma once
// The base of components that draw a mesh: material slots, shadow switches and the mesh to draw.
// MeshRenderer draws the object's MeshFilter mesh; other drawing components (skinned meshes,
// particles) derive from this class and give the renderer their mesh per frame.
//
// Slots: "material" is the first slot, "materials" all of them (when both are written,
// "materials" wins). sharedMaterial() is the asset the slot refers to; material() makes (once)
// a copy owned by this renderer, so that changing it changes this renderer only. A copy of the
// object (instantiate) refers to the shared assets again, not to the source's private copies.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"

namespace eng {

class RenderComponent : public Component {
public:
    Material* material_slot0 = nullptr;
    std::vector<Material*> material_slots;
    bool cast_shadows = true;
    bool receive_shadows = true;

    template <class V> void fields(V& v) {
        v("material", material_slot0)("materials", material_slots)("cast_shadows", cast_shadows)("receive_shadows", receive_shadows);
    }

    ~RenderComponent() override;

    int materialCount() const;
    // The material of slot 0 as drawn: this renderer's own copy when it made one, else the asset.
    Material* sharedMaterial() const { return slotMaterial(0); }
    void setSharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void setSharedMaterials(const std::vector<Material*>& list);
    // This renderer's own copy of slot 0 (made on first call); null when the slot is empty.
    Material* material();
    // Own copies of every slot.
    std::vector<Material*> materials();
    // What slot i draws with (null when out of range or empty).
    Material* slotMaterial(int i) const;

    // The mesh to draw this frame and the matrix that places it in the world; null draws nothing.
    virtual MeshPtr meshToDraw(Mat4& localToWorld) = 0;

private:
    std::vector<std::unique_ptr<Material>> own_;  // per slot, may hold nulls
};

}  // namespace eng
