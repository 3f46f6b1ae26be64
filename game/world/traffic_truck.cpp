/*
 * Drives a truck made of chained parts along the road, with coins and a loot box to collect from
 * its roof. show() places it ahead of the hero and enables it, which resets its state and loads
 * it. Each frame lateUpdate then moves the cab, lets the trailers follow, matches the speed to the
 * hero and handles contact with the bike. The sign of line decides the way: negative travels with
 * the hero, positive comes towards him. Coins and box are tracked so that only those still on the
 * truck count as missed.
 */
#include "game/world/traffic_truck.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/world/coin.h"
#include "game/world/item_box.h"
#include "game/world/loot_controller.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

namespace {
// A part's body in its own frame (its nose at -z): the side push and the ride-on-top window.
constexpr float kBodyTop = 1.9f;
constexpr float kBodyFront = -4.3f, kBodyBack = 1.0f;
// The top window is 0.2 shorter than the body at each end.
constexpr float kTopFront = -4.1f, kTopBack = 0.8f, kTopHalfWidth = 0.8f, kTopHeight = 2.75f;
constexpr float kCoinHeight = 2.25f, kCoinFirst = -3.65f;
constexpr Vec3 kRoofBox{0, 2.5f, -2.65f};
constexpr float kStandRay = 0.4f;
constexpr float kStandProtect = 0.65f;

biker* hero_rider() {
    player* PL = G::get(&G::PL);
    return PL ? PL->bikerS.get() : nullptr;
}
bike* hero_bike() {
    biker* h = hero_rider();
    return h ? h->BIKE.get() : nullptr;
}
// A kinematic body is the sign that someone is riding the bike.
bool ridden(const bike* B) { return B && B->bike_RB && B->bike_RB->isKinematic(); }
void look_along(eng::Transform* t, Vec3 dir) { t->setRotation(eng::Quat::lookRotation(dir, Vec3::up())); }
}  // namespace

bool traffic_truck::shown() const { return gameObject()->activeSelf(); }

bool traffic_truck::part_shown(size_t i) const {
    if (i >= parts.size() || !parts[i].GO || !parts[i].TR) return false;
    return i == 0 ? parts[0].GO->activeSelf() : parts[i].GO->activeSelf();
}

bool traffic_truck::is_part(const eng::Transform* t) const {
    if (!t) return false;
    for (const _parts& p : parts)
        if (p.TR.get() == t) return true;
    return false;
}

traffic_truck::traffic_truck() { coins.reserve(16); }

// Switching off first makes sure that the last line really runs onEnable. The third part and the
// position must be settled before it, because onEnable counts the shown parts and loads coins onto
// them.
void traffic_truck::show(float set_line, bool x3parts) {
    line = set_line;
    gameObject()->setActive(false);
    if (parts.size() > 2 && parts[2].GO) parts[2].GO->setActive(x3parts);
    placing(70);
    gameObject()->setActive(true);
}

void traffic_truck::placing(float offset) {
    G* g = G::AME;
    if (!g || parts.empty() || !parts[0].TR) return;
    float hx = 0;
    if (biker* h = hero_rider()) hx = h->transform()->position().x;
    else if (road_builder* BLD = G::get(&G::BLD)) hx = BLD->reference_point().x;

    const Vec3 lane{0, 0, line};
    // A truck going the hero's way starts 80 ahead, an oncoming one 70.
    const float x0 = hx + offset + (line < 0 ? 10.0f : 0.0f);
    const Vec3 p = g->line_pos(x0) + lane;
    eng::Transform* c = parts[0].TR.get();
    c->setPosition(p);
    // A part's nose is at -z, so direct points back against the travel: towards smaller x when
    // line is negative.
    direct = g->line_pos(line < 0 ? p.x - 1 : p.x + 1) + lane - p;
    look_along(c, direct);
    // Index order matters, as each trailer is placed from the part before it.
    for (size_t i = 1; i < parts.size(); ++i) place_trailer(i);
}

// Puts a trailer one part_length in x behind its predecessor, on the road line, and turns it away
// from a point near the predecessor's tail. That makes the chain bend with the road.
void traffic_truck::place_trailer(size_t i) {
    G* g = G::AME;
    eng::Transform* t = parts[i].TR.get();
    const eng::Transform* prev = parts[i - 1].TR.get();
    if (!g || !t || !prev) return;
    const float px = prev->position().x;
    t->setPosition(g->line_pos(line < 0 ? px - part_length : px + part_length) + Vec3{0, 0, line});
    look_along(t, t->position() - prev->transformPoint({0, 0, 0.4f * part_length}));
}

