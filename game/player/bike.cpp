#include "game/player/bike.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/enemies/bomb.h"
#include "game/core/properties.h"
#include "game/enemies/aim_point.h"
#include "game/player/bike_list_view.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/bike_sound_scheme.h"
#include "game/core/soundUnit.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/seat_lane.h"
#include "game/services/FlurryStart.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/player_achives_controller.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"
#include "game/world/car.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::lerp;
using eng::math::sign;

// ---- per frame -----------------------------------------------------------------------------

void bike::update() {
    if (eng::Time::timeScale() <= 0) return;
    if (is_kinematic()) {
        control_autopilot();
        control_bike_vs_bike_col();
        control_bike();
        return;
    }
    eng::Rigidbody* rb = bike_RB.get();
    if (!rb) return;
    const Vec3 vel = rb->velocity();
    if ((oldVEL - vel).length() > 3) hit_sound("hit");
    oldVEL = vel;
    if (crash_layer_timer > 0) {
        crash_layer_timer -= eng::Time::deltaTime();
        if (crash_layer_timer <= 0) gameObject()->setLayer(2);
    }
}

float bike::actual_prop_speed() const { return (prop_speed_limit > 0 ? prop_speed_limit : prop_speed) * speed_mul; }

// Clip names longer than the short-string buffer, made once so that a frame allocates nothing.
const std::string bike::clip_on_bike_not_ride = "on_bike_not_ride";

void bike::biker_crossfade(const std::string& anim, float speed) {
    biker* B = BIKER.get();
    if (!B || !B->ANIM) return;
    eng::Animation& A = *B->ANIM;
    // Each clip is looked up by name once, and the rider's own flags are read before any clip.
    static const std::string gun_backaim_end = "gun_backaim_end", capture_bike = "capture_bike", drop_bomb = "drop_bomb",
                             bomb_prepare = "bomb_prepare", take_gun = "take_gun";
    auto playing_before = [&](const std::string& clip, float t) {
        const eng::AnimationState* st = A.state(clip);
        return st && st->enabled() && st->normalizedTime() < t;
    };
    if (!start_ride && is_kinematic() && OBJ && OBJ->veloc.x < 4 && A.isPlaying(clip_on_bike_not_ride) && !place_ride()) return;
    if (playing_before(gun_backaim_end, 0.6f)) return;
    if (B->ene_aiming || B->BOMB || B->aimpoint || A.isPlaying(capture_bike) || A.isPlaying(drop_bomb) || A.isPlaying(bomb_prepare))
        return;
    if (playing_before(take_gun, 0.85f)) return;
    A.crossFade(anim, speed);
}

bool bike::place_ride() const {
    event_controller* ev = G::get(&G::EVENT);
    nui* ui = G::get(&G::NUI);
    return ev && ev->current && ev->current->is_place() && ui && ui->cur_group.empty();
}

bool bike::ishero() const {
    player* pl = G::get(&G::PL);
    return pl && pl->bikerS && BIKER && BIKER.get() == pl->bikerS.get();
}

void bike::car_jump(car* CAR) {
    if (!CAR) return;
    CAR->pl_jump_check();
    const Vec3 c = CAR->transform()->position();
    transform()->setPosition({c.x - 0.5f, c.y + 0.5f, transform()->position().z});
    if (BSC && BSC->BSC && BSC->BSC->jump) BSC->BSC->jump->play(transform()->position());
}

void bike::check_ignore_col(eng::Transform* T) {
    ignore_col_box = T ? T->gameObject()->getComponent<eng::BoxCollider>() : nullptr;
    if (ignore_col_box) ignore_col_timer = 0.5f;
}

bool bike::ready_for_jump() const {
    if (back_wheel_hold > 0.1f) return true;
    if (!ishero()) return false;
    player* pl = G::get(&G::PL);
    return (pl && pl->PAC && pl->PAC->jump_lander > 0) || nitro_count() > 0;
}

