/*
 * Copies and sets tints through each_material, which skips unset renderers and assets that are not
 * materials. A link reads its pieces' tints as they stand at the call, so update_color has to run
 * again after they change.
 */
#include "game/ui/nui_map_tints.h"

#include "engine/content/Registration.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr const char* kTint = "_TintColor";

// The skinned mesh's materials are its own map assets: the tint goes on them directly.
template <class F> void each_material(eng::SkinnedMeshRenderer* r, F&& f) {
    if (!r) return;
    for (eng::Asset* a : r->materials)
        if (auto* m = dynamic_cast<eng::Material*>(a)) f(*m);
}
}  // namespace

void nui_link_map::update_color() {
    // Opaque black is the floor: it stays when there are no pieces or none has red above 0.
    eng::Color c{0, 0, 0, 1};
    for (const auto& smr : SMRS)
        each_material(smr.get(), [&](const eng::Material& m) {
            // Only red is compared, but the whole colour is taken; on a tie the earlier one stays.
            const eng::Color t = m.getColor(kTint);
            if (t.r > c.r) c = t;
        });
    if (eng::MeshRenderer* mr = MR.get())
        if (eng::Material* m = mr->material()) m->setColor(kTint, c * 1.2f);
}

void nui_road_map::set_color(eng::Color c) {
    for (const auto& smr : SMR) each_material(smr.get(), [&](eng::Material& m) { m.setColor(kTint, c); });
}

void nui_road_map::set_color(eng::Color side_color, eng::Color c, int side) {
    // Both halves must exist, because 1 - side indexes the other one.
    if (side < 0 || side > 1 || SMR.size() < 2) return;
    each_material(SMR[side].get(), [&](eng::Material& m) { m.setColor(kTint, side_color); });
    each_material(SMR[1 - side].get(), [&](eng::Material& m) { m.setColor(kTint, c); });
}

ENG_KIND(nui_link_map)
ENG_KIND(nui_road_map)