void traffic_truck::lay_coins(size_t part, int k_from) {
    road_builder* BLD = G::get(&G::BLD);
    if (!BLD) return;
    // The coins sit 1 apart from z = -3.65 to 0.35. Starting at 2 leaves three, from -1.65 on,
    // which keeps the front of the cab free for the box at -2.65.
    for (int k = k_from; k <= 4; ++k)
        if (eng::GameObject* c = BLD->add_coin({0, kCoinHeight, static_cast<float>(k) + kCoinFirst}, parts[part].TR.get()))
            coins.push_back(c);
}

void traffic_truck::onEnable() {
    G* g = G::AME;
    beep = false;
    // Takes off whatever an earlier run left on the roof before new coins and a new box are
    // loaded.
    clear_top_loot();
    catch_timer = 0;
    speed = 10;
    const float cx = cab()->position().x;
    if (g) direct = g->line_pos(cx) - g->line_pos(cx + 1);
    catch_length = 8;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!part_shown(i)) continue;
        // The base of 8 serves up to two parts; a shown third part lengthens the stretch in which
        // the truck keeps pace.
        if (i >= 2) catch_length += part_length;
        lay_coins(i, i == 0 && line <= 0 ? 2 : 0);
    }
    // Only a truck going the hero's way carries a box.
    if (line < 0) add_top_loot();
    if (player* PL = G::get(&G::PL)) player::add_once(PL->combat_wait_list, gameObject());
}

void traffic_truck::onDisable() {
    clear_coins();
    if (player* PL = G::get(&G::PL)) player::remove(PL->combat_wait_list, gameObject());
}

void traffic_truck::add_top_loot() {
    pool_controller* POOL = G::get(&G::POOL);
    if (!POOL) return;
    eng::GameObject* go = nullptr;
    loot_controller* LOOT = G::get(&G::LOOT);
    if (LOOT && LOOT->check_available_loot())
        if (item_box* tpl = LOOT->get_available_loot()) go = POOL->get(tpl->gameObject());
    // No box ready (or none handed out): the coin box, so that the truck always carries one.
    if (!go) go = POOL->get("airbox_coins");
    if (!go) return;
    eng::Transform* t = go->transform();
    t->setPosition(cab()->position());
    t->setParent(cab(), true);
    // One of four quarter turns, since the upper bound is exclusive.
    t->setLocalEulerAngles({0, 90.0f * static_cast<float>(eng::Random::range(0, 4)), 0});
    t->setLocalPosition(t->localPosition() + kRoofBox);
    go->setActive(true);
    loot = go->getComponent<item_box>();
    if (eng::Log::infoWanted()) eng::Log::info("loot: " + go->name + " on the truck's roof");
}

void traffic_truck::clear_top_loot() {
    clear_coins();
    item_box* box = loot.get();
    // A box that no longer hangs on the cab has gone elsewhere, so it is neither hidden nor
    // reported as not taken.
    if (box && box->transform()->parent() == cab()) {
        eng::GameObject* go = box->gameObject();
        go->setActive(false);
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(item_box::event_name("ch_not_taken_", go->name));
        if (pool_controller* POOL = G::get(&G::POOL)) POOL->parent_back(go->transform());
    }
    loot = nullptr;
}

void traffic_truck::clear_coins() {
    // Only coins still riding on this truck are missed: the coin ring may have handed one of them
    // out elsewhere since.
    bool missed = false;
    for (auto& r : coins) {
        eng::GameObject* go = r.get();
        if (!go || !go->activeSelf()) continue;
        coin* c = go->getComponent<coin>();
        if (!c || !is_part(c->parentTR.get())) continue;
        go->setActive(false);
        missed = true;
    }
    // One event is sent however many coins were left.
    if (missed)
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event("ch_coin_missed");
    coins.clear();
}

// Gives the speed to aim for and how fast to approach it; N is the cab's lead over the hero and v
// the hero's speed. Far ahead the truck waits, and it speeds up as the gap closes. At v = 20 and N
// = 5 it aims for 19.8, so the hero can climb on. Once he has stood on it, it drops to 10 and lets
// him get away.
traffic_truck::speed_rule traffic_truck::speed_target(float N, float v, bool hero_on_ground) const {
    if (line > 0) return {5, 2};
    // With a lead under 2 the truck slows to 0.7 of the hero's speed, so it falls back instead of
    // staying level with him.
    if (N < catch_length && catch_timer <= 0) return N >= 2 ? speed_rule{0.99f * v, 4} : speed_rule{0.7f * v, 2};
    if (N < 30 && N < catch_length) return {0.5f * v, 2};
    if (N < 30) return {(hero_on_ground ? 0.7f : 0.4f) * v, 2};
    if (N < 70) return {0.1f * v, 2};
    return {0, 5};
}

