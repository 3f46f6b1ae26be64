/*
 * Each update asks shown_aim_point for the hero's aim point and pairs marker i with target i, so
 * the order of both lists matters. Targets that are alive go to show_marker; the other markers are
 * switched off. The heart text already on a marker serves as the memory of the last life shown.
 */
#include "game/ui/ga_aims.h"

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_part.h"
#include "game/world/obj.h"

namespace {
void switch_off(const ga_aims::_aim& m) {
    if (eng::GameObject* go = m.GO.get(); go && go->activeSelf()) go->setActive(false);
}
}  // namespace

void ga_aims::onEnable() {
    // The bullet label reads empty while the gun aims.
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
    switch_off(target);
}

void ga_aims::onDisable() {
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
}

// With start_aim_timer at 0.5 this returns the aim point only under altfire; at exactly 1 it
// always does.
aim_point* ga_aims::shown_aim_point() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    aim_point* ap = hero ? hero->aimpoint.get() : nullptr;
    if (!ap) return nullptr;
    // The markers wait until the slow motion is fully in; the developers' alternative fire
    // shows them early.
    if (ap->start_aim_timer == 1 || (ap->start_aim_timer > 0.25f && pl->altfire())) return ap;
    return nullptr;
}

// Relies on update having checked that target i exists and has a life_prop_ID, as neither is
// tested here.
void ga_aims::show_marker(_aim& m, const aim_point& ap, size_t i) {
    const obj* o = ap.target_objs[i].get();
    if (m.GO && !m.GO->activeSelf()) m.GO->setActive(true);
    if (eng::RectTransform* rt = m.RT.get(); rt && G::AME) {
        const eng::Transform* aim_at = o->aiming_point ? o->aiming_point.get() : o->transform();
        const eng::Vec2 p = G::AME->WP2SP(aim_at->position());
        rt->placeAt({p.x, p.y, 0});
    }
    if (eng::Text* txt = m.TXT.get()) {
        const std::string hearts = nui_controller::print_life(o->life_prop_ID->count);
        if (hearts != txt->text) {
            // Phase 1 drops to 0.25, while 0.5 stops at 0. Since the text is compared first, an
            // unchanged row leaves the animation alone.
            if (nui_part* np = m.NP.get()) np->phase = eng::math::clamp01(np->phase - kJolt);
            txt->text = hearts;
        }
    }
}

void ga_aims::update() {
    if (AIMS.empty()) return;
    const aim_point* ap = shown_aim_point();
    for (size_t i = 0; i < AIMS.size(); ++i) {
        // Without an aim point, or with fewer targets than markers, o is null and the marker goes
        // off.
        const obj* o = ap && i < ap->target_objs.size() ? ap->target_objs[i].get() : nullptr;
        if (o && o->life_prop_ID && o->life_prop_ID->count > 0) show_marker(AIMS[i], *ap, i);
        else switch_off(AIMS[i]);
    }
}

ENG_KIND(ga_aims)
