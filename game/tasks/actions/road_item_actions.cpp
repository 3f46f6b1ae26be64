#include "game/tasks/actions/road_item_actions.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/content/Registration.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Random.h"
#include "game/tasks/actions/enemy_entry_actions.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/tasks/road_tally.h"
#include "game/world/highway_speed_switcher.h"
#include "game/world/item_box.h"
#include "game/world/road_builder.h"
#include "game/world/traffic_truck.h"

using eng::Vec3;

namespace {

task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

biker* hero() {
    player* PL = G::get(&G::PL);
    return PL ? PL->bikerS.get() : nullptr;
}

float hero_x() {
    const biker* H = hero();
    return H ? H->transform()->position().x : 0;
}

// The boxes land this far ahead of the hero; the level test spans 36 to 46 ahead.
constexpr float kBoxAhead = 45;
constexpr float kLevelFrom = 36, kLevelTo = 46;

// A lane of the road: -3, -1, 1 or 3 across the centre line.
float random_lane() { return static_cast<float>(2 * eng::Random::range(0, 4) - 3); }
float random_yaw() { return static_cast<float>(eng::Random::range(0, 360)); }

// Puts a box taken from its pool on the road: free of any parent, switched on, shrunk to a
// tenth (it grows back by itself) and waited for by the combat.
void lay_box(eng::GameObject* go, Vec3 at, float yaw) {
    eng::Transform* t = go->transform();
    t->setPosition(at);
    t->setRotation(eng::Quat::euler(0, yaw, 0));
    t->setParent(nullptr, true);
    go->setActive(true);
    t->setLocalScale({0.1f, 0.1f, 0.1f});
    if (player* PL = G::get(&G::PL)) player::add_once(PL->combat_wait_list, go);
}

bool is_perk_box(const eng::GameObject* go) {
    const item_box* box = go->getComponent<item_box>();
    return box && box->is_perk;
}

}  // namespace

bool road_items_ready(const task_combat& C, float hero_x) {
    if (!combatants_in_place(C, hero_x)) return false;
    G* g = G::AME;
    return g && std::abs(g->line_normal(hero_x + kLevelFrom, hero_x + kLevelTo)) < 0.1f;
}

// ---- CA_add_item -------------------------------------------------------------------------------

bool CA_add_item::road_mode(const std::string& STR1) {
    if (STR1.empty()) return true;
    if (STR1 == "if_gun_need") {
        player* PL = G::get(&G::PL);
        return PL && PL->get_gun_lvl() < 15;
    }
    if (STR1 == "if_no_bomb") {
        const biker* H = hero();
        const property* bombs = H && H->PROPS ? H->PROPS->GET_ID("bombs") : nullptr;
        return !bombs || bombs->count < 1;
    }
    return false;
}

void CA_add_item::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (road_mode(ACT.STR1)) return;  // laid from the per-frame step once the road is ready
    if (task_combat::_npc* rec = C->find_npc(ACT.STR1, true)) rec->NPC->add_item(ACT.GO1.get());
    C->next_action();
}

// The box is handed out by the pool; one without a ring of its own is copied ahead.
void CA_add_item::prepare(const ACT_t& ACT) const {
    if (pool_controller* POOL = G::get(&G::POOL)) POOL->prepare_temp(ACT.GO1.get());
}

void CA_add_item::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step();
    if (!road_items_ready(*C, hero_x())) return;
    // The hero may have upgraded his gun or picked up a bomb while the action waited.
    if (road_mode(ACT.STR1)) add_on_land(ACT);
    C->next_action();
}

void CA_add_item::add_on_land(ACT_t& ACT) {
    G* g = G::AME;
    pool_controller* POOL = G::get(&G::POOL);
    if (!g || !POOL || !ACT.GO1) return;
    eng::GameObject* go = POOL->get_hiden(ACT.GO1.get(), false);
    if (!go) return;
    const Vec3 P = g->line_pos(hero_x() + kBoxAhead);
    lay_box(go, P + Vec3{0, 0.5f, random_lane()}, random_yaw());
    road_tally::count_at(road_tally::box, P.x);
}

// ---- CA_add_item_line --------------------------------------------------------------------------

template <class T> static std::vector<T> shuffled(std::vector<T>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    while (!list.empty()) {
        const int i = eng::Random::range(0, static_cast<int>(list.size()));
        out.push_back(list[static_cast<size_t>(i)]);
        list.erase(list.begin() + i);
    }
    return out;
}

// shuffled() over a fixed array of its first n entries, into `out`: the same draws, no heap list.
template <class T, size_t N> static size_t shuffled_into(std::array<T, N>& list, size_t n, std::array<T, N>& out) {
    size_t m = 0;
    while (n > 0) {
        const size_t i = static_cast<size_t>(eng::Random::range(0, static_cast<int>(n)));
        out[m++] = list[i];
        for (size_t k = i; k + 1 < n; ++k) list[k] = list[k + 1];
        --n;
    }
    return m;
}

std::vector<eng::GameObject*> CA_add_item_line::ShuffleGoList(std::vector<eng::GameObject*>& list) {
    return shuffled(list);
}

std::vector<Vec3> CA_add_item_line::shuffleV3List(std::vector<Vec3>& list) { return shuffled(list); }

