/*
 * Builds the rings of copies and hands them out by name, template or index. start_pool turns the
 * template groups into further rings and fills them all, so it has to run before a lookup can find
 * those rings. The plain get forms take the next copy whether or not it is in use, while the
 * get_hiden forms accept only an inactive one. The template forms fall back to temp_pool, which
 * draws on the instances made ahead in ready_temps_. No separate list of free objects is kept: the
 * active flag alone tells whether one can be reused.
 */
#include "game/core/pool_controller.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/pool_shake_controller.h"
#include "game/core/properties.h"
#include "game/core/ready_copy.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/world/obj.h"

// Meant for a single call: a second one would append the group rings again and add another set of
// copies to every ring.
void pool_controller::start_pool() {
    // Bikes started and temporary instances made mid-ride enter these without growing them.
    bikes.reserve(64);
    temp_pool.reserve(64);
    for (const _pool_multiply& group : pool_multiply)
        for (const auto& tpl : group.prefabs) {
            if (!tpl) continue;
            _pool ring;
            ring.name = tpl->name;
            ring.prefab = tpl;
            ring.count = group.count;
            // Group rings go behind those already listed, so the indices of the earlier ones do
            // not shift.
            pool.push_back(std::move(ring));
        }
    eng::World* w = world();
    std::vector<eng::Animation*> anims;
    std::vector<biker*> riders;
    std::vector<npc*> npcs;
    for (size_t i = 0; i < pool.size(); ++i) {
        _pool& ring = pool[i];
        if (ring.prefab && w)
            for (int k = 0; k < ring.count; ++k) {
                eng::GameObject* copy = w->instantiate(ring.prefab.get(), root.get());
                // The bulk clears compare the copy's own name, so it has to match the template's
                // exactly.
                copy->name = ring.prefab->name;
                ring.GOS.push_back(copy);
                // get_hiden takes an inactive copy for a free one, so the copies must start
                // switched off.
                copy->setActive(false);
                // The copy's animation states are built now rather than when it first comes onto
                // the road, and a pooled rider's (an enemy biker's, a hostage's) bike, gun and
                // ragdoll are copied now, not when he first starts in the middle of a ride.
                prepare_animation_states(copy, anims);
                // Its reset routine starts at each entry: room for it now, not at its first.
                if (obj* o = copy->getComponentInChildren<obj>(true)) o->reserveRoutines(1);
                riders.clear();
                copy->getComponentsInChildren(riders, true);
                for (biker* R : riders) R->prepare_parts();
                // A pooled jeep's or king's properties are copied now, not at his first entry.
                npcs.clear();
                copy->getComponentsInChildren(npcs, true);
                for (npc* N : npcs)
                    if (obj* o = N->OBJ.get(); o && o->PROPS) o->PROPS->prepare_copies();
            }
        if (ring.name == "road_decor") index_road_decor = static_cast<int>(i);
    }
    // A few blows in a row shake the road's decor before the first shakes have faded.
    if (SHAKE && index_road_decor >= 0) SHAKE->shake_list.reserve(3 * pool[index_road_decor].GOS.size());
}

pool_controller::_pool* pool_controller::find_ring(std::string_view name) {
    for (_pool& ring : pool)
        if (ring.name == name) return &ring;
    return nullptr;
}

eng::GameObject* pool_controller::step(_pool& ring) {
    if (ring.GOS.empty()) {
        // A ring without copies hands out nothing (the template forms fall back to a temporary
        // instance); said once per ring name.
        if (std::find(warned_empty_.begin(), warned_empty_.end(), ring.name) == warned_empty_.end()) {
            warned_empty_.push_back(ring.name);
            eng::Log::warning("pool_controller: ring \"" + ring.name + "\" has no copies");
        }
        return nullptr;
    }
    // The position advances before it is read: with three copies and cur at 0, successive calls
    // give copies 1, 2, 0.
    if (++ring.cur >= static_cast<int>(ring.GOS.size())) ring.cur = 0;
    return ring.GOS[ring.cur].get();
}

// The ring's size bounds how many copies can be out at once: with three, the fourth request takes
// back the first one handed out. The caller has to activate what it receives.
eng::GameObject* pool_controller::hand_out(_pool& ring) {
    eng::GameObject* go = step(ring);
    if (!go) return nullptr;
    go->transform()->setParent(root.get(), true);
    go->setActive(false);
    return go;
}

eng::GameObject* pool_controller::get(std::string_view name) {
    _pool* ring = find_ring(name);
    return ring ? hand_out(*ring) : nullptr;
}

