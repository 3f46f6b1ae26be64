#include "game/tasks/actions/road_item_actions.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list

void CA_add_item::action_start(ACT_t& ACT) {
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    if (!C) return;
    const bool road_mode = ACT.STR1.empty() || ACT.STR1 == "if_gun_need" || ACT.STR1 == "if_no_bomb";
    if (road_mode) eng::Log::warning("combat " + C->name + ": boxes on the road are not laid yet; the script goes on");
    else if (task_combat::_npc* rec = C->find_npc(ACT.STR1, true)) rec->NPC->add_item(ACT.GO1.get());
    C->next_action();
}

ENG_KIND(CA_add_item)
