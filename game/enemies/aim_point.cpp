#include "game/enemies/aim_point.h"
#include "game/enemies/bomb_aiming.h"

#include <algorithm>
#include <cmath>

#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

namespace {
// One line of the aiming's course in the log, stamped with the real time of the run.
void log_aiming(const char* what, const std::string& kind) {
    char line[128];
    std::snprintf(line, sizeof line, "aiming %.2fs: %s %s (time scale %.2f)", eng::Time::unscaledTime(), kind.c_str(), what,
                  eng::Time::timeScale());
    eng::Log::info(line);
}
float clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }
// Attempts of an aiming when the hero's rider has no "gun_bullets" property (a gun aiming
// takes its bullets from the hero's gun).
constexpr int kDefaultBullets = 3;
}  // namespace

biker* aim_point::hero() const {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

bool aim_point::is_current() const {
    const biker* H = hero();
    return H && H->aimpoint.get() == this;
}

void aim_point::onEnable() { reset(); }

void aim_point::onDisable() {
    // However the aiming ends (its own fade-out, the bike's crash), the slow motion ends with it;
    // a stopped clock is left alone.
    if (eng::Time::timeScale() != 0) eng::Time::setTimeScale(1);
    biker* H = hero();
    if (H && H->aimpoint.get() == this) {
        H->aimpoint = nullptr;
        if (H->aim_T.get() == transform()) H->aim_T = nullptr;
        // gun_aimed stays: a capture leap still in flight is an aimed one while it is set (the
        // next aiming's start clears it).
    }
}

void aim_point::reset() {
    start_aim_timer = end_aim_timer = change_aim_timer = aim_time = 0;
    request_hide = false;
    biker* H = hero();
    bullets_count = kDefaultBullets;
    if (H && H->PROPS)
        if (property* p = H->PROPS->GET_ID("gun_bullets")) bullets_count = static_cast<int>(std::nearbyint(p->count));
    max_bullets_count = bullets_count;
    set_gun_props();
    if (!H) return;
    H->aimpoint = this;
    H->aim_T = transform();
    log_aiming("starts", group_name);
    H->gun_aimed = nullptr;
    check_targets();
}

void aim_point::set_gun_props() {
    biker* H = hero();
    if (group_name != "gun_aiming" || !H || !H->gunS) return;
    bullets_count = max_bullets_count = H->gunS->get_actual_lvl("bullets");
    if (gun_bullets_counter) gun_bullets_counter->text = H->gunS->print_bullets(this);
}

void aim_point::check_targets() {
    target_objs.clear();
    biker* H = hero();
    player* pl = G::get(&G::PL);
    if (!H || !pl) return;
    if (H->BIKE && H->BIKE->bike_RB && !H->BIKE->bike_RB->isKinematic()) {
        request_hide = true;
        return;
    }
    const float x = H->transform()->position().x;
    for (const auto& r : pl->ene_objs) {
        obj* o = r.get();
        if (!o || !o->life_prop_ID || o->life_prop_ID->count <= 0 || !o->aiming_point) continue;
        const float ahead_x = o->aiming_point->position().x - x;
        if (ahead_x > 1 && ahead_x < 15) target_objs.emplace_back(o);
    }
}

void aim_point::minus_bullet() {
    --bullets_count;
    biker* H = hero();
    if (H && H->PROPS)
        if (property* p = H->PROPS->GET_ID("gun_bullets"); p && p->count > bullets_count)
            properties::SET_COUNT(p, static_cast<float>(bullets_count));
    if (H && H->gunS && gun_bullets_counter) gun_bullets_counter->text = H->gunS->print_bullets(this);
    if (bullets_count <= 0 && H && H->aimpoint) H->aimpoint->end_aim_timer = 0.49f;
}

void aim_point::finish() {
    log_aiming("ends", group_name);
    gameObject()->setActive(false);
}

void aim_point::update() {
    biker* H = hero();
    // Without a hero, or once the hero left this point, the aiming ends at once.
    if (!H || H->aimpoint.get() != this) {
        finish();
        return;
    }
    const float udt = eng::Time::unscaledDeltaTime();
    if (G* g = G::AME) transform()->setPosition(g->line_pos(H->transform()->position().x + ahead) + eng::Vec3{0, 1, 0});
    aim_time += udt;
    if (start_aim_timer < 1 && end_aim_timer == 0 && start_aim_timer + fade_speed * udt >= 1) log_aiming("fully entered", group_name);
    if (request_hide && end_aim_timer == 0) end_aim_timer = 0.49f;
    if (end_aim_timer == 0 && aim_time > max_aim_time) end_aim_timer = 0.49f;
    if (end_aim_timer == 0) {
        start_aim_timer = clamp01(start_aim_timer + fade_speed * udt);
    } else {
        end_aim_timer = std::min(1.0f, end_aim_timer + udt);
        start_aim_timer = clamp01(start_aim_timer - fade_speed * udt);
    }
    // A stopped clock (a message holding the game, a hit-stop) is left alone.
    if (eng::Time::timeScale() != 0) eng::Time::setTimeScale(1 + (aiming_time_scale - 1) * start_aim_timer);
    if (end_aim_timer > 0 && start_aim_timer == 0) finish();
}

bool aim_point::altfire() const { return false; }

void aim_point::clear_roadpool_around() {}

ENG_KIND(aim_point)
