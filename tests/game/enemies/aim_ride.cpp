/*
 * Gets the hero riding, then sets up targets and markers for him to meet. Targets come before
 * markers, because a marker switched on without one hides itself; enter adds one when the list is
 * empty. Both place and ride_through move the marker onto the bike's z, since its reset picks a
 * lane that may miss him.
 */
#include "tests/game/enemies/aim_ride.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/enemies/aim_point.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

namespace ride_testing {

aim_target::aim_target(ride_world& r, eng::Vec3 at, float life_count) {
    go = r.world.createObject("target");
    go->transform()->setPosition(at);
    life.count = life_count;
    life.max_count = 5;
    o = go->addComponent<obj>();
    // The object points into this struct, so an aim_target must stay at one address for as long as
    // its object is in use.
    o->life_prop_ID = &life;
    o->ene = true;
    o->aiming_point = go->transform();
    player::add_once(r.PL->ene_objs, o);
}

aim_ride::aim_ride() {
    press(1);
    step(30);
}

// This body runs before the targets are destroyed, and the world in the base class goes last.
aim_ride::~aim_ride() {
    // The targets' lives go with them: their objects leave the road first.
    for (auto& t : targets) t->go->setActive(false);
}

// Any other name, a misspelt one included, gives the gun point.
aim_point* aim_ride::point(const std::string& kind) {
    if (kind == "bomb_aiming") return PL->bomb_aim_point.get();
    if (kind == "jump_aiming") return PL->jump_aim_point.get();
    return PL->gun_aim_point.get();
}

obj* aim_ride::add_target(float ahead, float side, float life_count) {
    // Holding pointers lets the vector grow without moving the lives that the objects point to.
    targets.push_back(std::make_unique<aim_target>(*this, bike_pos() + eng::Vec3{ahead, 1, side}, life_count));
    return targets.back()->o;
}

aim_point* aim_ride::place(const std::string& kind, float ahead) {
    aim_point* ap = point(kind);
    ap->transform()->setPosition(bike_pos() + eng::Vec3{ahead, 0, 0});
    ap->gameObject()->setActive(true);
    if (!ap->started()) step();  // its very first frame resets it once more, to a lane of its own
    eng::Vec3 p = ap->transform()->position();
    p.z = bike_pos().z;
    ap->transform()->setPosition(p);
    return ap;
}

aim_point* ride_through(ride_world& r, aim_point* ap) {
    ap->transform()->setPosition(r.bike_pos() + eng::Vec3{2, 0, 0});
    ap->gameObject()->setActive(true);
    // The limit is 150 frames, 60 of them needed by the ramp. The marker is returned even when the
    // limit runs out, so callers check the hero's aimpoint.
    for (int i = 0; i < 150 && !(r.hero->aimpoint.get() == ap && ap->start_aim_timer >= 1); ++i) {
        // Until he reaches it the marker stays on his line, whatever lane its reset took.
        if (!r.hero->aimpoint) {
            eng::Vec3 p = ap->transform()->position();
            p.z = r.bike_pos().z;
            ap->transform()->setPosition(p);
        }
        r.step();
    }
    return ap;
}

aim_point* aim_ride::enter(const std::string& kind) {
    if (targets.empty()) add_target(14);
    return ride_through(*this, point(kind));
}

}  // namespace ride_testing
