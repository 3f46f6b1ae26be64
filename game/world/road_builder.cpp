#include "game/world/road_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui_controller.h"
#include "game/player/seat_lane.h"
#include "game/world/coin.h"
#include "game/world/crossway.h"
#include "game/world/fair_start.h"
#include "game/world/highway_speed_switcher.h"
#include "game/world/loot_controller.h"
#include "game/world/road.h"
#include "game/world/road_prt.h"
#include "game/world/theme_controller.h"
#include "game/world/tonnel_spot_controller.h"
#include "game/world/tonnel_top_holder.h"
#include "game/world/traffic_truck.h"
#include "game/world/water.h"
#include "game/world/xpos_reset.h"

using eng::Random;
using eng::Vec3;

namespace {

// A lane across the road: -3, -1, 1 or 3.
float random_lane() {
    const int a = Random::range(0, 2);
    const int b = Random::range(0, 2);
    return static_cast<float>((2 * a + 1) * (2 * b - 1));
}

void hide(eng::GameObject* go) {
    if (go) go->setActive(false);
}

template <class T> void hide(const eng::Ref<T>& c) {
    if (c) c->gameObject()->setActive(false);
}

// The hero's bike holds nitro (its nitro property count is above 0).
bool hero_has_nitro() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* b = hero ? hero->BIKE.get() : nullptr;
    return b && b->prop_nitro_ID && b->prop_nitro_ID->count > 0;
}

}  // namespace

eng::Vec3 road_builder::reference_point() const {
    player* pl = G::get(&G::PL);
    if (pl && pl->bikerS) return pl->bikerS->transform()->position();
    if (eng::Camera* c = G::get(&G::cam)) return c->transform()->position();
    if (eng::Transform* rig = G::get(&G::camT)) return rig->position();
    if (eng::Camera* c = eng::Camera::main()) return c->transform()->position();
    return {-1e9f, 0, 0};  // nothing to build for
}

void road_builder::ManualAwake() {
    pool_controller* pool = G::get(&G::POOL);

    // The coin ring, the coin snake's lane, the tunnel top and the side-decor ring.
    coins.clear();
    coins_id = pool ? pool->get_index("coin") : -1;
    if (coins_id >= 0)
        for (auto& go : pool->pool[static_cast<size_t>(coins_id)].GOS)
            if (go)
                if (coin* c = go->getComponent<coin>()) coins.emplace_back(c);
    coins_line = coins_linego = random_lane();
    if (eng::GameObject* top = tonnel_top_holderGO.get())
        if (tonnel_top_holder* holder = top->getComponent<tonnel_top_holder>()) holder->prepare();
    hide(tonnel_top_holderGO.get());
    decorTR.clear();
    decorMF.clear();
    decor_pool_id = pool ? pool->get_index("road_decor") : -1;
    if (decor_pool_id >= 0)
        for (auto& go : pool->pool[static_cast<size_t>(decor_pool_id)].GOS) {
            if (!go) continue;
            // The mesh may sit on a child that turns the model upright under the decor's turn.
            eng::MeshFilter* mf = go->getComponentInChildren<eng::MeshFilter>(true);
            if (!mf) continue;
            decorTR.emplace_back(go->transform());
            decorMF.emplace_back(mf);
        }
    if (!middec_GO && pool)
        if (eng::GameObject* go = pool->get("mid_dec")) {
            middec_GO = go;
            middec_MF = go->getComponentInChildren<eng::MeshFilter>(true);
            middec_MC = go->getComponentInChildren<eng::MeshCollider>(true);
        }

    // Cast masks.
    collide_side_mask = G::CreateLayerMask(false, 0, 13);
    collide_world_mask = G::CreateLayerMask(false, 0, 8);

    // The recycled road parts.
    road_prts.clear();
    if (road_prt_prefab && world())
        for (int i = 0; i < road_count; ++i) {
            eng::GameObject* go = world()->instantiate(road_prt_prefab.get());
            if (road_prt* p = go->getComponent<road_prt>()) road_prts.emplace_back(p);
        }

    // The single road pieces and the truck sit at the top of the scene, where the world-origin reset moves them.
    for (eng::GameObject* piece : {tonnel_top_holderGO.get(), CROSSWAY ? CROSSWAY->gameObject() : nullptr,
                                   HIGHWAY ? HIGHWAY->gameObject() : nullptr, truck ? truck->gameObject() : nullptr})
        if (piece) piece->transform()->setParent(nullptr, true);

    if (HIGHWAY) HIGHWAY->keep_meshes();

    // The crossway, a straight start, the themes and a first part.
    hide(CROSSWAY);
    road_vec = {1, 0, 0};
    road_vec_f = {};
    manual_awake_done_ = true;
    if (theme_controller* TC = G::get(&G::THEME)) TC->load_all();
    check_road();
}

