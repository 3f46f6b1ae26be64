/*
 * Resolves material slots from three stores: a single slot, a list that replaces it when not
 * empty, and private copies made on demand. Drawing prefers a private copy, so assigning a shared
 * material must drop that copy to become visible.
 */
#include "engine/render/RenderComponent.h"

#include "engine/content/Registration.h"


namespace eng {

RenderComponent::~RenderComponent() = default;

int RenderComponent::materialCount() const {
    if (!material_slots.empty()) return static_cast<int>(material_slots.size());
    return material_slot0 ? 1 : 0;
}

Material* RenderComponent::slotMaterial(int i) const {
    if (i < 0 || i >= materialCount()) return nullptr;
    // own_ can be shorter than the slot count, as copies are made lazily.
    if (i < static_cast<int>(own_.size()) && own_[i]) return own_[i].get();
    return material_slots.empty() ? material_slot0 : material_slots[i];
}

void RenderComponent::setSharedMaterial(Material* m) {
    material_slot0 = m;
    // A non-empty list wins over the single slot, so both are written.
    if (!material_slots.empty()) material_slots[0] = m;
    if (!own_.empty()) own_[0].reset();
}

std::vector<Material*> RenderComponent::sharedMaterials() const {
    std::vector<Material*> out;
    for (int i = 0; i < materialCount(); ++i) out.push_back(slotMaterial(i));
    return out;
}

void RenderComponent::setSharedMaterials(const std::vector<Material*>& list) {
    material_slots = list;
    material_slot0 = list.empty() ? nullptr : list[0];
    // This destroys the private copies; pointers obtained from material() or materials() dangle
    // afterwards.
    own_.clear();
}

Material* RenderComponent::material() {
    if (materialCount() == 0) return nullptr;
    if (own_.empty()) own_.resize(1);
    if (!own_[0]) {
        Material* shared = material_slots.empty() ? material_slot0 : material_slots[0];
        if (!shared) return nullptr;
        own_[0] = shared->instantiate();
    }
    return own_[0].get();
}

std::vector<Material*> RenderComponent::materials() {
    int n = materialCount();
    if (static_cast<int>(own_.size()) < n) own_.resize(n);
    std::vector<Material*> out;
    for (int i = 0; i < n; ++i) {
        if (!own_[i]) {
            Material* shared = material_slots.empty() ? material_slot0 : material_slots[i];
            if (shared) own_[i] = shared->instantiate();
        }
        // An empty slot yields null, which keeps the result's indices equal to the slot numbers.
        out.push_back(own_[i].get());
    }
    return out;
}

}  // namespace eng
ENG_KIND(eng::RenderComponent)
