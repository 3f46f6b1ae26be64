/*
 * Ties a combatant's enabled state to the player's list and the running combat, and delivers its
 * death message. Enabling clears the message, so its window, speaker and text have to be set
 * afterwards. Disabling leaves the list, deals with the bike and queues the combat record for
 * removal.
 */
#include "game/enemies/npc.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/broken_bike.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/world/obj.h"

void npc::awake() {
    if (!OBJ) OBJ = eng::Ref<obj>(gameObject()->getComponent<obj>());
    if (!BIKER) BIKER = eng::Ref<biker>(gameObject()->getComponent<biker>());
}

bool npc::alive() const {
    const obj* o = OBJ.get();
    return o && o->life_prop_ID && o->life_prop_ID->count > 0;
}

void npc::onEnable() {
    DeathMW = nullptr;
    DeathNPC.clear();
    DeathSAY.clear();
    if (player* pl = G::get(&G::PL)) player::add_once(pl->npcs, this);
}

void npc::onDisable() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->npcs, this);
    // Its bike goes with it: a dead combatant's bike bursts into the wreck first.
    if (bike* B = BIKER ? BIKER->BIKE.get() : nullptr) {
        // alive() is also false when the life property is missing, so the extra checks keep that
        // case from counting as a death: count 0 bursts the bike, no property only switches it
        // off.
        if (!alive() && OBJ && OBJ->life_prop_ID) {
            effects* ef = G::get(&G::EF);
            if (broken_bike* wreck = ef ? ef->BB.get() : nullptr) wreck->bang_bike(B);
        }
        B->gameObject()->setActive(false);
    }
    OnDisablePlus();
    if (task_combat* C = G::AME ? G::AME->COMBAT() : nullptr)
        for (const auto& rec : C->NPCS)
            if (rec.NPC.get() == this) {
                // The record is copied to a second list and NPCS stays unchanged here, so
                // disabling a combatant inside a loop over NPCS does not upset that loop.
                C->NPCS_to_remove.push_back(rec);
                break;
            }
}

void npc::SentDeathMsg() {
    if (!DeathMW) return;
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    eng::Transform* target = nullptr;
    bool show = true;
    if (DeathNPC == "hero") {
        player* pl = G::get(&G::PL);
        biker* hero = pl ? pl->bikerS.get() : nullptr;
        obj* o = hero ? hero->OBJ.get() : nullptr;
        target = o ? o->aiming_point.get() : nullptr;
    } else if (!DeathNPC.empty()) {
        task_combat::_npc* rec = nullptr;
        if (C)
            for (auto& r : C->NPCS)
                if (r.name == DeathNPC && task_combat::alive(r)) {
                    rec = &r;
                    break;
                }
        // A named speaker who is dead or absent suppresses the message, yet the combat still
        // advances below.
        show = rec != nullptr;
        obj* o = rec ? rec->NPC->OBJ.get() : nullptr;
        target = o ? o->transform() : nullptr;
    }
    if (show)
        if (message* M = G::get(&G::MESSAGE)) M->show(DeathMW, false, DeathSAY, target, eng::Vec3{});
    if (C) C->next_action();
    // With the window null again, a second call returns at once and cannot advance the combat
    // twice.
    DeathMW = nullptr;
    DeathNPC.clear();
    DeathSAY.clear();
}

ENG_KIND(npc)