void road_builder::ManualStart() {
    shadow_distance = 30;
    shadow_bias = 0.05f;
    // The markers moved back with the world (coins, cars, debris, riders) and the walk's copies
    // of their lists: room for a busy road, so that a marker entering mid-ride grows nothing.
    xpos_reset_transforms.reserve(kXposRoom);
    reset_scratch_.reserve(kXposRoom);
    xpos_reset_prts.reserve(kXposPrtsRoom);
    prts_scratch_.reserve(kXposPrtsRoom);
}

void road_builder::update() {
    if (!manual_awake_done_ || !G::AME) return;
    check_xpos_reset();
    check_road();
    debug* DBG = G::get(&G::DBG);
    theme_controller* TC = G::get(&G::THEME);
    if (DBG && DBG->realtime_update_theme && eng::Time::frameCount() % 5 == 0 && TC) {
        road* r = TC->cur_road;
        TC->cur_road = nullptr;
        TC->change_road(r);
        TC->set_PS();
    }
}

void road_builder::check_road() {
    if (!G::AME) return;
    theme_controller* TC = G::get(&G::THEME);
    task_controller* TASK = G::get(&G::TASK);
    event_controller* EVENT = G::get(&G::EVENT);
    player* PL = G::get(&G::PL);
    pool_controller* POOL = G::get(&G::POOL);
    debug* DBG = G::get(&G::DBG);

    // Build only while the ride is close enough to the road's end.
    const float x = reference_point().x;
    const bool reverse = PL && PL->reverse_ride_mode;
    if (!(x > road_pos.x - (reverse ? 55.0f : 75.0f)) || build_road_holder) return;

    // Countdown.
    if (on_road > -10000) on_road -= 1;

    // A road with a special place ends at it.
    road* cur = TC ? TC->cur_road : nullptr;
    eng::GameObject* place = cur ? cur->place.get() : nullptr;
    if (place && on_road == on_road_check_road_place && POOL) {
        if (eng::GameObject* p = POOL->get(place)) {
            p->transform()->setPosition(road_pos);
            p->setActive(true);
        }
    }
    if (place && on_road <= on_road_check_road_place) return;

    // Task road counters.
    if (TASK && GAME_START) {
        for (task* t : {TASK->active_task.get(), TASK->holded_task.get()})
            if (t && t->on_road_counter <= 9999) t->on_road_counter += 1;
    }

    // The task point; tried again at the next part while the hero burns nitro.
    if (!force_hold_tasks && on_road == on_road_check_task && !(TASK && TASK->active_task)) {
        if (hero_has_nitro()) on_road = on_road_check_task + 1;
        else if (EVENT) EVENT->check_roadtrip_part_task();
    }

    // A held road keeps growing; otherwise the section ends.
    if (on_road <= 0) {
        bool hold = force_hold_road || (DBG && DBG->force_hold_road);
        if (!hold)
            for (auto& o : on_road_hold) hold = hold || static_cast<bool>(o);
        if (!hold && EVENT) hold = EVENT->wait_4_fin_screen();
        if (hold) on_road = 1;
        else section_end();
    }

    // One part.
    if (!road_prts.empty()) {
        build_road_from = road_pos.x;
        cur_road_prt += 1;
        if (cur_road_prt >= static_cast<int>(road_prts.size()) || cur_road_prt < 0) cur_road_prt = 0;
        if (road_prt* p = road_prts[static_cast<size_t>(cur_road_prt)].get()) p->build_road();
        build_road_to = road_pos.x;
    }

    // Decor, then the tasks' content on the new part.
    build_decor();
    if (TASK) TASK->check_buildroadEV();
}

void road_builder::check_road(int count) {
    event_controller* EVENT = G::get(&G::EVENT);
    for (int i = 0; i < count; ++i) {
        check_road();
        s_event* ev = EVENT ? EVENT->current : nullptr;
        if (ev && ev->is_race()) on_road = on_road_check_task - 1;
        else if (ev && !ev->is_place() && i < count - 8) on_road = on_road_check_task + 1;
        if (task_controller* TASK = G::get(&G::TASK)) TASK->update_tasks();
    }
}