float bike::nitro_count() const { return prop_nitro_ID ? prop_nitro_ID->count : 0.0f; }
bool bike::is_kinematic() const { return bike_RB && bike_RB->isKinematic(); }
void bike::play_clip(const std::string& name) {
    if (ANIM) ANIM->play(name);
}
void bike::crossfade_clip(const std::string& name, float seconds) {
    if (ANIM) ANIM->crossFade(name, seconds);
}
bool bike::clip_playing(const std::string& name) const { return ANIM && ANIM->isPlaying(name); }
float bike::clip_time(const std::string& name) const {
    const eng::AnimationState* st = ANIM ? ANIM->state(name) : nullptr;
    return st ? st->normalizedTime() : 0.0f;
}
void bike::hit_sound(const std::string& name) {
    if (audio* au = G::get(&G::AUDIO)) au->play(name, transform()->position());
}
void bike::shake(float value, bool add) {
    if (cam* c = G::get(&G::camS)) c->cam_shake = add ? c->cam_shake + value : value;
}
void bike::screen_hit() {
    if (G::AME && BIKER) G::AME->add_effect("screen_hit", BIKER->transform()->position(), 2);
}
// A rider is knocked off only while his bike still rides, so two hits in a frame knock once.
void bike::knock_off_rider() {
    biker* B = BIKER.get();
    if (B && B->BIKE && B->BIKE->is_kinematic()) B->KILL(false);
}

// ---- autopilot and bike-against-bike contact ------------------------------------------------

namespace {
// The sides of the bikes alongside one re-planning bike, kept from one re-plan to the next so
// that a crowded road allocates nothing.
// Made when the program starts, not at the first crowded re-plan.
std::vector<float> crowd_sides = [] {
    std::vector<float> b;
    b.reserve(64);
    return b;
}();
std::vector<float>& crowd_buffer() { return crowd_sides; }
}  // namespace

void bike::start_autopilot() { start_autopilot(false); }

void bike::start_autopilot(bool simple) {
    autopilot = true;
    simple_autopilot = simple;
    autopilot_z_offset = eng::Random::range(-2.0f, 2.0f);
    autopilot_reqest_z_offset = 1;
    start_ride = true;
}

void bike::start_autopilot(bool simple, bool random_z_offset) {
    autopilot = true;
    simple_autopilot = simple;
    if (random_z_offset) {
        autopilot_z_offset = eng::Random::range(-2.0f, 2.0f);
        autopilot_reqest_z_offset = 1;
    } else {
        autopilot_z_offset = 0;
        autopilot_reqest_z_offset = 0;
    }
    start_ride = true;
}

void bike::control_autopilot() {
    if (!autopilot || !OBJ) return;
    G* g = G::AME;
    player* pl = G::get(&G::PL);
    if (!g) return;
    const float dt = eng::Time::deltaTime();
    Vec3& v = OBJ->veloc;
    const Vec3 me = transform()->position();
    // The buttons belong to the bike the rider rides; a bike without a rider presses its own.
    bike* pressed = BIKER && BIKER->BIKE ? BIKER->BIKE.get() : this;
    if (autopilot_reqest_z_offset > 0) {
        autopilot_reqest_z_offset -= dt;
        if (autopilot_reqest_z_offset <= 0) {
            const float step = eng::Random::range(0.4f, 1.25f) * (eng::Random::range(0, 2) == 0 ? -1.0f : 1.0f);
            autopilot_z_offset = clamp(autopilot_z_offset + step, -2.5f, 2.5f);
            // One walk of the list finds the bikes alongside (within 2 along the road), in the
            // list's order; nothing moves while they are weighed, so the side each one is on is
            // read once. Bikes close beside this one re-plan on their next step too.
            std::vector<float>& beside_z = crowd_buffer();
            beside_z.clear();
            for (const bike_in_list& e : bike_list_view::of(pl)) {
                bike* o = e.B;
                if (o == this) continue;
                const Vec3 op = e.T->position();
                if (!(std::fabs(op.x - me.x) < 2)) continue;
                beside_z.push_back(op.z);
                if (!(std::fabs(op.z - me.z) < 2)) continue;
                biker* rider = o->BIKER.get();
                if (bike* ridden = rider ? rider->BIKE.get() : nullptr) ridden->autopilot_reqest_z_offset = 0.001f;
            }
            float d = 0;
            for (size_t i = 0; i < beside_z.size(); ++i) d += 1.1f;
            if (d > 0) {
                autopilot_z_offset = 0;
                for (const float z : beside_z) {
                    if (z > me.z && autopilot_z_offset >= 0) autopilot_z_offset -= d;
                    else if (!(z > me.z) && autopilot_z_offset <= 0) autopilot_z_offset += d;
                }
                autopilot_z_offset += eng::Random::range(-0.5f, 0.5f);
            }
            autopilot_reqest_z_offset = eng::Random::range(0.5f, 2.0f);
        }
    }
    float k = 0, r = 0;
    bool cast_hit = false;
    if (!simple_autopilot && !ishero()) {
        const Vec3 from = me + Vec3{0, 0.5f, 0};
        const Vec3 P = g->line_pos(from.x + 5);
        const Vec3 target{from.x + 5, P.y + 0.5f, from.z + 0.5f * v.z};
        const int mask = G::CreateLayerMask(true, 2, 9, 11);
        if (g->is_sphere_coll(from, target + Vec3{0, 0, 1.2f}, 0.3f, mask)) {
            pressed->btn_right = 1;
            k = 1;
            cast_hit = true;
        }
        if (g->is_sphere_coll(from, target - Vec3{0, 0, 1.2f}, 0.3f, mask)) {
            pressed->btn_left = 1;
            k = k == 0 ? -1.0f : 0.0f;
            cast_hit = true;
        }
        if (cast_hit) r = 7.5f;
    }
    if (!cast_hit) {
        const float a = g->line_pos(me.x + 1).z - me.z + autopilot_z_offset;
        if (std::fabs(a) > 0.5f) {
            k = clamp(-2 * a, -1.0f, 1.0f);
            r = 5;
        } else {
            k = clamp(-0.5f * a, -1.0f, 1.0f);
            r = 10;
        }
    }
    v.z = lerp(v.z, -5 * k, r * dt);
    if (k < 0) pressed->btn_left = -k;
    if (k > 0) pressed->btn_right = k;
}

