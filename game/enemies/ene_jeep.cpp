/*
 * Runs an enemy jeep from its entry to its death: it picks the distance to hold, times the ram and
 * the item drop, carries box and hostage, and reacts to hits. The operations such as
 * follow_mid_dist and jeep_ram_attack do not move the jeep; they write f_dist, and control_drive
 * turns that into speed on its next run. The ram and the hit spin work the same way: a timer or
 * phase is started here and control_drive plays it out. prepare_add must come before add_item and
 * add_host, because it hides the cages and sets the life that add_cage tests.
 */
#include "game/enemies/ene_jeep.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/story/game_event_reporters.h"
#include "game/tasks/task_combat.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;

namespace {
constexpr std::string_view kAttacks[] = {"jeep_ram_attack", "drop_item"};
constexpr int kRoadLayer = 8;
constexpr int kOwnUpdateLayer = 2;  // every cast without a mask leaves this layer out

// A missing object or life property reads as 0, so it counts as dead.
float life_of(const obj* o) { return o && o->life_prop_ID ? o->life_prop_ID->count : 0.0f; }

// Takes a carried object off the jeep: back under the pool's root (loose in the world without a
// pool), switched off.
void put_away(eng::GameObject* go) {
    if (!go) return;
    if (pool_controller* POOL = G::get(&G::POOL)) POOL->parent_back(go->transform());
    else go->transform()->setParent(nullptr, true);
    go->setActive(false);
}
}  // namespace

biker* ene_jeep::hero() {
    player* pl = G::get(&G::PL);
    return pl ? pl->bikerS.get() : nullptr;
}

bool ene_jeep::ground_below(Vec3 from, Vec3 to, int layerMask) {
    G* g = G::AME;
    if (!g) return false;
    // Each hit on a back face restarts the ray 0.001 below it, so that the same triangle is not
    // met again. After four such hits the answer is no ground.
    for (int tries = 0; tries < 4; ++tries) {
        if (!g->is_coll(from, to, layerMask)) return false;
        if (!g->cur_hit.backFace) return true;
        from = g->cur_hit_point + Vec3{0, -1e-3f, 0};
    }
    return false;
}

void ene_jeep::prepare_add_front(int life) { prepare_add(life, 55); }
void ene_jeep::prepare_add_back(int life) { prepare_add(life, -25); }

void ene_jeep::prepare_add(int life, float dist) {
    G* g = G::AME;
    obj* o = OBJ.get();
    // The first entry makes the properties this jeep's own; a pooled jeep keeps them afterwards.
    if (o && o->PROPS && !o->PROPS->JEEP) {
        o->PROPS->load();
        // JEEP doubles as the mark that the set is prepared: the test above skips the load on
        // later entries.
        o->PROPS->JEEP = this;
        o->life_prop_ID = o->PROPS->GET_ID("life");
    }
    biker* h = hero();
    const float hero_x = h ? h->transform()->position().x : 0.0f;
    if (TR) {
        TR->setParent(nullptr, true);
        // With the hero at x 300 and dist -25 the jeep starts on the centre line at x 275. Without
        // a hero the entry is measured from x 0.
        if (g) TR->setPosition(g->line_pos(hero_x + dist));
    }
    if (GO) GO->setActive(true);
    if (o) {
        o->change_and_set_max_life(static_cast<float>(life));
        o->set_max_life();
        o->veloc = Vec3{};
    }
    // The last death switched the collider off, so a jeep used again needs it back.
    if (COLLIDER) COLLIDER->setEnabled(true);
    if (cage_whole) cage_whole->setActive(false);
    if (cage_broken) cage_broken->setActive(false);
    hit_car = 0;
    // A spring point left from the last use could lie far away; control_top_part would clamp it to
    // 0.75 from its rest and the roof could enter tilted.
    if (TR) stabPOS = TR->position();
    mid_dist = 11;
    ram_attack = 0;
    hit_hero_culldown = 0;
    dead_timer = 0;
    f_dist = 10;
    line = 0;
    line_timer = 0;
    Yangle = 0;
    Zmove = 0;
    if (Asource) Asource->volume = 0;
    if (dist < 0)
        if (audio* au = G::get(&G::AUDIO)) au->play("jeep_start", TR.get());
}

void ene_jeep::start() {
    // The slot spreads the ground check of update: a jeep with slot 3 casts in frames 3, 13, 23
    // and so on.
    if (G::AME) queue = G::AME->get_queue();
}