void road_builder::section_end() {
    theme_controller* TC = G::get(&G::THEME);
    event_controller* EVENT = G::get(&G::EVENT);

    // The tunnel part: levelled, turning, under the tunnel top, in the tunnel road's theme.
    eng::GameObject* top = tonnel_top_holderGO.get();
    if (on_crossway == on_crossway_max && !(top && top->activeSelf())) {
        if (loot_controller* LOOT = G::get(&G::LOOT)) LOOT->culldown_step();
        road_vec.y = 0;
        road_vec_f.y = 0;
        road_bmode = 2;
        road_bmod_timer = 15;
        if (top) {
            top->transform()->setPosition(road_pos);
            top->setActive(true);
        }
        if (TC && EVENT)
            if (road* tunnel = EVENT->get_tunnel()) TC->change_road(tunnel);
    }

    // Half of the time a crossway lies between the tunnel top and the tunnel part. The one
    // piece is spliced only once it is hidden again: a shown one still has its points on the
    // centre line.
    if (on_crossway == on_crossway_max && Random::range(0, 2) == 0 && CROSSWAY && !CROSSWAY->gameObject()->activeSelf())
        CROSSWAY->build_crossway();

    // The next road-trip part opens the next section.
    on_crossway -= 1;
    if (on_crossway <= 0) {
        if (EVENT) EVENT->next_roadtrip_part();
        if (on_crossway <= 0) {
            if (tonnel_spot) tonnel_spot->set_pos();
            perk_airbox_taken = false;
            if (game_state* GS = G::get(&G::GSTATE)) GS->arcade_addLVLprogress();
            on_road = on_road_max;
            on_crossway = on_crossway_max;
        }
    }

    // The opening of the new section.
    if (on_crossway == on_crossway_max) {
        if (Random::range(0, 4) == 0) lay_coin_snake();
        else lay_separator_rows();
        coins_line = coins_linego = random_lane();
        const long shown = std::count_if(coins.begin(), coins.end(), [](const eng::Ref<coin>& c) {
            return c && c->gameObject()->activeSelf();
        });
        char text[128];
        std::snprintf(text, sizeof text, "road: a section opens at x %.1f, %ld coins on the road%s",
                      static_cast<double>(road_pos.x), shown, truck && truck->shown() ? ", the truck out" : "");
        eng::Log::info(text);
    }
}

bool road_builder::crossway_shown() const { return CROSSWAY && CROSSWAY->gameObject()->activeSelf(); }

eng::GameObject* road_builder::lay_separator(float x, float lane) {
    pool_controller* POOL = G::get(&G::POOL);
    eng::GameObject* sep = POOL ? POOL->get_hiden("tunnel_separator", true) : nullptr;
    if (!sep) return nullptr;
    sep->transform()->setPosition(G::AME->line_pos(x) + Vec3{0, 0, lane});
    sep->setActive(true);
    return sep;
}

void road_builder::lay_separator_rows() {
    G* g = G::AME;
    const float x = road_pos.x;
    const float crossing_rows[] = {-16, -8, 0};
    const float plain_rows[] = {-8, 0};
    const bool crossing = crossway_shown();
    const float* rows = crossing ? crossing_rows : plain_rows;
    const int n = crossing ? 3 : 2;
    bool reward = false;
    bool have_prev = false;
    float prev_lane = 0;
    for (int i = 0; i < n; ++i) {
        const float off = rows[i];
        const bool last = i == n - 1;
        const bool roll = Random::range(0, 5) != 0;
        if (!roll && !(last && !reward)) continue;
        // A lane that differs from the previous separator's.
        float lane = random_lane();
        if (have_prev && lane == prev_lane) {
            lane += 2.0f * static_cast<float>(Random::range(1, 4));
            if (lane > 3) lane -= 8;
        }
        if (!lay_separator(x + off, lane)) continue;
        prev_lane = lane;
        have_prev = true;
        if (reward) continue;
        // At most one reward beside a separator: an item box or a coin trio on its lane.
        if (!last && Random::range(0, 4) == 0) {
            loot_controller* LOOT = G::get(&G::LOOT);
            if (LOOT && LOOT->check_available_loot()) {
                add_loot(g->line_pos(x + off + 4) + Vec3{0, 0, lane});
                reward = true;
                continue;
            }
        }
        if (last || Random::range(0, 4) == 0) {
            const float dir = last ? -1.0f : 1.0f;
            for (int k = 3; k <= 5; ++k) add_coin(g->line_pos(x + off + dir * static_cast<float>(k)) + Vec3{0, 0, lane});
            reward = true;
        }
    }
}