void bike::control_bike_vs_bike_col() {
    player* pl = G::get(&G::PL);
    if (pl && NITRO && NITRO->show_phase < 0.4f && !check_col) {
        eng::Transform* me = transform();
        // This bike's place, read again only after a touch has pushed it.
        Vec3 at = me->position();
        for (const bike_in_list& e : bike_list_view::of(pl)) {
            bike* o = e.B;
            if (o == this) continue;
            const Vec3 other = e.T->position();
            const Vec3 d = at - other;
            // Bikes this far apart along the road cannot touch (the test below is the exact one).
            if (std::fabs(d.x) >= 0.7f) continue;
            if (!o->is_kinematic() || !o->NITRO || o->NITRO->show_phase >= 0.4f) continue;
            if (d.length() >= 0.6f) continue;
            const Vec3 mid = (at + other) * 0.5f;
            const Vec3 n = d.normalized();  // zero when the two stand on one point
            me->setPosition(mid + n * 0.31f);
            e.T->setPosition(mid - n * 0.31f);
            at = me->position();
            o->check_col = true;
            const bool me_ene = BIKER && BIKER->OBJ && BIKER->OBJ->ene;
            const bool other_ene = o->BIKER && o->BIKER->OBJ && o->BIKER->OBJ->ene;
            if (me_ene != other_ene && OBJ && o->OBJ) {
                OBJ->veloc += n * 5;
                o->OBJ->veloc -= n * 5;
            }
        }
    }
    check_col = false;
}

// ---- lifecycle -----------------------------------------------------------------------------

void bike::start() { start_bike(); }

void bike::start_bike() {
    if (NITRO) return;
    G* g = G::AME;
    if (g) queue = g->get_queue();
    if (pool_controller* pool = G::get(&G::POOL)) pool->bikes.push_back(eng::Ref<bike>(this));
    if (PROPS) {
        PROPS->load();
        PROPS->BIKE = this;
        prop_nitro_ID = PROPS->GET_ID("nitro");
        prop_nitroLVL_ID = PROPS->GET_ID("nitro_lvl");
        prop_speed_ID = PROPS->GET_ID("speed");
        prop_handling_ID = PROPS->GET_ID("handling");
    }
    update_props();
    if (ishero())
        if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
    load_NITRO();
}

void bike::load_NITRO() {
    G* g = G::AME;
    eng::GameObject* tpl = g ? g->get_prefab("bike_nitro_fx") : nullptr;
    if (!tpl) return;
    eng::GameObject* fx = ready_nitro_.take(*gameObject()->world(), tpl, transform());
    fx->name = tpl->name;
    NITRO = fx->getComponent<bike_nitro_fx>();
    if (NITRO) NITRO->BIKE = this;
    // Its own material now, not at the first burst of nitro in the middle of the ride.
    if (NITRO) NITRO->own_material();
}