void traffic_truck::lateUpdate() {
    G* g = G::AME;
    if (!g || parts.empty()) return;
    const float dt = eng::Time::deltaTime();
    biker* hero = hero_rider();
    bike* B = hero_bike();
    const bool on_bike = ridden(B);
    eng::Transform* bt = B ? B->transform() : nullptr;

    // The hero standing on the truck: the parts become ground for the frame, and he is safe.
    set_layer = 13;
    if (on_bike) {
        const Vec3 from = bt->position() + Vec3{0, 0.2f, 0};
        // The ray runs from 0.2 above the bike to 0.2 below. Both layers are named because the
        // parts may still be on 8 from the last frame, and is_part rules out other ground.
        if (g->is_coll(from, from - Vec3{0, kStandRay, 0}, G::CreateLayerMask(false, 8, 13), true) &&
            is_part(g->cur_hit.transform)) {
            // Renewed in each frame of contact, so the truck still counts as boarded for about a
            // second after the hero leaves it.
            catch_timer = 1;
            set_layer = 8;
            if (hero && hero->OBJ) hero->OBJ->set_culldown(false, kStandProtect);
        }
    }
    if (catch_timer > 0) catch_timer -= dt;

    for (size_t i = 0; i < parts.size(); ++i) {
        if (!part_shown(i)) continue;
        eng::Transform* t = parts[i].TR.get();
        if (i >= 1) {
            place_trailer(i);
        } else {
            const Vec3 lane{0, 0, line};
            const Vec3 cp = t->position();
            // Aiming 4 ahead on the road, and easing towards it, keeps the cab from snapping round
            // at each bend.
            const Vec3 aim = g->line_pos(line < 0 ? cp.x + 4 : cp.x - 4) + lane;
            direct = Vec3::lerp(direct, (cp - aim).normalized(), dt * 10);
            look_along(t, direct);

            // Without a hero the lead is 0.
            const float N = cp.x - (hero ? hero->transform()->position().x : cp.x);
            // Only an oncoming truck in nearly the same lane sounds its horn, once per enabling.
            if (!beep && N > 10 && N < 20 && line > 0 && hero && std::fabs(cp.z - hero->transform()->position().z) < 3) {
                beep = true;
                if (audio* A = G::get(&G::AUDIO)) A->play("truck_beep", t);
            }
            if ((line < 0 && N < -10) || (line > 0 && N < -15) || eng::Time::timeScale() > 2) {
                // Must come before the hiding, while the box is still on the cab, so that an
                // untaken one is reported and goes back to the pool.
                clear_top_loot();
                gameObject()->setActive(false);
            } else {
                const speed_rule r = speed_target(N, B ? B->prop_speed : 0, B && B->old_land);
                // From 10 towards 19.8 at rate 4, a frame of 0.02 seconds gives 10.78.
                speed = eng::math::lerp(speed, r.target, dt * r.rate);
            }
            // The step goes against forward because the nose is at -z; the height is then taken
            // from the road at the new x.
            Vec3 p = t->position() - t->forward() * (dt * speed);
            p.y = g->line_pos(p.x).y;
            t->setPosition(p);
        }

        // The bike cannot ride into the body: it is pushed out at the nearer side.
        if (bt) {
            const Vec3 l = t->inverseTransformPoint(bt->position());
            if (l.y < kBodyTop && l.z > kBodyFront && l.z < kBodyBack && l.x > -zsize && l.x < zsize) {
                const Vec3 w = t->transformPoint({l.x > 0 ? zsize : -zsize, l.y, l.z});
                // Only y and z come from the pushed-out point. Keeping x means the bike does not
                // lose progress along the road.
                bt->setPosition({bt->position().x, w.y, w.z});
            }
        }
        parts[i].GO->setLayer(set_layer);
    }

    // Riding along on top: the bike is drawn to the middle of the truck's width.
    if (on_bike) {
        // Runs after the loop above so that it uses the positions the parts have in this frame.
        // The first part whose window holds the bike wins.
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!part_shown(i)) continue;
            eng::Transform* t = parts[i].TR.get();
            const Vec3 l = t->inverseTransformPoint(bt->position());
            if (l.z > kTopFront && l.z < kTopBack && l.x > -kTopHalfWidth && l.x < kTopHalfWidth && l.y < kTopHeight) {
                // Only the sideways offset is eased to 0; the local height and the place along the
                // truck stay as they are, so the hero can still ride forward and jump.
                bt->setPosition(Vec3::lerp(bt->position(), t->transformPoint({0, l.y, l.z}), dt * 5));
                break;
            }
        }
    }
}

ENG_KIND(traffic_truck)