void road_builder::lay_coin_snake() {
    G* g = G::AME;
    const float x = road_pos.x;
    const bool crossing = crossway_shown();
    int rolls = 0;
    bool taken = false;
    for (int i = -19; i <= 0; ++i) {
        coins_linego = coins_linego + (coins_line - coins_linego) * 0.25f;
        if (i <= -6 && std::fabs(coins_linego - coins_line) <= 0.1f && Random::range(0, 3) == 0)
            coins_line = std::clamp(coins_line - 2.0f * (coins_line >= 0 ? 1.0f : -1.0f), -3.0f, 3.0f);
        add_coin(g->line_pos(x + static_cast<float>(i)) + Vec3{0, 0, coins_linego});
        if (!((i == -16 && crossing) || i == -8 || i == 0)) continue;
        rolls += 1;
        if (!(Random::range(0, 4) != 0 || (rolls >= 2 && !taken))) continue;
        taken = true;  // a roll that finds the pool empty counts as taken
        lay_separator(x + static_cast<float>(i), coins_line > 0 ? coins_line - 4 : coins_line + 4);
    }
}

namespace {
// A ride reset pre-builds the road around the hero's standing bike. Whether x lies by a hero who
// waits there for his first press or on the stretch he rides in his first seconds once he sets
// off: a middle barrier or decor there would meet him head-on the moment the player starts (he
// waits on the centre line).
bool near_standing_hero(float x) {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* b = hero ? hero->BIKE.get() : nullptr;
    return b && !b->start_ride && fair_start::in_opening(x, b->transform()->position().x, b->prop_speed);
}
}  // namespace

void road_builder::build_decor() {
    G* g = G::AME;
    theme_controller* TC = G::get(&G::THEME);
    theme* T = TC ? TC->cur_theme() : nullptr;
    if (!T) return;

    // At most one middle decor on the road, never on the latest downhill nor just after it.
    if (Random::range(0, 3) == 0 && !T->middle_decor.empty() && middec_GO && !middec_GO->activeSelf()) {
        const Vec3 p = g->line_pos(Random::range(build_road_from + 0.5f, build_road_to - 0.5f));
        if ((p.x < hilldown_start || p.x > hilldown_end + 6) && !near_standing_hero(p.x) && !fair_start::on_his_way(this, p.x)) {
            mid_decor* md = T->middle_decor[static_cast<size_t>(Random::range(0, static_cast<int>(T->middle_decor.size())))];
            // Set, not compared through the filter (which would build the template's mesh first);
            // the collider is rebuilt only for another decor.
            if (md && middec_MF) {
                middec_MF->setSharedMesh(md->mesh());
                if (middec_MC && middec_MC->mesh() != md->coll()) middec_MC->setMesh(md->coll());
            }
            middec_GO->transform()->setPosition(p);
            middec_GO->setActive(true);
        }
    }

    // Side decor: the left rule on +z, the right rule on -z (swapped on a mirrored road).
    const float flip = (TC && TC->flipped) ? -1.0f : 1.0f;
    const std::pair<theme::_side_decor*, float> sides[] = {{&T->left_decor, flip}, {&T->right_decor, -flip}};
    const int ring = static_cast<int>(std::min(decorTR.size(), decorMF.size()));
    for (const auto& [rule, side] : sides) {
        SIDE_DECOR = rule;
        if (rule->meshs.empty() || ring == 0) continue;
        cur_decor -= 1;
        if (cur_decor < 0 || cur_decor >= ring) cur_decor = ring - 1;
        eng::Transform* tr = decorTR[static_cast<size_t>(cur_decor)].get();
        eng::MeshFilter* mf = decorMF[static_cast<size_t>(cur_decor)].get();
        const eng::MeshPtr& mesh = rule->mesh(static_cast<size_t>(Random::range(0, static_cast<int>(rule->meshs.size()))));
        // Set, not compared first: asking the pooled copy for its mesh would build the
        // template's own mesh only to replace it.
        if (mf) mf->setSharedMesh(mesh);
        Vec3 p = g->line_pos(Random::range(build_road_from + 0.5f, build_road_to - 0.5f));
        p += Vec3{0, rule->y_offset, side * (Random::range(rule->offset_from, rule->offset_to) + 5)};
        if (rule->water_base) p.y = (TC ? TC->water_lvl : 0.0f) + rule->y_offset;
        const float s = Random::range(rule->scale_from, rule->scale_to);
        const float yaw = Random::range(rule->angle_from, rule->angle_to);
        if (!tr) continue;
        tr->setPosition(p);
        tr->setLocalScale({s, s, s});
        tr->setEulerAngles({-90, yaw, 0});
        tr->gameObject()->setActive(true);
    }
    SIDE_DECOR = nullptr;
}

