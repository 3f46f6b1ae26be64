#include "game/enemies/ene_biker.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/core/soundUnit.h"
#include "game/enemies/bomb.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"

using eng::Vec3;

namespace {
constexpr std::string_view kAttacks[] = {"biker_gun_attack", "biker_bomb_attack", "drop_item"};

// Clip names made once, so that an attack frame allocates nothing.
const std::string clip_gun_backaim_start = "gun_backaim_start";
const std::string clip_gun_backaim_end = "gun_backaim_end";
const std::string clip_bomb_prepare = "bomb_prepare";
const std::string sound_throw = "throw";
const std::string sound_bomb_flame = "bomb_start_flame";
const std::string ring_bomb = "bomb";

task_combat* running_combat() { return G::AME ? G::AME->COMBAT() : nullptr; }

biker* hero_rider() {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

// The hero rides while his bike's body is kinematic; a crashed or knocked-off hero's is dynamic.
bool riding(const bike* B) { return B && B->bike_RB && B->bike_RB->isKinematic(); }

float life_of(const obj* o) { return o && o->life_prop_ID ? o->life_prop_ID->count : 0.0f; }

void set_x(eng::Transform* T, float x) {
    Vec3 p = T->position();
    p.x = x;
    T->setPosition(p);
}

void crossfade(biker* R, const std::string& clip) {
    if (R->ANIM) R->ANIM->crossFade(clip, 0.1f);
}
}  // namespace

void ene_biker::prepare_add_front(int life) { prepare_add(life, 55); }
void ene_biker::prepare_add_back(int life) { prepare_add(life, -20); }
void ene_biker::follow_mid_dist() { follow_dist(mid_dist); }
void ene_biker::follow_hold_dist() { follow_dist(hold_dist); }
std::span<const std::string_view> ene_biker::attack_operations() const { return kAttacks; }

void ene_biker::prepare_add(int life, float dist) {
    biker* R = BIKER.get();
    player* pl = G::get(&G::PL);
    bike* HB = pl ? pl->hero_bike() : nullptr;
    if (!R) return;
    R->start_biker();
    R->gameObject()->setActive(true);
    gameObject()->setActive(true);
    bike* B = R->BIKE.get();
    if (!B) return;
    B->gameObject()->setActive(true);
    const Vec3 at = (HB ? HB->transform()->position() : R->transform()->position()) + Vec3{dist, 0, 0};
    // Rider and bike both at `at`: the bike first, since a rider still seated on it moves with it.
    B->transform()->setPosition(at);
    R->transform()->setPosition(at);
    B->restart();
    if (obj* o = OBJ.get()) {
        o->change_and_set_max_life(static_cast<float>(life));
        o->set_max_life();
    }
    B->ignor_crash = true;
    B->start_ride = false;
    B->start_autopilot(true, true);
    B->transform()->setPosition(B->transform()->position() + Vec3{0.5f, 0, eng::Random::range(-2.0f, 2.0f)});
    if (HB) {
        B->prop_speed = HB->prop_speed;
        B->prop_speed_limit = HB->prop_speed_limit;
    }
    // From behind he comes in at the hero's pace; ahead he waits standing for the hero to come.
    if (B->OBJ) B->OBJ->veloc = dist < 0 && HB && HB->OBJ ? Vec3{HB->OBJ->veloc.x, 0, 0} : Vec3{};
    mid_dist = eng::Random::range(7.0f, 8.0f);
}

void ene_biker::follow_dist(float f_dist) {
    biker* R = BIKER.get();
    bike* B = R ? R->BIKE.get() : nullptr;
    biker* H = hero_rider();
    bike* HB = H ? H->BIKE.get() : nullptr;
    if (!B || !HB) return;
    B->prop_speed_limit = 0;
    const float hero_x = H->transform()->position().x;
    const float rider_x = R->transform()->position().x;
    // Positive err: the rider is ahead of where he should be, so he eases off.
    float err = eng::math::clamp((rider_x - f_dist - hero_x) * 3, -5.0f, 5.0f);
    if (H->try2capture) err = 0;  // the hero leaps at a bike: simply match his speed
    const float gap = B->transform()->position().x - hero_x;
    if (B->start_ride) {
        const bool hero_nitro = HB->NITRO && HB->NITRO->show_phase >= 0.3f;
        auto speed_law = [&] {
            B->prop_speed = HB->actual_prop_speed() - 2 * err;
            if (B->OBJ) {
                float& vx = B->OBJ->veloc.x;
                vx += (B->actual_prop_speed() - vx) * std::min(eng::Time::deltaTime() * 10, 1.0f);
            }
        };
        if (f_dist >= hold_dist) {
            if (f_dist > 50) {
                err *= 7.5f;
                B->add_dirt = 0.25f;
            }
            speed_law();
        } else if (hero_nitro) {
            B->prop_speed = HB->prop_speed;
        } else if (gap < 0.5f) {
            // Level with or behind the hero: both buttons hold the back wheel and fire the nitro.
            B->btn_left = 1;
            B->btn_right = 1;
            B->prop_speed = HB->actual_prop_speed();
        } else {
            speed_law();
        }
    }
    if (gap < -6) set_x(B->transform(), hero_x - 6);
    if (rider_x > hero_x + f_dist + 5) {
        B->start_ride = false;
        B->autopilot = false;
    } else if (!B->start_ride) {
        B->start_autopilot(true, true);
    }
}

void ene_biker::remove_front() {
    follow_dist(100);
    biker* R = BIKER.get();
    bike* B = R ? R->BIKE.get() : nullptr;
    biker* H = hero_rider();
    if (!B || !H || !riding(B)) return;
    if (R->transform()->position().x <= H->transform()->position().x + 45) return;
    switch_off(B);
}

void ene_biker::switch_off(bike* B) {
    biker* R = BIKER.get();
    B->gameObject()->setActive(false);
    if (R && R->RBS && R->RBS->GO) R->RBS->GO->setActive(false);
    gameObject()->setActive(false);
}

void ene_biker::biker_gun_attack() {
    task_combat* C = running_combat();
    if (!alive()) {
        if (C) C->next_action();
        return;
    }
    follow_dist(aim_dist);
    biker* R = BIKER.get();
    bike* B = R ? R->BIKE.get() : nullptr;
    biker* H = hero_rider();
    if (!C || !B || !H) return;
    const bool hero_rides = riding(H->BIKE.get());
    const float d = B->transform()->position().x - H->transform()->position().x;
    if (R->ene_aiming || !hero_rides) {
        if (R->shot_hend_phase != 0) return;  // a shot's hand motion finishes first
        if (d < aim_dist - 3.5f || d > aim_dist + 2 || !hero_rides) {
            R->ene_aiming = false;
            C->attak_culldown = 0;
            crossfade(R, clip_gun_backaim_end);
        }
    }
    if (R->ene_aiming || !hero_rides || d <= aim_dist - 1 || d >= aim_dist + 1.1f) return;
    // Takes aim backwards; the rider's aiming step fires the shots from here on.
    if (R->gunS && R->gunS->sound_aim) R->gunS->sound_aim->play(R->gunT ? R->gunT->position() : R->transform()->position());
    crossfade(R, clip_gun_backaim_start);
    if (R->gun) R->gun->setActive(true);
    R->set_gun_parent(R->rh_item.get());
    R->ene_aiming = true;
    player* pl = G::get(&G::PL);
    if (nui_ene_gun_aiming* gauge = pl && pl->nuiGAME ? pl->nuiGAME->ENE_GUN_AIMING.get() : nullptr) {
        gauge->BIKER = R;
        gauge->gameObject()->setActive(true);
    }
    C->attak_culldown = 0;
}

void ene_biker::biker_bomb_attack() {
    task_combat* C = running_combat();
    if (!alive()) {
        if (C) C->next_action();
        return;
    }
    follow_dist(aim_dist);
    biker* R = BIKER.get();
    bike* B = R ? R->BIKE.get() : nullptr;
    biker* H = hero_rider();
    player* pl = G::get(&G::PL);
    if (!C || !B || !H || !pl) return;
    if (C->attak_count >= C->attak_count_max) {
        // The last bomb is thrown: the attack ends once no bomb flies any more. A second rider
        // of the attack may still hold a lit bomb that will never be thrown; he puts it away,
        // or it would keep the attack waiting for good.
        if (R->BOMB) R->break_attak();
        if (!pl->bombs.empty()) return;
        C->reset_attack();
        C->next_action();
        return;
    }
    const bool hero_rides = riding(H->BIKE.get());
    const float d = B->transform()->position().x - H->transform()->position().x;
    audio* au = G::get(&G::AUDIO);
    if (R->BOMB || !hero_rides) {
        if (d < aim_dist - 3.5f || d > aim_dist + 2 || !hero_rides) {
            R->break_attak();
            C->attak_culldown = 0;
            return;
        }
        C->attak_culldown += eng::Time::deltaTime();
        if (C->attak_culldown <= C->attak_culldown_max) return;
        // Lobbed back onto the hero's lane.
        bomb* b = R->BOMB.get();
        const float k = eng::Random::range(0.8f, 1.2f);
        b->VEL = Vec3{0, 12, (H->transform()->position().z - R->transform()->position().z) * k};
        b->transform()->setParent(nullptr, true);
        R->BOMB = nullptr;
        if (au) au->play(sound_throw, R->transform());
        ++C->attak_count;
        if (C->attak_count < C->attak_count_max) C->attak_culldown = 0;
        return;
    }
    if (d <= aim_dist - 1 || d >= aim_dist + 1.5f) return;
    pool_controller* pool = G::get(&G::POOL);
    eng::GameObject* go = pool ? pool->get(ring_bomb) : nullptr;
    bomb* b = go ? go->getComponent<bomb>() : nullptr;
    if (!b) return;
    crossfade(R, clip_bomb_prepare);
    eng::Transform* T = go->transform();
    T->setParent(R->rh_item ? R->rh_item.get() : R->transform(), true);
    T->setLocalPosition({0.005f, -0.126f, 0.042f});
    T->setLocalScale({1.75f, 1.75f, 1.75f});
    auto tilt = [] { return eng::Random::range(-20.0f, 20.0f); };
    T->setLocalEulerAngles({tilt(), tilt(), tilt()});
    R->BOMB = b;
    b->ene = true;
    // Off and on again: the bomb starts afresh (fuse, trail, its place in the player's bombs).
    go->setActive(false);
    go->setActive(true);
    C->attak_culldown = 0;
    if (au) au->play(sound_bomb_flame, R->transform()->position());
}

void ene_biker::add_item(eng::GameObject* GO) {
    if (biker* R = BIKER.get()) R->add_item(GO);
}

void ene_biker::drop_item() {
    follow_mid_dist();
    biker* R = BIKER.get();
    bike* B = R ? R->BIKE.get() : nullptr;
    biker* H = hero_rider();
    if (!B || !H || !R->item) return;
    const float d = B->transform()->position().x - H->transform()->position().x;
    if (d <= mid_dist - 1 || d >= mid_dist + 1.1f) return;
    if (audio* au = G::get(&G::AUDIO)) au->play(sound_throw, R->transform()->position());
    R->item->set_falling();
    R->item = nullptr;
    if (task_combat* C = running_combat()) C->next_action();
}

void ene_biker::update() {
    biker* R = BIKER.get();
    debug* dbg = G::get(&G::DBG);
    if (R && dbg && dbg->enable_hotkeys && eng::Input::getKeyDown(eng::Key::Backspace)) {
        if (R->OBJ) R->OBJ->set_life(0);
        R->KILL();
    }
    bike* B = R ? R->BIKE.get() : nullptr;
    biker* H = hero_rider();
    if (!B || !H) return;
    const float hero_x = H->transform()->position().x;
    if (life_of(R->OBJ.get()) > 0) {
        if (!riding(B)) {
            // Knocked off: a second after the fall he is seated again, not too far behind.
            if (R->RBS && R->RBS->death_timer > 1) {
                if (R->transform()->position().x < hero_x - 15) set_x(R->transform(), hero_x - 15);
                B->restart();
                B->start_ride = true;
            }
        } else if (B->transform()->position().x < hero_x - 15) {
            set_x(B->transform(), hero_x - 15);
        }
        return;
    }
    // A dead rider is cleared away once he and his combatant are out of the camera's view.
    G* g = G::AME;
    eng::Transform* camT = g ? g->camT.get() : nullptr;
    if (!camT) return;
    const Vec3 c = camT->position();
    const Vec3 me = transform()->position();
    const Vec3 rider = R->transform()->position();
    const bool behind = me.x < c.x - 4 && rider.x < c.x - 4;
    const bool below = me.y < c.y - 50 && rider.y < c.y - 50;
    if (behind || below) switch_off(B);
}

ENG_KIND(ene_biker)