eng::GameObject* pool_controller::get(eng::GameObject* GO) {
    if (!GO) return nullptr;
    if (_pool* ring = find_ring(GO->name))
        if (eng::GameObject* go = hand_out(*ring)) return go;
    // Reached for a name without a ring and also for a ring that has no copies.
    return add_temp_pool(GO);
}

eng::GameObject* pool_controller::get(int index) {
    if (index < 0 || index >= static_cast<int>(pool.size())) return nullptr;
    return hand_out(pool[index]);
}

// Neither mode takes back a copy that is in use; when none is free the result is null and the
// caller decides what to do.
eng::GameObject* pool_controller::hidden_from(_pool& ring, bool only_next) {
    auto take = [this](eng::GameObject* go) {
        go->transform()->setParent(root.get(), true);
        return go;
    };
    if (only_next) {
        const int before = ring.cur;
        eng::GameObject* go = step(ring);
        if (go && !go->activeSelf()) return take(go);
        // Stepping back makes the next call look at the same copy again: with cur at 1 and copy 2
        // in use, cur returns to 1.
        ring.cur = before;
        return nullptr;
    }
    // A full turn without success leaves cur where it began, so a busy ring keeps its order.
    for (size_t n = 0; n < ring.GOS.size(); ++n) {
        eng::GameObject* go = step(ring);
        if (go && !go->activeSelf()) return take(go);
    }
    if (ring.GOS.empty()) step(ring);  // reports the empty ring
    return nullptr;
}

eng::GameObject* pool_controller::get_hiden(std::string_view name, bool only_next) {
    _pool* ring = find_ring(name);
    return ring ? hidden_from(*ring, only_next) : nullptr;
}

eng::GameObject* pool_controller::get_hiden(eng::GameObject* GO, bool only_next) {
    if (!GO) return nullptr;
    if (eng::GameObject* go = get_hiden(GO->name, only_next)) return go;
    // Unlike get, this also makes a temporary instance when the ring exists but its copies are in
    // use; with only_next, one busy copy is enough.
    return add_temp_pool(GO);
}

eng::GameObject* pool_controller::add_temp_pool(eng::GameObject* GO) {
    if (!GO) return nullptr;
    for (const auto& t : temp_pool)
        if (t && t->name == GO->name && !t->activeSelf()) {
            // A parked instance may still hang under root, so it is detached to match new ones,
            // which are made without a parent. It is returned still inactive.
            t->transform()->setParent(nullptr, true);
            return t.get();
        }
    eng::World* w = world();
    if (!w) return nullptr;
    eng::GameObject* copy = nullptr;
    for (auto r = ready_temps_.begin(); r != ready_temps_.end(); ++r)
        if (r->from.get() == GO) {
            copy = r->take(*w, GO, nullptr);
            // Erasing invalidates r, so the loop has to end here.
            ready_temps_.erase(r);
            break;
        }
    if (!copy) copy = w->instantiate(GO, nullptr);
    // Later reuse searches compare this name; without it a parked instance would not be found
    // again.
    copy->name = GO->name;
    temp_pool.push_back(copy);
    return copy;
}

void pool_controller::prepare_temp(const eng::GameObject* tpl) {
    eng::World* w = world();
    if (!tpl || !w || find_ring(tpl->name)) return;
    for (const ready_copy& r : ready_temps_)
        if (r.from.get() == tpl) return;
    for (const auto& t : temp_pool)
        if (t && t->name == tpl->name && !t->activeSelf()) return;
    ready_copy r;
    // If the copy cannot be made nothing is queued, and add_temp_pool copies the template when it
    // is asked for.
    if (r.make(*w, tpl)) ready_temps_.push_back(std::move(r));
}

int pool_controller::get_index(std::string_view name) {
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].name == name) return static_cast<int>(i);
    // Passing -1 on to get(int) is harmless: its range check answers with null.
    return -1;
}

eng::GameObject* pool_controller::get_prefab(std::string_view name) {
    _pool* ring = find_ring(name);
    return ring ? ring->prefab.get() : nullptr;
}

// Gives the configured count rather than the number of copies held; a ring without a template can
// report 10 and hold none.
int pool_controller::get_size(std::string_view name) {
    _pool* ring = find_ring(name);
    return ring ? ring->count : 0;
}

// Adds up every ring with this name, where the other name lookups stop at the first.
int pool_controller::get_active_count(std::string_view name) {
    int n = 0;
    for (const _pool& ring : pool)
        if (ring.name == name)
            for (const auto& go : ring.GOS)
                if (go && go->activeSelf()) ++n;
    return n;
}

// The active flag is left alone, so a caller that wants the object out of sight must also
// deactivate it.
void pool_controller::parent_back(eng::Transform* TR) {
    if (TR) TR->setParent(root.get(), true);
}

ENG_KIND(pool_controller)