void ene_jeep::update() {
    G* g = G::AME;
    if (!g || !TR || !OBJ) return;

    // Developer key: kills the jeep while it fights (not while it waits or leaves ahead), with
    // the death a shot would report.
    debug* dbg = G::get(&G::DBG);
    if (dbg && dbg->enable_hotkeys && eng::Input::getKeyDown(eng::Key::Backspace) && hold_dist > f_dist && alive()) {
        // set_hit_car reads the life count to tell a death from a mere hit, so the zero has to be
        // in place first.
        OBJ->set_life(0);
        set_hit_car();
        OBJ->report_killed();
    }

    // The last jeep of a combat fights closer to the hero.
    task_combat* C = g->COMBAT();
    // The new value reaches f_dist only with the next follow_mid_dist or drop_item.
    mid_dist = C && C->NPCS.size() == 1 ? 7.5f : 11.0f;

    // Its own casts miss it while it updates.
    if (GO) GO->setLayer(kOwnUpdateLayer);

    // Now and then: a jeep with nothing under it is put back on the road.
    if (eng::Time::frameCount() % 10 == queue) {
        const Vec3 p = TR->position();
        // The ray starts 0.5 above the jeep, so a road level with its origin is still met, and
        // reaches 50 down, so a jeep in the middle of a jump is not taken for a lost one.
        if (!ground_below(p + Vec3{0, 0.5f, 0}, p - Vec3{0, 50, 0}, G::default_cast_mask())) {
            const Vec3 c = g->line_pos(p.x);
            // The sideways place is kept up to 4 from the centre line: a jeep 7 beside it comes
            // back at 4, one 2 beside it stays at 2.
            TR->setPosition(c + Vec3{0, 0, eng::math::clamp(p.z - c.z, -4.0f, 4.0f)});
        }
    }

    // The drive goes first: it moves the jeep and writes the velocity and the dirt time that the
    // steps after it read.
    control_drive();
    control_dirt();
    control_top_part();
    control_item();
    control_host();
    control_sounds();

    // Left on its own layer, the jeep would also be missed by everyone else's casts that pass no
    // mask.
    if (GO) GO->setLayer(0);
}

// Any f_dist above 50 makes control_drive multiply its distance error by 7.5, so the jeep speeds
// off ahead. The switch-off happens only in a call that finds it more than 45 ahead, so the call
// has to be repeated until then.
void ene_jeep::remove_front() {
    f_dist = 100;
    biker* h = hero();
    if (h && TR && GO && TR->position().x > h->transform()->position().x + 45) GO->setActive(false);
}

void ene_jeep::follow_mid_dist() { f_dist = mid_dist; }
// Holding hold_dist has a side effect: control_drive keeps a living jeep's collider off for as
// long as f_dist equals it.
void ene_jeep::follow_hold_dist() { f_dist = hold_dist; }

// Advances the ram by one frame per call, since its timer grows only here. control_drive reads the
// same timer: driving stops after 0.5 s, and the turn and the slide last until 2 s. At 3 s the
// attack is counted, and the combat moves on once the jeep is in front again.
void ene_jeep::jeep_ram_attack() {
    G* g = G::AME;
    biker* h = hero();
    if (!g || !h || !TR) return;
    task_combat* C = g->COMBAT();
    const float hero_x = h->transform()->position().x;
    const int count = C ? C->attak_count : 0;

    // A counted attack bars a second ram while the jeep is still on its way back to the front.
    if (ram_attack == 0 && hit_car == 0 && count == 0) {
        const bike* B = h->BIKE.get();
        const bool rides = B && B->bike_RB && B->bike_RB->isKinematic();
        const Vec3 p = TR->position();
        // With an aim_dist of 8 the ram can start at gaps between 7 and 9.1.
        const float gap = p.x - hero_x;
        // The ram starts only with the jeep standing on the road.
        if (rides && gap > aim_dist - 1 && gap < aim_dist + 1.1f &&
            ground_below(p + Vec3{0, 2, 0}, p - Vec3{0, 0.05f, 0}, G::CreateLayerMask(false, kRoadLayer))) {
            // Zero means no ram, so the timer starts just above it.
            ram_attack = 0.01f;
            if (audio* au = G::get(&G::AUDIO)) au->play("jeep_ram_attack", p);
        }
    }
    f_dist = aim_dist;
    if (ram_attack > 0) {
        ram_attack += eng::Time::deltaTime();
        if (ram_attack > 3) {
            ram_attack = 0;
            if (C) C->attak_count += 1;
        }
    }
    if (C && C->attak_count > 0 && TR->position().x - hero_x > aim_dist - 1) {
        C->reset_attack();
        C->next_action();
    }
}

