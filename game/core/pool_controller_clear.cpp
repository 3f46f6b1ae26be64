// Taking pooled objects off the road in bulk, and the started bikes of the riders.
#include <algorithm>

#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/pool_shake_controller.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/phys_garbage.h"
#include "game/world/road_builder.h"
#include "game/world/traffic_truck.h"

void pool_controller::clear() {
    if (SHAKE) {
        // Entries left here would go on turning their copies once the next impact enables the
        // component again.
        SHAKE->shake_list.clear();
        SHAKE->setEnabled(false);
    }
    for (auto& ring : pool)
        for (auto& copy : ring.GOS)
            if (copy) hide(copy.get());
    player* pl = G::get(&G::PL);
    bike* hero_bike = pl && pl->bikerS ? pl->bikerS->BIKE.get() : nullptr;
    // The list is filtered in place: it keeps its room for the next ride's temporary instances.
    size_t kept = 0;
    for (size_t i = 0; i < temp_pool.size(); ++i) {
        // The handle is copied because the same list is being rewritten. kept never passes i, so
        // no unread entry is overwritten: if only entry 3 of five survives, it moves to slot 0 and
        // the list ends with length 1.
        const eng::Ref<eng::GameObject> ref = temp_pool[i];
        eng::GameObject* GO = ref.get();
        if (!GO) continue;
        biker* b = GO->getComponent<biker>();
        // A rider whose BACKBIKE is the hero's bike is parked under root instead of destroyed;
        // without a hero bike no instance is spared.
        if (b && hero_bike && b->BACKBIKE.get() == hero_bike) {
            parent_back(GO->transform());
            GO->setActive(false);
            temp_pool[kept++] = ref;
        } else {
            GO->world()->destroy(GO);
        }
    }
    temp_pool.resize(kept);
}

namespace {
bool named_in(const std::string& name, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// Expects a live copy; the callers check for null first.
void pool_controller::hide(eng::GameObject* copy) {
    parent_back(copy->transform());
    copy->setActive(false);
}

// The truck check runs even when no copy qualifies. With x_from greater than x_to no copy is
// hidden.
template <class Pred> void pool_controller::hide_in_range(float x_from, float x_to, Pred&& qualifies) {
    check_offset_truck();
    for (auto& ring : pool)
        for (auto& ref : ring.GOS) {
            eng::GameObject* copy = ref.get();
            if (!copy) continue;
            const float x = copy->transform()->position().x;
            if (x >= x_from && x <= x_to && qualifies(copy->name)) hide(copy);
        }
}

void pool_controller::clear_range(float x_from, float x_to) {
    hide_in_range(x_from, x_to, [](const std::string&) { return true; });
}

void pool_controller::clear_range(float x_from, float x_to, const std::vector<std::string>& Clist) {
    hide_in_range(x_from, x_to, [&](const std::string& n) { return named_in(n, Clist); });
}

void pool_controller::clear_range_exclude(float x_from, float x_to, const std::vector<std::string>& exclist) {
    // The two list forms treat an empty list in opposite ways: an empty exclist hides every copy
    // in the range, an empty Clist none.
    hide_in_range(x_from, x_to, [&](const std::string& n) { return !named_in(n, exclist); });
}

void pool_controller::clear_side(float side, const std::vector<std::string>& Clist) {
    G* g = G::AME;
    if (!g) return;
    for (auto& ring : pool)
        for (auto& ref : ring.GOS) {
            eng::GameObject* copy = ref.get();
            if (!copy || !named_in(copy->name, Clist)) continue;
            const eng::Vec3 p = copy->transform()->position();
            // Measured against the centre line at the copy's own x, since the line's z depends on
            // x. With the line at z 5, a copy at z 3 has gap 2 and counts as side 1; one at z 8
            // has gap -3 and counts as side -1.
            const float gap = g->line_pos(p.x).z - p.z;
            // side is compared exactly, so a value other than 1 or -1 matches no copy.
            if ((gap >= 0 ? 1.0f : -1.0f) == side) hide(copy);
        }
}

void pool_controller::check_offset_truck() {
    road_builder* B = G::get(&G::BLD);
    traffic_truck* truck = B ? B->truck.get() : nullptr;
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    // parts[0] is read next, so an empty list has to be ruled out here.
    if (!truck || truck->parts.empty() || !hero) return;
    eng::GameObject* cab = truck->parts[0].GO.get();
    if (!cab || !cab->activeSelf()) return;
    const float T = cab->transform()->position().x;
    const float H = hero->transform()->position().x;
    // With the cab at x 100 and a negative line, a hero up to 60 changes nothing, one past 60 and
    // up to 92 has the truck placed again, and one past 92 has it hidden. On the other lines there
    // is no second placing: the truck stays until the hero passes 70, then it is hidden.
    if (truck->line < 0) {
        if (H <= T - 40) return;
        if (H <= T - 8) {
            truck->placing(30);
            return;
        }
    } else if (H <= T - 30) {
        return;
    }
    truck->clear_top_loot();
    cab->setActive(false);
}

void pool_controller::shake_garbage(eng::Vec3 POS, float RANGE) {
    player* pl = G::get(&G::PL);
    if (!pl) return;
    // Index and size are read afresh each round, so the loop holds no iterator that a change of
    // the list during a hit could invalidate.
    for (size_t i = 0; i < pl->phys_garbages.size(); ++i)
        if (phys_garbage* g = pl->phys_garbages[i].get()) g->hit_in_range(POS, RANGE, false, false);
}

void pool_controller::bikes_to_owners() {
    player* pl = G::get(&G::PL);
    if (!pl || pl->ignore_bikes_to_owners) return;
    biker* hero = pl->bikerS.get();
    for (auto& ref : bikes) {
        bike* b = ref.get();
        // Without a hero rider no started bike is exempt, and each one goes through the owner test
        // below.
        if (!b || (hero && b->OWNER.get() == hero)) continue;
        if (biker* owner = b->OWNER.get()) {
            owner->assign_bike(b);
            if (b->BSC) b->BSC->check_spatialBlend();
        } else {
            b->gameObject()->setActive(false);
        }
    }
}

bike* pool_controller::get_hero_bike() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    // Without this return a bike with no owner would compare equal to the missing hero and be
    // given back as his.
    if (!hero) return nullptr;
    for (auto& ref : bikes)
        if (ref && ref->OWNER.get() == hero) return ref.get();
    return nullptr;
}