void road_builder::reset() { reset(false); }

void road_builder::reset(bool force_straight) {
    theme_controller* TC = G::get(&G::THEME);
    // The ride's flags and cursors.
    perk_airbox_taken = false;
    GAME_START = false;
    if (special_build_scheme != "shop") special_build_scheme.clear();
    cur_road_prt = 0;
    force_hold_road = false;
    road_bmode = road_bmod_timer = coin_order = curcoin = cur_decor = 0;
    build_road_from = build_road_to = 0;
    xpos_delay = 0;
    hilldown_start = hilldown_end = -1000;
    // A road trip that sets off by itself gives the player no moment to look before the first
    // cars: its opening is kept free of them (a ride that waits for the first press has the cars
    // brake for the waiting hero instead). The reset seats the hero after the road is laid: where
    // it will put him.
    event_controller* EV = G::get(&G::EVENT);
    const s_roadtrip* trip = EV && EV->current ? EV->get_cur_roadtrip() : nullptr;
    player* pl = G::get(&G::PL);
    const bike* hero_bike = pl ? pl->hero_bike() : nullptr;
    if (trip && trip->start_ride_on && hero_bike)
        fair_start::begin(this, hero_bike->transform()->position().x, seat_lane::default_seat(), hero_bike->prop_speed);
    else
        fair_start::end(this);
    coins_line = coins_linego = random_lane();
    // The single pieces hidden, the section restarted.
    hide(HIGHWAY);
    road_bld_Zsmooth = road_bld_Ysmooth = force_straight ? 0.0f : 1.0f;
    hide(tonnel_spot);
    hide(tonnel_top_holderGO.get());
    build_road_holder.reset();
    hide(CROSSWAY);
    on_crossway = on_crossway_max;
    on_road = on_road_max + 4;
    // Every part parked without points, a new centre line.
    for (auto& ref : road_prts)
        if (road_prt* p = ref.get()) {
            p->transform()->setPosition({-500, 0, 0});
            p->gameObject()->setActive(false);
            p->points_exist = false;
        }
    spline_points.clear();
    road_pos = {-25, -2, 0};
    if (TC) TC->water_lvl = road_pos.y;
    road_vec = {};
    road_vec_f = {};
    // The camera at the start, ten parts ahead of it.
    if (eng::Transform* rig = G::get(&G::camT)) rig->setPosition({-20, 0, 0});
    else if (eng::Camera* c = G::get(&G::cam)) c->transform()->setPosition({-20, 0, 0});
    check_road(10);
    if (TC) TC->set_PS();
}

void road_builder::set_shadows(const std::string& mode) {
    if (mode == "game") {
        eng::DisplaySettings d = eng::Device::displaySettings();
        d.shadowDistance = shadow_distance;
        eng::Device::setDisplaySettings(d);
        if (LIGHT) LIGHT->shadow_bias = shadow_bias;
    } else if (mode == "shop") {
        if (LIGHT) {
            LIGHT->transform()->setEulerAngles({50, 150, 0});
            LIGHT->shadow_bias = 0.005f;
        }
        eng::DisplaySettings d = eng::Device::displaySettings();
        d.shadowDistance = 4.5f;
        eng::Device::setDisplaySettings(d);
    }
}

void road_builder::set_xpos_delay(float new_val) { xpos_delay = std::max(xpos_delay, new_val); }

eng::GameObject* road_builder::add_coin(eng::Vec3 V3, eng::Transform* TR) {
    const int n = static_cast<int>(coins.size());
    if (n == 0) return nullptr;
    // The next hidden coin within 11 looks; after that the slot reached is taken anyway.
    for (int look = 0; look < 11; ++look) {
        curcoin += 1;
        if (curcoin >= n || curcoin < 0) curcoin = 0;
        coin* c = coins[static_cast<size_t>(curcoin)].get();
        if (c && !c->gameObject()->activeSelf()) break;
    }
    coin* c = coins[static_cast<size_t>(curcoin)].get();
    return c ? c->show(V3, TR) : nullptr;
}

