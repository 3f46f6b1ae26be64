/*
 * Turns blasts and rams into pushes, life changes, feedback and game events. A blast plays its
 * sound and particles, lists the objects to spare and calls add_hit_force, whose overloads all end
 * in hit_objects; that walks the player's object list and passes each object whose life changed to
 * the hero, scalar or vector feedback. The spared list, the walk and the texts sit in buffers
 * picked by the nesting depth, so the depth may change only around the walk. Apart from that, each
 * update may let out one puff of smoke behind a hero with little life left.
 */
#include "game/player/effects.h"

#include <algorithm>
#include <string>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/property.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/bikerRB.h"
#include "game/player/biker.h"
#include "game/player/broken_bike.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/story/arcade.h"
#include "game/tasks/task_combat.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

namespace {

constexpr float kPushForce = 5;          // the vector core pushes by this, whatever its force vector
constexpr float kLift = 1.5f;            // every push also lifts
constexpr float kOriginResetHold = 1.75f;

Vec3 aim_of(obj* o) { return o->aiming_point ? o->aiming_point->position() : o->transform()->position(); }

bool excluded(const std::vector<obj*>& list, obj* o) { return std::find(list.begin(), list.end(), o) != list.end(); }

obj* hero_obj() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    return hero ? hero->OBJ.get() : nullptr;
}

// An object without a life property never counts as dead.
bool dead(obj* o) { return o->life_prop_ID && o->life_prop_ID->count <= 0; }

// A curve that reads `v` at every time; it keeps its one key, so setting it again allocates nothing.
void set_constant(eng::AnimationCurve& c, float v) {
    if (c.keyCount() == 1) c.moveKey(0, eng::Keyframe(0, v));
    else c.setKeys({eng::Keyframe(0, v)});
}

// The world-origin reset waits while a blast's particles fly, so they do not jump with the world.
void hold_origin_reset() {
    if (road_builder* bld = G::get(&G::BLD)) bld->set_xpos_delay(kOriginResetHold);
}

}  // namespace

void effects::start() {
    VEL = heroSmokePS ? &heroSmokePS->velocityOverLifetime : nullptr;
    for (_scratch& s : scratch_) {
        s.walk.reserve(64);
        s.exclude.reserve(16);
        s.text.reserve(64);
    }
}

void effects::update() { low_life_smoke(); }

// ---- explosions ------------------------------------------------------------------------------

void effects::bang(float x, float y, float z, const std::string& condition) { bang(x, y, z, 1.6f, 0, false, condition); }

void effects::bang(float x, float y, float z, float range, float hit_Xoffset, const std::string& condition) {
    bang(x, y, z, range, hit_Xoffset, false, condition);
}

void effects::bang(float x, float y, float z, float range, float hit_Xoffset, bool exclude_enes, const std::string& condition) {
    const Vec3 at{x, y, z};
    if (audio* au = G::get(&G::AUDIO)) au->play("bang", at);
    hold_origin_reset();
    G* g = G::AME;
    if (g) {
        g->add_effect("bang", at, 20);
        g->add_effect("bang_center", at, 2);
    }
    // Only a blast ahead of the camera and near it shakes the view, more the nearer it is.
    cam* c = G::get(&G::camS);
    if (c && c->camt) {
        const Vec3 ct = c->camt->position();
        const float dist = Vec3::distance(ct, at);
        if (ct.x < x - 0.25f && dist < 10) {
            // Sets the shake outright, it does not add to it: a blast 4 away gives 0.6.
            c->cam_shake = 1 - 0.1f * dist;
            if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se("se_meteor");
        }
    }

    // The offset moves only the centre of the hit test; sound, particles and shake keep to the
    // blast's own point.
    const Vec3 centre{x + hit_Xoffset, y, z};
    // Taken before hit_objects() raises the depth, so a further blast set off by a hit clears a
    // different list and not the one this walk is reading.
    std::vector<obj*>& ex = scratch().exclude;
    ex.clear();
    if (task_combat* combat = g ? g->COMBAT() : nullptr) {
        // Enemies held in front of the hero are part of a scripted moment: blasts leave them be.
        for (const auto& rec : combat->NPCS) {
            obj* o = rec.NPC ? rec.NPC->OBJ.get() : nullptr;
            if (!o) continue;
            if (rec.hold_front || (exclude_enes && o->ene)) ex.push_back(o);
        }
    }
    const int hits = add_hit_force(centre, range, kPushForce, -1, ex, condition);
    if (eng::Log::infoWanted())
        eng::Log::info("bang \"" + condition + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
                       ") range " + std::to_string(range) + ": " + std::to_string(hits) + " hit");
}

