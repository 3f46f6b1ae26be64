/*
 * Turns a theme's templates into live objects and hands out its traffic cars. load_prefab
 * instantiates the road template, keeps its proto_road_prt in RPRT, switches the copy off and then
 * fills theme_traffic from the pool and shuffles it. get_traffic walks that list with cur_traffic.
 * Without a prefab or a world, load_prefab returns before touching either.
 */
#include "game/world/theme.h"

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/world/proto_road_prt.h"
#include "game/world/theme_atmosphere.h"
#include "game/world/theme_controller.h"

const eng::MeshPtr& theme::_side_decor::mesh(size_t i) {
    static const eng::MeshPtr none;
    if (i >= meshs.size()) return none;
    // A changed entry count drops the whole cache, so a reference returned earlier must not be
    // kept across such a change.
    if (built_.size() != meshs.size()) built_.assign(meshs.size(), nullptr);
    if (!built_[i]) built_[i] = eng::sharedMeshFor(meshs[i]);
    return built_[i];
}

void theme::load_prefab() {
    G* g = G::AME;
    eng::GameObject* tpl = prefab.get();
    // The theme lives on a template (outside any world): the copy goes into the running one.
    eng::World* w = g ? g->world() : eng::World::current();
    if (!tpl || !w) return;
    theme_controller* TC = G::get(&G::THEME);
    eng::Transform* parent = TC ? TC->transform() : nullptr;
    eng::GameObject* copy = w->instantiate(tpl, parent);
    RPRT = copy->getComponentInChildren<proto_road_prt>(true);
    copy->setActive(false);
    prepare_theme_traffic();
}

void theme::prepare_theme_traffic() {
    theme_traffic.clear();
    // Without a pool the list stays empty, and get_traffic then returns false.
    pool_controller* pool = G::get(&G::POOL);
    if (pool) {
        for (auto& tpl : traffic) {
            if (!tpl) continue;
            const int i = pool->get_index(tpl->name);
            if (i < 0) continue;  // a car template without a ring adds no cars
            for (auto& car : pool->pool[static_cast<size_t>(i)].GOS) theme_traffic.push_back(car);
        }
    }
    shuffle_theme_traffic();
}

void theme::shuffle_theme_traffic() {
    if (G::AME && !theme_traffic.empty()) theme_traffic = G::AME->ShuffleGoList(theme_traffic);
}

bool theme::get_traffic() {
    if (theme_traffic.empty()) return false;
    const int before = cur_traffic;
    ++cur_traffic;
    // Wraps past the end: with 3 cars, cursor 2 steps to 3 and becomes 0.
    if (cur_traffic < 0 || cur_traffic >= static_cast<int>(theme_traffic.size())) cur_traffic = 0;
    eng::GameObject* car = theme_traffic[static_cast<size_t>(cur_traffic)].get();
    if (!car || car->activeSelf()) {
        // That car still drives (or is gone): the same slot is tried at the next call.
        cur_traffic = before;
        return false;
    }
    // Set only on success; after a false return it still names the car handed out before. The car
    // is not activated here.
    cur_traffic_go = car;
    return true;
}

theme_atmosphere* theme::ATM() {
    if (cur_atmosphere < 0 || cur_atmosphere >= static_cast<int>(atmospheres.size())) return nullptr;
    return atmospheres[static_cast<size_t>(cur_atmosphere)];
}

ENG_KIND(theme)
