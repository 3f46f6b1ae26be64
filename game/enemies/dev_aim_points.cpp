#include "game/enemies/dev_aim_points.h"

#include "engine/content/Registration.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/enemies/aim_point.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

namespace {
// The marker is put this long before the old moment of the aiming, so that the hero, riding
// through it, starts the aiming about `interval` into his ride; the rider to aim at comes half
// a second before it, so that he is listed among the enemies when the marker looks for targets.
constexpr float kLead = 1;
constexpr float kTargetLead = 1.5f;
}  // namespace

void dev_aim_points::update() {
    player* pl = G::get(&G::PL);
    biker* H = pl ? pl->bikerS.get() : nullptr;
    bike* B = H ? H->BIKE.get() : nullptr;
    const bool riding = B && B->bike_RB && B->bike_RB->isKinematic() && B->OBJ && B->OBJ->veloc.x > 5;
    aim_point* waiting = pl ? pl->on_scene_aim.get() : nullptr;
    // A marker not yet reached stays on the hero's line, whichever of the four lanes it took.
    if (waiting && B && !H->aimpoint) {
        eng::Vec3 p = waiting->transform()->position();
        p.z = B->transform()->position().z;
        waiting->transform()->setPosition(p);
    }
    if (!riding || H->aimpoint || H->try2capture || waiting) {
        timer = 0;
        return;
    }
    const float before = timer;
    timer += eng::Time::deltaTime();
    if (before < interval - kTargetLead && timer >= interval - kTargetLead) bring_target(H);
    if (timer < interval - kLead) return;
    timer = 0;
    place(H);
}

void dev_aim_points::place(biker* H) {
    player* pl = G::get(&G::PL);
    aim_point* ap = kind == "bomb_aiming" ? pl->bomb_aim_point.get()
                    : kind == "jump_aiming" ? pl->jump_aim_point.get()
                                            : pl->gun_aim_point.get();
    if (!ap) return;
    eng::Log::info("dev_aim_points: " + kind + " ahead of the hero");
    const float x = H->transform()->position().x + place_ahead;
    G* g = G::AME;
    ap->transform()->setPosition(g ? g->line_pos(x) : eng::Vec3{x, 0, 0});
    ap->gameObject()->setActive(true);
    ap->clear_roadpool_around();
    if (H->BIKE) {
        eng::Vec3 p = ap->transform()->position();
        p.z = H->BIKE->transform()->position().z;
        ap->transform()->setPosition(p);
    }
}

void dev_aim_points::bring_target(biker* H) {
    eng::World* w = gameObject()->world();
    eng::Content* c = w->content();
    eng::GameObject* rider_tpl = c ? c->findTemplate(target_rider) : nullptr;
    eng::GameObject* bike_tpl = c ? c->findTemplate(target_bike) : nullptr;
    if (!rider_tpl || !bike_tpl) return;
    // The last one (knocked off by a capture, or still riding) leaves the road.
    if (target) target->gameObject()->setActive(false);
    eng::GameObject* copy = w->instantiate(rider_tpl);
    copy->name = rider_tpl->name;
    G* g = G::AME;
    const float x = H->transform()->position().x + target_ahead;
    copy->transform()->setPosition(g ? g->line_pos(x) : eng::Vec3{x, 0, 0});
    target = copy->getComponent<biker>();
    if (!target) return;
    target->BIKE_prefab = bike_tpl;
    if (target->OBJ) target->OBJ->ene = true;
    target->start_biker();
    if (bike* B = target->BIKE.get()) {
        B->start_autopilot(false, false);
        B->start_ride = true;
        if (B->OBJ && H->BIKE && H->BIKE->OBJ) B->OBJ->veloc.x = H->BIKE->OBJ->veloc.x;
    }
}

ENG_KIND(dev_aim_points)
