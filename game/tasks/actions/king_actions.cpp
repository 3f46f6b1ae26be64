#include "game/tasks/actions/king_actions.h"

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/enemies/ene_king.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/tasks/actions/enemy_entry_actions.h"

namespace {
using ACT_t = combat_actions::ACT_t;

task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

bool has_record(const task_combat& C, const std::string& name) {
    for (const auto& rec : C.NPCS)
        if (rec.name == name) return true;
    return false;
}

// One frame of a king's attack for every record named STR1 (the others keep their distances);
// without such a record the script goes on at the end of the frame.
void attack_frame(ACT_t& ACT, void (npc::*attack)()) {
    task_combat* C = current();
    if (!C) return;
    const bool found = has_record(*C, ACT.STR1);
    move_others(*C, attack, ACT.STR1);
    if (!found) C->next_action();
}
}  // namespace

void CA_king_start_move::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    for (auto& rec : C->NPCS) {
        auto* K = rec.name == ACT.STR1 ? dynamic_cast<ene_king*>(rec.NPC.get()) : nullptr;
        if (!K || !K->alive()) continue;
        K->start_movement = ACT.BOOL1;
        if (K->ANIM) {
            if (ACT.BOOL1) K->ANIM->play("run");
            else K->ANIM->crossFade("stop_running", 1);
        }
        break;
    }
    C->next_action();
}

void CA_king_attack_steps::action_start(ACT_t& ACT) {
    if (task_combat* C = current()) C->timer = ACT.FLT1;
}

void CA_king_attack_steps::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    player* PL = G::get(&G::PL);
    const biker* hero = PL ? PL->bikerS.get() : nullptr;
    const float dt = eng::Time::deltaTime();
    // The stamping time runs only while a king stands within 1 of his stamping spot.
    bool found = false;
    for (const auto& rec : C->NPCS) {
        if (rec.name != ACT.STR1) continue;
        found = true;
        const npc* n = rec.NPC.get();
        if (!n || !hero) continue;
        const float x = n->transform()->position().x;
        const float spot = hero->transform()->position().x + n->aim_dist;
        if (x > spot - 1 && x < spot + 1) C->timer -= dt;
    }
    move_others(*C, &npc::king_attack_steps, ACT.STR1);
    if (!found || C->timer <= 0) C->next_action();
}

void CA_king_attack_jump::action_start(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->timer = 0;
}

void CA_king_attack_jump::action_update(ACT_t& ACT) { attack_frame(ACT, &npc::king_attack_jump); }

void CA_king_attack_sword::action_start(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->timer = 0;
}

void CA_king_attack_sword::action_update(ACT_t& ACT) { attack_frame(ACT, &npc::king_attack_sword); }

ENG_KIND(CA_king_start_move)
ENG_KIND(CA_king_attack_steps)
ENG_KIND(CA_king_attack_jump)
ENG_KIND(CA_king_attack_sword)
