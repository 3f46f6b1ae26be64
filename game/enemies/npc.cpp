#include "game/enemies/npc.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/broken_bike.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/world/obj.h"

void npc::awake() {
    if (!OBJ) OBJ = eng::Ref<obj>(gameObject()->getComponent<obj>());
}

void npc::onEnable() {
    if (player* pl = G::get(&G::PL)) player::add_once(pl->npcs, this);
}

void npc::onDisable() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->npcs, this);
    // A dead combatant's bike blows up and leaves the wreck.
    obj* o = OBJ.get();
    biker* rider = gameObject()->getComponent<biker>();
    bike* B = rider ? rider->BIKE.get() : nullptr;
    if (!B || !o || !o->life_prop_ID || o->life_prop_ID->count > 0) return;
    effects* ef = G::get(&G::EF);
    if (broken_bike* wreck = ef ? ef->BB.get() : nullptr) wreck->bang_bike(B);
    B->gameObject()->setActive(false);
}

ENG_KIND(npc)
