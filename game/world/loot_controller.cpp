#include "game/world/loot_controller.h"

#include "engine/content/Registration.h"
#include "game/world/item_box.h"

void loot_controller::culldown_step() {
    for (auto& l : loots)
        if (l.culldown < l.culldown_need) ++l.culldown;
}

bool loot_controller::check_available_loot() { return false; }

item_box* loot_controller::get_available_loot() {
    if (available_loot < 0 || available_loot >= static_cast<int>(loots.size())) return nullptr;
    item_box* box = loots[static_cast<size_t>(available_loot)].iBOX.get();
    available_loot = -1;
    return box;
}

ENG_KIND(loot_controller)
ENG_KIND(loot_scheme)