void road_builder::add_loot(eng::Vec3 V3) {
    loot_controller* LOOT = G::get(&G::LOOT);
    pool_controller* POOL = G::get(&G::POOL);
    if (!LOOT || !POOL) return;
    item_box* box = LOOT->get_available_loot();
    if (!box) return;  // asked without a box being ready
    eng::GameObject* go = POOL->get(box->gameObject());
    if (!go) return;
    eng::Transform* t = go->transform();
    t->setPosition(V3);
    t->setParent(nullptr, true);
    t->setEulerAngles({0, 90.0f * static_cast<float>(Random::range(0, 4)), 0});
    t->translate({0, 0.5f, 0});
    go->setActive(true);
    char text[128];
    std::snprintf(text, sizeof text, "loot: %s laid on the road at x %.1f", go->name.c_str(), static_cast<double>(V3.x));
    eng::Log::info(text);
}

void road_builder::check_xpos_reset() {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;

    // Developer message: a jump of the hero's bike between two frames.
    debug* DBG = G::get(&G::DBG);
    bike* hero_bike = hero ? hero->BIKE.get() : nullptr;
    if (DBG && DBG->info_when_xoffset && hero_bike) {
        const float bx = hero_bike->transform()->position().x;
        const float dx = bx - old_bike_x;
        if (std::fabs(dx) > 0.9f)
            if (nui_controller* NUI = G::get(&G::NUIcontroller))
                NUI->add_info_part("<size=25>>> bike DX " + std::to_string(dx) + "</size>", 2.5f, "red");
        old_bike_x = bx;
    }

    if (xpos_delay > 0) xpos_delay -= eng::Time::deltaTime();
    if (xpos_delay > 0 || eng::Time::timeScale() != 1.0f || !hero) return;
    const float x = hero->transform()->position().x;
    if (!(x > 100)) return;
    xoffset_max = std::nearbyint(x - 0.51f);  // halves to even: the hero lands in (0.01, 1.01]
    move_world_back();
}

void road_builder::move_world_back() {
    const Vec3 off{xoffset_max, 0, 0};
    fair_start::end(this);

    // Every live particle of the listed effects (all of them, not only the first hundred).
    if (G* g = G::AME)
        for (auto& ps : g->effects2xpos) xpos_prts::shift_particles(ps.get(), xoffset_max);

    for (Vec3& p : spline_points) p -= off;
    waterOLD -= off;
    if (hilldown_start > -1000 && hilldown_end > -1000) {
        hilldown_start -= xoffset_max;
        hilldown_end -= xoffset_max;
    }
    if (tonnel_spot) tonnel_spot->xpos_off();
    road_pos -= off;

    // Registered transforms at the top of the scene, in the pool or under the player; parked
    // ones (x <= -100) and ones under any other parent (they follow it) stay.
    pool_controller* POOL = G::get(&G::POOL);
    player* PL = G::get(&G::PL);
    const eng::Transform* pool_root = POOL ? POOL->root.get() : nullptr;
    const eng::Transform* player_root = PL ? PL->transform() : nullptr;
    // Coins left behind place themselves first: the walk below reads and moves their transforms.
    for (auto& c : coins)
        if (c) c->settle();
    // A handler may enable or disable markers: walk a copy of the list as it was.
    reset_scratch_.assign(xpos_reset_transforms.begin(), xpos_reset_transforms.end());
    for (auto& ref : reset_scratch_) {
        xpos_reset* r = ref.get();
        eng::Transform* t = r ? r->TR.get() : nullptr;
        if (!t) continue;
        const eng::Transform* parent = t->parent();
        if (parent && parent != pool_root && parent != player_root) continue;
        const Vec3 p = t->position();
        if (!(p.x > -100)) continue;
        // A body the physics moves (a crashed bike, a ragdoll) is teleported with its transform,
        // or the next physics step would put it back where it was.
        eng::Rigidbody* rb = t->gameObject()->getComponent<eng::Rigidbody>();
        if (rb && !rb->isKinematic()) rb->setPosition(p - off);
        else t->setPosition(p - off);
        r->offsetEV.invoke();
    }
    prts_scratch_.assign(xpos_reset_prts.begin(), xpos_reset_prts.end());
    for (auto& ref : prts_scratch_)
        if (xpos_prts* p = ref.get()) p->Xoffset();
}

ENG_KIND(road_builder)