void effects::bike_bang(float x, float y, float z) {
    const Vec3 at{x, y, z};
    if (audio* au = G::get(&G::AUDIO)) au->play("bang", at);
    hold_origin_reset();
    if (G* g = G::AME) {
        g->add_effect("bang_small", at, 10);
        g->add_effect("bang_center_small", at, 2);
    }
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* B = hero ? hero->BIKE.get() : nullptr;
    if (B && Vec3::distance(B->transform()->position(), at) < 3) B->set_uncontol_bike(1);
    if (eng::Log::infoWanted())
        eng::Log::info("bike_bang at (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")");
}

// ---- hit forces ------------------------------------------------------------------------------

int effects::add_hit_force(Vec3 pos, float range, float force, float change_life, const std::vector<obj*>& exclude,
                           const std::string& condition) {
    return hit_objects(pos, range, force, nullptr, change_life, exclude, condition);
}

int effects::add_hit_force(Vec3 pos, float range, float force, float change_life, const std::string& condition) {
    std::vector<obj*>& ex = scratch().exclude;
    ex.clear();
    return add_hit_force(pos, range, force, change_life, ex, condition);
}

// Objects whose `ene` equals the mask are spared: true reaches only those that are not enemies,
// false only the enemies.
int effects::add_hit_force(Vec3 pos, float range, float force, float change_life, bool aEne_mask, const std::string& condition) {
    std::vector<obj*>& ex = scratch().exclude;
    ex.clear();
    if (player* pl = G::get(&G::PL))
        for (const auto& r : pl->objs)
            if (r && r->ene == aEne_mask) ex.push_back(r.get());
    return add_hit_force(pos, range, force, change_life, ex, condition);
}

int effects::add_hit_force(Vec3 pos, float range, float force, float change_life, obj* a, const std::string& condition) {
    std::vector<obj*>& ex = scratch().exclude;
    ex.clear();
    if (a) ex.push_back(a);
    return add_hit_force(pos, range, force, change_life, ex, condition);
}

int effects::add_hit_force(Vec3 pos, float range, Vec3 v3_force, float change_life, bool aEne_mask, const std::string& condition) {
    std::vector<obj*>& ex = scratch().exclude;
    ex.clear();
    player* pl = G::get(&G::PL);
    if (pl)
        for (const auto& r : pl->objs)
            if (r && r->ene == aEne_mask) ex.push_back(r.get());
    // An enemy's ram spares the hero while his bike ignores crashes.
    if (aEne_mask && pl && pl->bikerS && pl->bikerS->BIKE && pl->bikerS->BIKE->ignor_crash)
        if (obj* h = pl->bikerS->OBJ.get()) ex.push_back(h);
    return add_hit_force(pos, range, v3_force, change_life, ex, condition);
}

int effects::add_hit_force(Vec3 pos, float range, Vec3 v3_force, float change_life, const std::vector<obj*>& exclude,
                           const std::string& condition) {
    // The address is that of this function's own copy, so the feedback can alter the force between
    // hits without touching the caller's vector. The push on `veloc` still uses kPushForce.
    return hit_objects(pos, range, kPushForce, &v3_force, change_life, exclude, condition);
}

int effects::hit_objects(Vec3 pos, float range, float force, Vec3* v3_force, float change_life, const std::vector<obj*>& exclude,
                         const std::string& condition) {
    player* pl = G::get(&G::PL);
    if (!pl || range <= 0) return 0;
    // Walks start at depths 0, 1 and 2 and use the buffers of levels 1 to 3; a fourth one inside
    // them is refused, as there is no further set for it.
    if (depth_ >= kMaxNesting - 1) {
        // Blasts setting off blasts this deep would be a loop of explosive boxes: stop it here.
        eng::Log::warning("add_hit_force: blasts nested too deep, \"" + condition + "\" hits nothing");
        return 0;
    }
    // Raised before scratch() is called, so the walk gets its own buffers while `exclude` may sit
    // in the caller's level. Every way out from here on has to pass the decrement below: a depth
    // left raised would in the end make later blasts hit nothing.
    ++depth_;
    _scratch& s = scratch();
    // A hit can knock an object off and so change the registry: walk it as it was at the call.
    s.walk.assign(pl->objs.begin(), pl->objs.end());
    int count = 0;
    for (const auto& r : s.walk) {
        obj* o = r.get();
        if (!o || excluded(exclude, o)) continue;
        const Vec3 d = aim_of(o) - pos;
        if (d.length() >= range) continue;

        // The push is equally strong at any distance within range and stays even when the life
        // change is refused. An object at (3, 0, 4) from the centre gets (3, 1.5, 4) from a force
        // of 5.
        o->veloc += d.normalized() * force + Vec3{0, kLift, 0};
        // Built anew for each object, because raise() writes the game events into this same
        // buffer.
        s.text.assign("hit_force: ");
        s.text += condition;
        if (!o->change_life(change_life, s.text)) continue;
        ++count;
        if (v3_force) hit_feedback_vector(o, range, *v3_force, condition);
        else hit_feedback_scalar(o, condition);
    }
    --depth_;
    return count;
}

