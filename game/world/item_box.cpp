#include "game/world/item_box.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/player/player.h"

void item_box::set_falling() {
    transform()->setParent(nullptr, true);
    condition = _condition::falling;
    // A falling box holds scripted combat back until it has landed or been taken.
    if (player* pl = G::get(&G::PL)) player::add_once(pl->combat_wait_list, gameObject());
}

ENG_KIND(item_box)
