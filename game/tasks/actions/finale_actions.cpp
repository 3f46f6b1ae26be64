/*
 * Plays the bike's fall onto the king as a small state machine and gives a named combatant its
 * special mode. For the fall, action_start resets the combat's timer and places the bike, so it
 * has to run before action_update, which moves the bike down while the timer is 0 and counts the
 * time since the impact afterwards. No pointer to the king is kept between frames: he is looked up
 * in the combat's records by name and type each time. Both steps hand control back to the script
 * through next_action.
 */
#include "game/tasks/actions/finale_actions.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/pool_controller.h"
#include "game/core/pool_shake_controller.h"
#include "game/core/property.h"
#include "game/enemies/ene_king.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/game_event_reporters.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/obj.h"

using eng::Vec3;

namespace {
using ACT_t = combat_actions::ACT_t;

const std::string kKing = "king";
constexpr float kDecorShakeRange = 70;
constexpr float kGarbageShakeRange = 50;
constexpr float kImpactShake = 2;

task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// Null unless the record has the king's name and its combatant really is an ene_king; an empty
// record gives null too.
ene_king* king_of(const task_combat::_npc& rec) {
    return rec.name == kKing ? dynamic_cast<ene_king*>(rec.NPC.get()) : nullptr;
}

// The search ends at the first record of the name, even when the cast then yields null.
ene_king* first_king(task_combat& C) {
    for (auto& rec : C.NPCS)
        if (rec.name == kKing) return dynamic_cast<ene_king*>(rec.NPC.get());
    return nullptr;
}

Vec3 head_point(const ene_king& k) {
    return k.head_aimTR ? k.head_aimTR->position() : k.transform()->position();
}

Vec3 root_point(const ene_king& k) { return k.TR ? k.TR->position() : k.transform()->position(); }

// Plays a sound a little way from the camera toward the point, so that it is heard from there
// without the distance fading it away.
void play_toward(const std::string& sound, Vec3 point) {
    // Example: with the camera at x 0 and the point at x 100, the sound plays at x 5.
    audio* AU = G::get(&G::AUDIO);
    cam* c = G::get(&G::camS);
    if (!AU) return;
    const Vec3 from = c && c->camt ? c->camt->position() : point;
    AU->play(sound, from + (point - from).normalized() * 5);
}

void set_scale(bike& B, float s) { B.transform()->setLocalScale({s, s, s}); }
}  // namespace

// Ends the bike's part in the scene, both when there is no king at the start and after the shake.
void CA_fin1ep::give_back(bike& B) {
    set_scale(B, 1);
    B.ignor_crash = false;
    B.ignor_crash_falling = false;
    B.setEnabled(true);
}

void CA_fin1ep::action_start(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    C->timer = 0;
    bike* B = player::ride_hero_bike();
    if (!B) return;
    ene_king* k = first_king(*C);
    if (!k) {
        // The hand-over has already taken the bike's motion model away: without a king to land on
        // it would hang in the air for good.
        give_back(*B);
        C->next_action();
        return;
    }
    const Vec3 head = head_point(*k);
    // Centred over the head, but with the height taken from the root: with the root at y 0 and the
    // head at y 3, the bike starts at 25 and hits at 3.5, about 1.1 s later.
    B->transform()->setPosition({head.x, root_point(*k).y + drop_height, head.z});
    if (B->bike_RB) B->bike_RB->setAngularVelocity({45, 90, 0});
    set_scale(*B, 2);
    B->gameObject()->setActive(true);
    B->transform()->setEulerAngles({15, 45, 30});
}

void CA_fin1ep::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    bike* B = player::ride_hero_bike();
    if (!C || !B) return;
    const float dt = eng::Time::deltaTime();
    eng::Transform* BT = B->transform();

    // The exact comparison with 0 is sound: the timer is set to 0 at the start, jumps to 0.01 at
    // the impact and only grows after that.
    if (C->timer == 0) {
        for (auto& rec : C->NPCS) {
            ene_king* k = king_of(rec);
            if (!k) continue;
            const Vec3 head = head_point(*k);
            // Taking x and z from the head every frame keeps the bike above a king who moves
            // during the fall.
            BT->setPosition({head.x, BT->position().y - fall_speed * dt, head.z});
            if (BT->position().y >= head.y + hit_above_head) continue;
            eng::Log::info("finale: the bike falls onto the king's head");
            if (k->ANIM) k->ANIM->crossFade("ep1end_fin", 0.2f);
            play_toward("king_hithead", head);
            if (B->bike_RB) B->bike_RB->setKinematic(false);
            // A frame's step can carry the bike past the contact height (2 units in 0.1 s), so it
            // is put back exactly there before it bounces.
            BT->setPosition({head.x, head.y + hit_above_head, head.z});
            if (B->bike_RB) {
                B->bike_RB->setVelocity({3 + eng::Random::range(0.0f, 1.0f), 5, eng::Random::range(-3.0f, 3.0f)});
                B->bike_RB->setAngularVelocity({static_cast<float>(eng::Random::range(-90, 90)),
                                                static_cast<float>(eng::Random::range(-180, 180)), 0});
            }
            // Any value above 0 ends the fall; left at 0, the impact would play again next frame.
            C->timer = 0.01f;
        }
        return;
    }

    C->timer += dt;
    // Full double size for the first second, then shrinking: timer 1.5 gives scale 1.5, timer 2
    // gives 1.
    set_scale(*B, 2 - eng::math::clamp01(C->timer - 1));
    if (C->timer <= settle_time) return;
    if (ene_king* k = first_king(*C)) {
        const Vec3 at = k->transform()->position();
        if (cam* c = G::get(&G::camS)) c->cam_shake = kImpactShake;
        pool_controller* POOL = G::get(&G::POOL);
        if (pool_shake_controller* SHAKE = POOL ? POOL->SHAKE.get() : nullptr) SHAKE->road_decor(at, kDecorShakeRange);
        if (POOL) POOL->shake_garbage(at, kGarbageShakeRange);
        give_back(*B);
        play_toward("king_jump_attack", at);
        eng::Log::info("finale: the road shakes, the bike has its size and its motion back");
        // The bike on his head is the king's end: the road trip that waits for it is won.
        eng::Log::info(std::string("game event ") + std::string(game_events::boss_killed) + ": the king is beaten");
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(game_events::boss_killed);
    }
    C->next_action();
}

void CA_npc_set_special::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // Dead namesakes are skipped, not stopped at: if the first has a life count of 0 and the
    // second 3, the second gets the mode.
    for (auto& rec : C->NPCS) {
        npc* n = rec.NPC.get();
        if (rec.name != ACT.STR1 || !n) continue;
        // The plane has no life of its own; only a dead enemy is passed over.
        const obj* o = n->OBJ.get();
        if (o && o->life_prop_ID && o->life_prop_ID->count <= 0) continue;
        n->special = ACT.STR2;
        break;
    }
    C->next_action();
}

ENG_KIND(CA_fin1ep)
ENG_KIND(CA_npc_set_special)
