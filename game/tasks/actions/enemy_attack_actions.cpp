#include "game/tasks/actions/enemy_attack_actions.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/tasks/actions/enemy_entry_actions.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/item_box.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// Seconds an enemy rider aims before each shot.
constexpr float kGunAimSeconds = 2.3f;

// The gun-aiming gauge of the ride HUD.
nui_ene_gun_aiming* gun_gauge(player* PL) {
    return PL && PL->nuiGAME ? PL->nuiGAME->ENE_GUN_AIMING.get() : nullptr;
}

// Without a living combatant of the name the attack has nobody to make: the script goes on.
void go_on_without(task_combat& C, const std::string& name) {
    if (!C.find_npc(name, true)) C.next_action();
}
}  // namespace

size_t hardness_index(int level, const std::vector<float>& list) {
    const int last = static_cast<int>(list.size());
    return static_cast<size_t>(std::clamp(level, 1, std::max(last, 1)) - 1);
}

void CA_jeep_add_host::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (task_combat::_npc* rec = C->find_npc(ACT.STR1, true)) rec->NPC->add_host(ACT.GO1.get());
    C->next_action();
}

void CA_jeep_ram_attack::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // Exactly one ram, whatever the counters were before.
    C->attak_culldown_max = 0;
    C->attak_count_max = 1;
    C->reset_attack();
    go_on_without(*C, ACT.STR1);
}

void CA_jeep_ram_attack::action_update(ACT_t& ACT) {
    if (task_combat* C = current()) move_others(*C, &npc::jeep_ram_attack, ACT.STR1);
}

void CA_biker_bomb_attack::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    player* PL = G::get(&G::PL);
    if (PL && !PL->biker_bomb_attack_culldowns.empty())
        C->attak_culldown_max = PL->biker_bomb_attack_culldowns[hardness_index(ACT.INT1, PL->biker_bomb_attack_culldowns)];
    C->attak_count_max = ACT.INT2;
    // The counters are not reset here: each attack resets them as it ends.
    go_on_without(*C, ACT.STR1);
}

void CA_biker_bomb_attack::action_update(ACT_t& ACT) {
    if (task_combat* C = current()) move_others(*C, &npc::biker_bomb_attack, ACT.STR1);
}

void CA_biker_gun_attack::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    player* PL = G::get(&G::PL);
    nui_ene_gun_aiming* gauge = gun_gauge(PL);
    if (gauge && !PL->biker_gun_attack_hardness.empty())
        gauge->vel_lvl = PL->biker_gun_attack_hardness[hardness_index(ACT.INT1, PL->biker_gun_attack_hardness)];
    C->attak_culldown_max = kGunAimSeconds;
    C->attak_count_max = ACT.INT2;
    task_combat::_npc* rec = C->find_npc(ACT.STR1, true);
    if (!rec) {
        C->next_action();
        return;
    }
    // Only a combatant with a rider has a gun to take out.
    if (biker* rider = rec->NPC->BIKER.get(); rider && rider->gun) rider->gun->setActive(true);
}

void CA_biker_gun_attack::action_update(ACT_t& ACT) {
    if (task_combat* C = current()) move_others(*C, &npc::biker_gun_attack, ACT.STR1);
}

void CA_biker_drop_item::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // A carrier is a jeep (no rider; scripts give it this action only while it carries an item)
    // or a rider with an item box.
    for (const auto& rec : C->NPCS) {
        const npc* n = rec.name == ACT.STR1 ? rec.NPC.get() : nullptr;
        if (n && (!n->BIKER || n->BIKER->item)) return;
    }
    C->next_action();
}

void CA_biker_drop_item::action_update(ACT_t& ACT) {
    if (task_combat* C = current()) move_others(*C, &npc::drop_item, ACT.STR1);
}

ENG_KIND(CA_jeep_add_host)
ENG_KIND(CA_jeep_ram_attack)
ENG_KIND(CA_biker_bomb_attack)
ENG_KIND(CA_biker_gun_attack)
ENG_KIND(CA_biker_drop_item)
