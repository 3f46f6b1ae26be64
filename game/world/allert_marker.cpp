/*
 * Keeps the player's marker list in step with enabling and disabling, and works out the aiming
 * point from references that awake fills when unset.
 */
#include "game/world/allert_marker.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/world/obj.h"

void allert_marker::awake() {
    if (!OBJ) OBJ = gameObject()->getComponent<obj>();
    if (!TR) TR = transform();
}

void allert_marker::onEnable() {
    if (player* PL = G::get(&G::PL)) player::add_once(PL->allert_markers, this);
}

void allert_marker::onDisable() {
    if (player* PL = G::get(&G::PL)) player::remove(PL->allert_markers, this);
}

eng::Vec3 allert_marker::aiming_point() {
    eng::Transform* own = TR ? TR.get() : transform();
    if (self_aiming_point) return own->position();
    if (obj* o = OBJ.get()) {
        // The source's dedicated aiming point wins over its transform.
        eng::Transform* at = o->aiming_point ? o->aiming_point.get() : o->transform();
        return at->position();
    }
    // Once set, this flag makes a source assigned later go unused.
    self_aiming_point = true;
    return own->position();
}

ENG_KIND(allert_marker)
