/*
 * Fills an object's spawn points shortly after it is enabled: onEnable starts a routine that waits
 * one fixed step and then calls spawn, which shows a pooled copy at each usable entry.
 */
#include "game/world/onEnable_add_item.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"

void onEnable_add_item::onEnable() { startRoutine(spawn_next_step()); }

eng::Routine onEnable_add_item::spawn_next_step() {
    co_await eng::wait::fixedStep();
    spawn();
}

void onEnable_add_item::spawn() {
    pool_controller* POOL = G::get(&G::POOL);
    if (!POOL) return;
    for (const _item& e : items) {
        if (e.ITEMS.empty() || !e.TR) continue;  // an entry with nothing to choose from places nothing
        // The upper bound is left out, so three templates give index 0, 1 or 2; an empty list was
        // skipped above.
        eng::GameObject* tpl = e.ITEMS[static_cast<size_t>(eng::Random::range(0, static_cast<int>(e.ITEMS.size())))].get();
        eng::GameObject* go = tpl ? POOL->get_hiden(tpl, false) : nullptr;
        if (!go) continue;
        eng::Transform* t = go->transform();
        t->setPosition(e.TR->position());
        t->setEulerAngles({0, 0, 0});
        t->setParent(nullptr, true);
        go->setActive(true);
        t->setLocalScale({0.1f, 0.1f, 0.1f});
    }
}

ENG_KIND(onEnable_add_item)
