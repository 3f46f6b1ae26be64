// Taking pooled objects off the road in bulk, and the started bikes of the riders.
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/pool_shake_controller.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/biker.h"
#include "game/player/player.h"

void pool_controller::clear() {
    if (SHAKE) SHAKE->setEnabled(false);
    for (auto& ring : pool)
        for (auto& copy : ring.GOS)
            if (copy) {
                parent_back(copy->transform());
                copy->setActive(false);
            }
    player* pl = G::get(&G::PL);
    bike* hero_bike = pl && pl->bikerS ? pl->bikerS->BIKE.get() : nullptr;
    std::vector<eng::Ref<eng::GameObject>> kept;
    for (auto& ref : temp_pool) {
        eng::GameObject* GO = ref.get();
        if (!GO) continue;
        biker* b = GO->getComponent<biker>();
        if (b && hero_bike && b->BACKBIKE.get() == hero_bike) {
            parent_back(GO->transform());
            GO->setActive(false);
            kept.push_back(ref);
        } else {
            GO->world()->destroy(GO);
        }
    }
    temp_pool = std::move(kept);
}

void pool_controller::clear_range(float x_from, float x_to, const std::vector<std::string>& Clist) {
    check_offset_truck();
    for (auto& ring : pool)
        for (auto& copy : ring.GOS) {
            if (!copy) continue;
            const float x = copy->transform()->position().x;
            if (x < x_from || x > x_to) continue;
            bool named = false;
            for (const auto& n : Clist) named = named || n == copy->name;
            if (!named) continue;
            parent_back(copy->transform());
            copy->setActive(false);
        }
}

void pool_controller::bikes_to_owners() {
    player* pl = G::get(&G::PL);
    if (!pl || pl->ignore_bikes_to_owners) return;
    biker* hero = pl->bikerS.get();
    for (auto& ref : bikes) {
        bike* b = ref.get();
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
    if (!hero) return nullptr;
    for (auto& ref : bikes)
        if (ref && ref->OWNER.get() == hero) return ref.get();
    return nullptr;
}