void effects::hit_feedback_hero(obj* o, const std::string& condition) {
    if (G* g = G::AME) g->add_effect("screen_hit", o->transform()->position(), 2);
    // Replaces the distance-based shake that bang() may have set just before: a hit on the hero
    // shakes at the full 1.
    if (cam* c = G::get(&G::camS)) c->cam_shake = 1;
    raise("ch_hero_bombed_by_", condition);
}

void effects::hit_feedback_scalar(obj* o, const std::string& condition) {
    if (o == hero_obj()) return hit_feedback_hero(o, condition);
    G* g = G::AME;
    // A kill raises its own event and only a survivor leads to set_hit_culldown(); the effect and
    // the bombed event follow in both cases.
    if (o->ene) {
        if (dead(o)) raise("ch_ene_killed_by_bang", "");
        else if (player* pl = G::get(&G::PL)) pl->set_hit_culldown(0.4f, 0, 1, 0);
    }
    if (g) g->add_effect("hit", aim_of(o), 1);
    raise("ch_ene_bombed_by_", condition);
}

void effects::hit_feedback_vector(obj* o, float range, Vec3& v3_force, const std::string& condition) {
    if (o == hero_obj()) return hit_feedback_hero(o, condition);
    G* g = G::AME;
    player* pl = G::get(&G::PL);
    raise("ch_ene_bombed_by_", condition);
    if (o->ene) {
        // Called for killed enemies as well, unlike in the scalar feedback.
        if (pl) pl->set_hit_culldown(0.7f, 0.11f, 1, 0);
        if (dead(o)) {
            raise("ch_ene_killed_by_nitro", "");
            // The rammed rider and his bike fly on ahead of the hero.
            biker* b = o->gameObject()->getComponent<biker>();
            biker* hero = pl ? pl->bikerS.get() : nullptr;
            if (b && hero) {
                const Vec3 ahead = hero->transform()->position() + Vec3{range, 0, 0};
                if (bikerRB* rb = b->RBS.get()) {
                    // The rider goes up at 10.4 (10 * 1.04) and his bike at only about 0.71 (0.7 *
                    // 1.02), so the two separate although both start at the same point.
                    if (rb->RB) rb->RB->setVelocity(Vec3{v3_force.x, 10, v3_force.z} * 1.04f);
                    if (rb->TR) rb->TR->setPosition(ahead);
                }
                if (bike* B = b->BIKE.get()) {
                    // Drawn after the rider's velocity is set, so of the pair only the bike is
                    // scattered. The change stays in `v3_force` and carries over to the next enemy
                    // killed in the same call.
                    v3_force.z += eng::Random::range(-5.0f, 5.0f);
                    if (B->bike_RB) B->bike_RB->setVelocity(Vec3{v3_force.x, 0.7f, v3_force.z} * 1.02f);
                    B->transform()->setPosition(ahead);
                }
            }
        }
    }
    if (g) g->add_effect("hit", aim_of(o), 1);
}

// `ch_hero_bombed_by_` with `bomb` becomes `ch_hero_bombed_by_bomb`; an empty condition leaves the
// prefix as the whole event. `condition` must not refer to the scratch text itself, since
// assigning the prefix would overwrite it first.
void effects::raise(std::string_view prefix, const std::string& condition) {
    std::string& t = scratch().text;
    t.assign(prefix);
    t += condition;
    if (eng::Log::infoWanted()) eng::Log::info("game event " + t);
    if (arcade* a = G::get(&G::ARCADE)) a->challenge_event(t);
}

// ---- the hero's smoke ------------------------------------------------------------------------

void effects::low_life_smoke() {
    if (eng::Time::timeScale() <= 0 || !heroSmokePS) return;
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* B = hero ? hero->BIKE.get() : nullptr;
    if (!B || !hero->OBJ || !hero->OBJ->life_prop_ID || hero->OBJ->life_prop_ID->count > 0.5f) return;
    // Only a draw of 0 lets a puff out, so the smoke comes in irregular single particles and its
    // rate follows the frame rate.
    if (eng::Random::range(0, 6) != 0) return;
    eng::Transform* at = heroSmokeTR ? heroSmokeTR.get() : heroSmokePS->transform();
    eng::Transform* root = B->root ? B->root.get() : B->transform();
    // The offset is in the root's own axes, so the spot turns and tilts with the bike.
    at->setPosition(root->transformPoint({-0.55f, 0.3f, 0}));
    heroSmokePS->emit(1);
    if (VEL) {
        const Vec3 v = B->OBJ ? B->OBJ->veloc : Vec3{};
        // A tenth of the bike's velocity, reversed: 2 in y and -5 in z give -0.2 and 0.5. The x
        // curve is left as it is.
        set_constant(VEL->velocity.y, -0.1f * v.y);
        set_constant(VEL->velocity.z, -0.1f * v.z);
    }
}

ENG_KIND(effects)