void ene_jeep::add_item(eng::GameObject* tpl) {
    if (item) put_away(item->gameObject());
    item = nullptr;
    pool_controller* POOL = G::get(&G::POOL);
    eng::GameObject* go = POOL && tpl ? POOL->get(tpl) : nullptr;
    if (!go) return;
    go->setActive(false);
    go->setActive(true);
    eng::Transform* t = go->transform();
    t->setParent(top_part.get(), false);
    // The place, scale and angles are local to top_part, so they are written after the parent is
    // set.
    t->setLocalPosition(item_offset);
    t->setLocalScale(item_scale);
    t->setLocalEulerAngles({0, 0, 0});
    item = go->getComponent<item_box>();
    if (item) item->condition = item_box::_condition::not_taken;
    add_cage();
}

// A jeep with 1 life gets no cage, since set_hit_car breaks a whole one as soon as the life is
// below 2.
void ene_jeep::add_cage() {
    if (life_of(OBJ.get()) > 1 && cage_whole) cage_whole->setActive(true);
}

void ene_jeep::add_host(eng::GameObject* tpl) {
    pool_controller* POOL = G::get(&G::POOL);
    eng::GameObject* go = POOL && tpl ? POOL->get(tpl) : nullptr;
    biker* b = go ? go->getComponent<biker>() : nullptr;
    if (!b) return;
    hostage = b;
    thrown_hostage = nullptr;
    eng::Transform* t = go->transform();
    // The broken cage marks his place even while it is hidden.
    if (cage_broken) t->setPosition(cage_broken->transform()->position());
    t->setLocalEulerAngles({0, 180, 0});
    t->setParent(top_part.get(), true);
    b->standing = true;
    if (b->RBS && b->RBS->GO) b->RBS->GO->setActive(false);
    go->setActive(true);
    add_cage();
}

void ene_jeep::control_item() {
    item_box* box = item.get();
    if (!box) return;
    const float dt = eng::Time::deltaTime();
    eng::Transform* t = box->transform();
    const Vec3 lp = t->localPosition();
    if (OBJ->veloc.y < -0.1f) {
        // Falling with the jeep, the box lifts off the roof a little.
        const bool caged = cage_whole && cage_whole->activeSelf();
        t->setLocalPosition(Vec3::lerp(lp, item_offset + Vec3{0, caged ? 0.4f : 0.5f, 0}, 2 * dt));
    } else {
        // Back on the ground the box sinks at 5 a second and stops at its rest height: from 0.45 a
        // frame of 0.02 s would take it to 0.35, and the clamp holds it at 0.414.
        t->setLocalPosition({item_offset.x, eng::math::clamp(lp.y - 5 * dt, item_offset.y, 5.0f), item_offset.z});
    }
}

void ene_jeep::control_host() {
    biker* b = hostage.get();
    if (!b) return;
    if (b->ANIM && eng::Random::range(0, 100) == 0 && !b->ANIM->isPlaying("need_help_1") &&
        !b->ANIM->isPlaying("need_help_2"))
        b->ANIM->play(eng::Random::range(0, 2) == 0 ? "need_help_1" : "need_help_2");
    // Nothing hurts him while he is caged.
    if (b->OBJ) b->OBJ->set_culldown(false, 0.1f);
    if (biker* h = hero()) {
        const Vec3 d = h->transform()->position() - b->transform()->position();
        // With the hero 10 straight behind, d is (-10, 0, 0): atan2 gives -90 degrees and the
        // heading becomes -180, the same half turn add_host gives him.
        b->transform()->setEulerAngles({0, std::atan2(d.x, d.z) * eng::RAD2DEG - 90, 0});
    }
}

void ene_jeep::drop_item() {
    follow_mid_dist();
    biker* h = hero();
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    if (!h || !TR || !item) return;
    const float gap = TR->position().x - h->transform()->position().x;
    // With f_dist at 11 the box drops only at a gap between 10 and 12.1; until then the calls just
    // bring the jeep there.
    if (!(gap > f_dist - 1 && gap < f_dist + 1.1f)) return;
    if (audio* au = G::get(&G::AUDIO)) au->play("throw", TR->position());
    item->set_falling();
    // Letting go of the box keeps control_item from moving it and OnDisablePlus from putting it
    // away while it falls.
    item = nullptr;
    if (C) C->next_action();
}