void CA_add_item_line::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step();
    if (!road_items_ready(*C, hero_x())) return;
    add_line(ACT);
    if (ACT.BOOL1)
        if (player* PL = G::get(&G::PL)) PL->combat_wait_list.clear();
    C->next_action();
}

void CA_add_item_line::add_line(ACT_t& ACT) {
    G* g = G::AME;
    pool_controller* POOL = G::get(&G::POOL);
    if (!g || !POOL) return;
    // At most four boxes on four lanes, shuffled in fixed arrays: a box line allocates nothing.
    std::array<eng::GameObject*, 4> set{};
    size_t n = 0;
    for (const auto* slot : {&ACT.GO1, &ACT.GO2, &ACT.GO3, &ACT.GO4})
        if (*slot) set[n++] = slot->get();
    if (n == 0) return;
    std::array<Vec3, 4> lanes{Vec3{0, 0.5f, -3}, Vec3{0, 0.5f, -1}, Vec3{0, 0.5f, 1}, Vec3{0, 0.5f, 3}};
    std::array<eng::GameObject*, 4> templates{};
    std::array<Vec3, 4> offsets{};
    const size_t count = shuffled_into(set, n, templates);
    shuffled_into(lanes, lanes.size(), offsets);
    const Vec3 P = g->line_pos(hero_x() + kBoxAhead);
    for (size_t k = 0; k < count; ++k) {
        eng::GameObject* go = POOL->get_hiden(templates[k], false);
        if (!go) continue;
        lay_box(go, P + offsets[k], is_perk_box(go) ? 0.0f : random_yaw());
    }
    road_tally::count_at(road_tally::box_line, P.x);
}

// ---- CA_add_prefab -----------------------------------------------------------------------------

namespace {
// The road debris a prefab clears ahead of itself, listed once when the program starts.
const std::vector<std::string> prefab_clears{"rb_sign", "rb_stop", "rb_dirt_tramplin", "rb_cone"};
}  // namespace

void CA_add_prefab::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    G* g = G::AME;
    pool_controller* POOL = G::get(&G::POOL);
    if (g && POOL && ACT.GO1) {
        const Vec3 P = g->line_pos(hero_x() + ACT.V1.x);
        if (ACT.FLT1 > 0) {
            POOL->clear_range(P.x - ACT.FLT1, P.x + 5, prefab_clears);
        }
        if (eng::GameObject* go = POOL->get(ACT.GO1.get())) {
            go->transform()->setPosition(P + Vec3{0, ACT.V1.y, ACT.V1.z});
            go->setActive(true);
            road_tally::count_at(road_tally::prefab, P.x);
        }
    }
    C->next_action();
}

// ---- CA_add_truck ------------------------------------------------------------------------------

void CA_add_truck::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    road_builder* BLD = G::get(&G::BLD);
    if (traffic_truck* truck = BLD ? BLD->truck.get() : nullptr) {
        // A truck the hero has caught up with leaves first, its roof box reported as not taken;
        // one still ahead is hidden and shown again by show itself, coins and roof box anew.
        if (pool_controller* POOL = G::get(&G::POOL)) POOL->check_offset_truck();
        truck->show(ACT.BOOL1 ? 1.0f : -1.0f, ACT.BOOL2);
        road_tally::count_at(road_tally::truck, truck->transform()->position().x);
    }
    C->next_action();
}

// ---- CA_add_highway_sign -----------------------------------------------------------------------

void CA_add_highway_sign::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    G* g = G::AME;
    road_builder* BLD = G::get(&G::BLD);
    if (highway_speed_switcher* sign = g && BLD ? BLD->HIGHWAY.get() : nullptr) {
        const Vec3 P = g->line_pos(hero_x() + 75);
        sign->transform()->setPosition(P);
        sign->prepare(ACT.STR1);
        road_tally::count_at(road_tally::speed_sign, P.x);
    }
    C->next_action();
}

// ---- CA_front_timer_obstacles ------------------------------------------------------------------

void CA_front_timer_obstacles::action_start(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->timer = -1;
}

void CA_front_timer_obstacles::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (C->timer != static_cast<float>(C->on_road_counter)) {
        G* g = G::AME;
        pool_controller* POOL = G::get(&G::POOL);
        road_builder* BLD = G::get(&G::BLD);
        if (ACT.STR1 == "king_fight" && g && POOL && BLD) {
            eng::GameObject* go = POOL->get_hiden("rb_stop", true);
            if (!go) go = POOL->get_hiden("rb_sign", true);
            if (go) {
                const float L = random_lane();
                const player* PL = G::get(&G::PL);
                const float x = BLD->build_road_from - (PL && PL->reverse_ride_mode ? 30.0f : 19.0f);
                go->transform()->setRotation(eng::Quat::euler(0, L < 1 ? 180.0f : 0.0f, 0));
                go->transform()->setPosition(g->line_pos(x) + Vec3{0, 0, L});
                go->setActive(true);
                road_tally::count_at(road_tally::timed_obstacle, x);
            }
        }
        C->timer = static_cast<float>(C->on_road_counter);
    }
    C->follow_step(false);
    if (C->on_road_counter >= ACT.INT1) C->next_action();
}

ENG_KIND(CA_add_item)
ENG_KIND(CA_add_item_line)
ENG_KIND(CA_add_prefab)
ENG_KIND(CA_add_truck)
ENG_KIND(CA_add_highway_sign)
ENG_KIND(CA_front_timer_obstacles)