void bike::prepare_nitro(eng::World& w) {
    G* g = G::AME;
    if (NITRO || !g) return;
    // The flame's own material is copied with the flame, not when it first burns in a fight.
    if (eng::GameObject* fx = ready_nitro_.make(w, g->get_prefab("bike_nitro_fx")))
        if (bike_nitro_fx* N = fx->getComponent<bike_nitro_fx>()) N->own_material();
}

void bike::onEnable() {
    if (prop_speed_ID) update_props();
    player* pl = G::get(&G::PL);
    if (ishero() && pl) pl->update_pl_state_controller();
    if (pl) player::add_once(pl->bikes_list, this);
    bike_list_view::changed();
}

void bike::onDisable() {
    if (player* pl = G::get(&G::PL)) {
        player::remove(pl->bikes_list, this);
        player::remove(pl->combat_wait_list, gameObject());
        bike_list_view::changed();
    }
}

void bike::onDestroy() {
    if (pool_controller* pool = G::get(&G::POOL)) player::remove(pool->bikes, this);
    if (NITRO) gameObject()->world()->destroy(NITRO->gameObject());
}

void bike::update_props() {
    update_prop_speed();
    update_prop_handling();
    update_prop_nitro_lvl();
}

void bike::update_prop_speed() {
    player* pl = G::get(&G::PL);
    const float n = pl ? pl->normal_bike_speed : 17.0f;
    event_controller* ev = G::get(&G::EVENT);
    s_event* cur = ev ? ev->current : nullptr;
    const bool race = cur && cur->is_race();
    const float speed = prop_speed_ID ? prop_speed_ID->count : 0.0f;
    if (ishero()) {
        if (race) {
            game_state* gs = G::get(&G::GSTATE);
            const float greater = gs ? gs->get_player_perks("speed").perk_greater : 0.0f;
            prop_speed = n + (speed + greater) * 0.1f;
        } else {
            prop_speed = n + 0.1f;
        }
        if (cur && cur->arcade)
            if (arcade* a = G::get(&G::ARCADE)) prop_speed *= a->arcade_speed;
        // Race spread: faster rivals become faster still, slower ones slower.
        if (race && pl)
            for (auto& r : pl->bikes_list) {
                bike* o = r.get();
                if (!o || o == this) continue;
                const float d = o->prop_speed - prop_speed;
                if (d > 0) o->prop_speed += 0.3f * d;
                else if (d < 0) o->prop_speed += 0.15f * d;
            }
    } else {
        prop_speed = n + speed * 0.1f;
    }
    prop_speed_limit = 0;
}

void bike::update_prop_handling() {
    float x = (prop_handling_ID ? prop_handling_ID->count : 0.0f) - 1;
    if (ishero())
        if (game_state* gs = G::get(&G::GSTATE)) x += 3 * gs->get_player_perks("handling").perk_greater;
    prop_handling = 0.75f + 0.05f * x;
}

void bike::update_prop_nitro_lvl() {
    float x = prop_nitroLVL_ID ? prop_nitroLVL_ID->count : 0.0f;
    if (ishero())
        if (game_state* gs = G::get(&G::GSTATE)) x += 1.5f * gs->get_player_perks("nitro_lvl").perk_greater;
    prop_nitro_lvl = 1 - 0.07f * x;
}

void bike::set_uncontol_bike(float _timer) {
    if (NITRO && NITRO->show_phase >= 0.5f) return;
    if (uncontrol_timer <= 0) {
        uncontrol_angle = 0;
        uncontrol_force = sign(-side_ang) * 360;
    }
    if (_timer > uncontrol_timer) uncontrol_timer = _timer;
}

void bike::set_max_speed() {
    start_ride = true;
    if (OBJ) OBJ->veloc.x = 30;
}

void bike::KILL() { KILL(true); }