void ene_jeep::set_hit_car() {
    // The sign picks the side of the spin, and the value starts off zero because zero means no
    // spin. A hit during a spin starts the phase over.
    hit_car = eng::Random::range(0, 2) == 0 ? 0.01f : -0.01f;
    const float life = life_of(OBJ.get());
    if (life <= 0) {
        SentDeathMsg();
        if (COLLIDER) COLLIDER->setEnabled(false);
        if (biker* b = hostage.get()) {
            if (eng::Log::infoWanted())
                eng::Log::info("jeep: " + gameObject()->name + " throws its hostage " + b->gameObject()->name + " to the hero");
            b->set_hero_catching();
            // He is remembered for killed_event_waits_for, while the cleared hostage keeps
            // control_host from turning him and OnDisablePlus from taking him out of the air.
            thrown_hostage = b;
            hostage = nullptr;
        }
        if (item_box* box = item.get()) {
            box->set_falling();
            // An explosive box goes off at once and is switched off instead of landing on the
            // road.
            if (box->item_name == "explosion") {
                const Vec3 at = box->transform()->position() + Vec3{1, 0, 0};
                if (effects* ef = G::get(&G::EF)) ef->bang(at.x, at.y, at.z, 3, 0.2f, false, "item_explosion");
                box->gameObject()->setActive(false);
            }
            item = nullptr;
        }
    }
    G* g = G::AME;
    const bool whole = cage_whole && cage_whole->activeSelf();
    const Vec3 parts_at = cage_whole ? cage_whole->transform()->position() + Vec3{0, 0.5f, 0} : Vec3{};
    if (life < 2 && whole) {
        if (cage_broken) cage_broken->setActive(true);
        cage_whole->setActive(false);
        if (g) g->add_effect("jeep_cage_parts", parts_at, 6);
    }
    // This is read after the swap above: a hit from 2 lives to 1 gives one burst of parts, a hit
    // from 2 to 0 a second one for the broken cage just shown.
    const bool any_cage = (cage_whole && cage_whole->activeSelf()) || (cage_broken && cage_broken->activeSelf());
    if (life < 1 && any_cage && g) g->add_effect("jeep_cage_parts", parts_at, 6);
}

void ene_jeep::control_sounds() {
    eng::AudioSource* as = Asource.get();
    if (!as) return;
    const float dt = eng::Time::deltaTime();
    // The engine fades in over a second and dies away in half of one.
    as->volume = alive() ? std::fmin(as->volume + dt, 1.0f) : std::fmax(as->volume - 2 * dt, 0.0f);
    player* pl = G::get(&G::PL);
    const float normal = pl && pl->normal_bike_speed != 0 ? pl->normal_bike_speed : 1.0f;
    // At 30 with a normal speed of 20 the pitch is 1.5. The time scale is applied after the clamp,
    // so slow motion at 0.5 lowers it to 0.75 and can go below the 0.5 floor.
    as->pitch = eng::math::clamp(OBJ->veloc.x / normal, 0.5f, 2.0f) * eng::Time::timeScale();
}

void ene_jeep::xpos_offset() {
    if (road_builder* BLD = G::get(&G::BLD)) stabPOS.x -= BLD->xoffset_max;
}

// The cargo still aboard goes back to the pool; a thrown hostage is only forgotten, as he has left
// the jeep.
void ene_jeep::OnDisablePlus() {
    if (item) put_away(item->gameObject());
    item = nullptr;
    if (hostage) put_away(hostage->gameObject());
    hostage = nullptr;
    thrown_hostage = nullptr;
}

std::string_view ene_jeep::killed_event() const { return game_events::jeep_killed; }

// Names the thrown hostage only while he is the very rider the player has as falling and his
// catching time still runs; otherwise there is nobody to wait for.
biker* ene_jeep::killed_event_waits_for() const {
    biker* b = thrown_hostage.get();
    const player* pl = G::get(&G::PL);
    return b && pl && pl->falling_biker.get() == b && b->hero_catching > 0 ? b : nullptr;
}

std::span<const std::string_view> ene_jeep::attack_operations() const { return kAttacks; }

ENG_KIND(ene_jeep)
