/*
 * Keeps the camera holder clear of ground geometry by choosing, on each update, how far along a
 * line towards the base it may sit. While the hero is seated, and in the photo view, a sphere cast
 * gives the free distance and three chained values ease towards it; after a crash the cast's
 * result is used directly. Each branch that runs through ends in a corridor limit, which moves the
 * holder alone and leaves the eased distances as they are.
 */
#include "game/player/cam_collider.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::lerp;

void cam_collider::placeF() {
    G* g = G::AME;
    if (!F) return;
    // Starts again from the fixed local spot, because the world position written at the end also
    // changes the local one; otherwise one frame's correction would carry into the next.
    F->setLocalPosition(focus_local);
    V3new = F->position();
    if (g) {
        const Vec3 c = g->line_pos(V3new.x);
        V3new.z = clamp(V3new.z, c.z - 4, c.z + 4);
        V3new.y = std::max(V3new.y, c.y + 1);
    }
    eng::RaycastHit hit;
    // Runs after the road limits and so wins over them: with the road at 0 and a ceiling at 3, the
    // focus goes to 0.5, below the minimum of 1.
    if (eng::Physics::raycast(V3new, {0, 1, 0}, ceiling_gap, ground_mask, hit)) V3new = hit.point - Vec3{0, ceiling_gap, 0};
    F->setPosition(V3new);
}

void cam_collider::update_floater() {
    const float k = 11 * eng::Time::unscaledDeltaTime();
    floater1 = std::max(floater1, 1.0f);
    // Each stage stays within 0.4 of the one before, so floater3 is at most 0.8 off the target:
    // when that drops from 5 to 2, floater3 is 2.8 or less in the same step.
    floater2 = clamp(lerp(floater2, floater1, k), floater1 - 0.4f, floater1 + 0.4f);
    floater3 = clamp(lerp(floater3, floater2, k), floater2 - 0.4f, floater2 + 0.4f);
}

void cam_collider::update() {
    player* pl = G::get(&G::PL);
    if (!pl || !TR || !F || !B) return;
    biker* hero = pl->bikerS.get();
    const bike* hero_bike = hero ? hero->BIKE.get() : nullptr;
    eng::RaycastHit hit;
    if (pl->camera_mode == "game") {
        if (!hero_bike || !hero_bike->bike_RB) return;
        if (hero_bike->bike_RB->isKinematic()) {
            placeF();
            const Vec3 f = F->position();
            const Vec3 b = B->position();
            const Vec3 d = (b - f).normalized();
            const float reach = Vec3::distance(b, f);
            // A hit counts as the distance to the sphere's centre at contact, one radius off the
            // surface along its normal.
            floater1 = eng::Physics::sphereCast(f, radius, d, reach, ground_mask, hit)
                           ? Vec3::distance(f, hit.point + hit.normal * radius)
                           : reach;
            update_floater();
            TR->setPosition(f + d * floater3);
        } else {
            // Crashed: straight from above the road towards the base, without smoothing.
            G* g = G::AME;
            const Vec3 b = B->position();
            const Vec3 o = (g ? g->line_pos(b.x) : Vec3{}) + Vec3{0, 1.5f, 0};
            const float r = radius * 1.25f;
            if (eng::Physics::sphereCast(o, r, (b - o).normalized(), Vec3::distance(b, o), ground_mask, hit))
                TR->setPosition(hit.point + hit.normal * r);
            else
                TR->setPosition(b);
        }
    } else {
        // The photo camera: around the rider's aiming point.
        nui* ui = G::get(&G::NUI);
        if (!ui || (ui->cur_group != "camera" && ui->cur_group != "camera_manual")) return;
        if (!hero || !hero->OBJ || !hero->OBJ->aiming_point) return;
        const Vec3 o = hero->OBJ->aiming_point->position() + Vec3{0, 0.2f, 0};
        const Vec3 b = B->position();
        const Vec3 d = (b - o).normalized();
        floater1 = eng::Physics::sphereCast(o, radius * 0.5f, d, Vec3::distance(o, b), ground_mask, hit)
                       ? Vec3::distance(o, hit.point + hit.normal * radius * 0.75f)
                       : Vec3::distance(b, hero->transform()->position());
        update_floater();
        TR->setPosition(o + d * floater3);
    }
    linepos_check();
}

void cam_collider::linepos_check() {
    G* g = G::AME;
    if (!g) return;
    const Vec3 c = g->line_pos(B->position().x);
    Vec3 p = TR->position();
    p.y = std::max(p.y, c.y + corridor_lift);
    p.z = clamp(p.z, c.z - corridor_half_width, c.z + corridor_half_width);
    TR->setPosition(p);
}

void cam_collider::reset_floats() {
    if (!F || !B || !TR) return;
    placeF();
    const Vec3 f = F->position();
    const Vec3 b = B->position();
    // With all three stages equal, the next update_floater() eases from here and not from an old
    // distance.
    floater1 = floater2 = floater3 = Vec3::distance(b, f);
    TR->setPosition(f + (b - f).normalized() * floater3);
}

ENG_KIND(cam_collider)