void bike::KILL(bool biker_affect) {
    using eng::Random;
    player* pl = G::get(&G::PL);
    biker* B = BIKER.get();
    if (ishero() && pl) {
        if (B && B->OBJ && B->OBJ->life_prop_ID && B->OBJ->life_prop_ID->count <= 0)
            if (FlurryStart* f = G::get(&G::FLURRY)) f->report_hero_dead();
        if (pl->PAC) pl->PAC->clear_back_wheel();
        if (B && B->aimpoint && B->aimpoint->group_name != "jump_aiming") {
            B->aimpoint->end_aim_timer = 1;
            B->aimpoint->start_aim_timer = 0;
            B->aimpoint->gameObject()->setActive(false);
            B->aimpoint = nullptr;
        }
    }
    if (NITRO) NITRO->gameObject()->setActive(false);
    if (bike_RB) bike_RB->setKinematic(false);
    crash_layer_timer = 0.25f;
    gameObject()->setLayer(11);
    if (!OBJ) return;
    auto scatter = [] { return Vec3{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-3.0f, 3.0f)} * 2; };
    OBJ->veloc += Vec3{0, 5, 0};
    if (bike_RB) bike_RB->setVelocity(OBJ->veloc + scatter());
    OBJ->veloc += Vec3{0, 2, 0};
    if (B && biker_affect) {
        if (bike_RB)
            bike_RB->setAngularVelocity({Random::range(-35.0f, 35.0f), Random::range(-35.0f, 35.0f), Random::range(-35.0f, 35.0f)});
        OBJ->veloc += scatter();
        B->transform()->setPosition(B->transform()->position() + Vec3{-0.2f, 0.2f, 0});
    }
    if (biker* P = BACKBIKER.get()) {
        P->transform()->setPosition(P->transform()->position() + Vec3{-0.6f, 0.2f, 0});
        if (P->OBJ) P->OBJ->veloc = (OBJ->veloc + scatter()) * 0.03f;
        P->KILL(false);
    }
}

void bike::restart() {
    side_manual_ang = 0;
    ridden_since_restart = 0;
    uncontrol_timer = uncontrol_angle = uncontrol_force = 0;
    properties::SET_COUNT(prop_nitro_ID, 0);
    if (!enabled()) setEnabled(true);
    if (biker* B = BIKER.get()) {
        G* g = G::AME;
        if (!B->enabled()) B->setEnabled(true);
        Vec3 p = g ? g->line_pos(B->transform()->position().x) : B->transform()->position();
        const float seat = seat_lane::default_seat();
        // Put back on his bike during a ride, the hero is seated where his way ahead is clear: on
        // the centre line a middle barrier or decor, and in a lane a car or an obstacle, would knock
        // him off again at once. (A ride's start keeps its seat: its road is laid around it.)
        road_builder* bld = G::get(&G::BLD);
        const bool reseat = g && ishero() && bld && bld->GAME_START;
        reseated = reseat;
        const float reach = seat_lane::reach_for(prop_speed);
        const float offset = reseat ? seat_lane::choose_clearing(p.x, seat, reach) : seat;
        if (offset != seat && eng::Log::infoWanted()) {
            char line[128];
            const int n = std::snprintf(line, sizeof line, "ride: the hero is seated in lane %+.0f at x %.1f, his way there is clear",
                                        static_cast<double>(offset), static_cast<double>(p.x));
            // Where no lane was clear for all of his first seconds, how far his way is.
            if (const float way = seat_lane::clear_ahead(p.x, offset, reach); way < reach && n > 0 && n < static_cast<int>(sizeof line))
                std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " for %.1f", static_cast<double>(way));
            eng::Log::info(line);
        }
        p += Vec3{0, 0, offset};
        transform()->setPosition(p);
        B->to_bike(true);
        if (OBJ) OBJ->veloc = {};
        start_ride = false;
        if (bike_RB) bike_RB->setKinematic(true);
        transform()->setEulerAngles({0, 0, 0});
        play_clip("ride");
        side_ang = 0;
        side_ang2 = 0;
        if (reseat) {
            // He sits up straight: the lean he fell with would keep the bike turned and the rider's
            // head, which the side lines follow, over toward what stands beside his new seat.
            bike_ang = bike_ang1 = bike_ang2 = 0;
            if (root) root->setLocalEulerAngles({0, 0, 0});
            // The seated pose is written at once, not at the frame's end, so the head is over the
            // seat when the next step casts the side lines from it.
            if (B->ANIM)
                if (eng::AnimationState* st = B->ANIM->state("siting")) {
                    st->setNormalizedTime(0.5f);
                    B->ANIM->sample();
                }
        }
        NORMAL = {0, 1, 0};
    }
    if (BACKBIKER) BACKBIKER->to_bike(true);
    if (BSC) BSC->check_spatialBlend();
}

void bike::clear_backbiker() {
    biker* P = BACKBIKER.get();
    if (!P) return;
    if (pool_controller* pool = G::get(&G::POOL)) pool->parent_back(P->transform());
    P->BACKBIKE = nullptr;
    P->gameObject()->setActive(false);
    BACKBIKER = nullptr;
}

ENG_KIND(bike)
