/*
 * Keeps the player's statistics and perks as lists searched by asset name, and steers an arcade
 * run through its levels. prepare_props rebuilds the perk values from the hero's bike, gun and
 * trip bonuses, then update_game_props passes the change on to the hero. In an arcade event,
 * arcade_addLVLprogress counts sections until check_arcade_boss_task finds the boss due,
 * get_arcade_boss_task draws the task, arcade_next_lvl moves on and clear_arcade resets the run.
 * The run's state lives in the shared arcade object, and arcadeLVL turns its CURLVL into a level.
 */
#include "game/core/game_state.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/Registration.h"
#include "game/services/FlurryStart.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/shield.h"
#include "game/core/save_load.h"
#include "game/enemies/gun_props.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_controller.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/world/obj.h"

// ---- Statistics -----------------------------------------------------------------------------------

game_state::_player_stats* game_state::get_stat(const std::string& name) {
    // The result points into player_stats itself, so a write through it changes the stored record,
    // and it must not be kept across a change of the vector's size.
    for (auto& s : player_stats)
        if (s.type && s.type->name == name) return &s;
    return nullptr;
}

float game_state::get_stat_count(const std::string& name) const {
    for (const auto& s : player_stats)
        if (s.type && s.type->name == name) return s.count;
    return 0;
}

float game_state::get_stat_count(const item_type* type) const {
    if (!type) return 0;
    for (const auto& s : player_stats)
        if (s.type == type) return s.count;
    return 0;
}

void game_state::change_stat_count(const std::string& name, float F) {
    if (_player_stats* s = get_stat(name)) s->count += F;
}

void game_state::change_stat_count(const item_type* type, float F) {
    if (!type) return;
    for (auto& s : player_stats)
        if (s.type == type) {
            s.count += F;
            return;
        }
}

void game_state::set_stat_count(const std::string& name, float F) {
    if (_player_stats* s = get_stat(name)) s->count = F;
}

int game_state::get_speed_limit() const { return eng::math::roundToInt(get_stat_count("race_lvl")); }

void game_state::check_speed_limit_borders() {
    // Without a shop, a UI controller or a second sub-shop the highest level stays 1, so a
    // "race_lvl" of 2 is then out of range and goes back to 1.
    int highest = 1;
    nui_shop* shop = G::get(&G::SHOP);
    nui_controller* ui = G::get(&G::NUIcontroller);
    if (shop && ui && shop->subshop.size() > 1 && shop->subshop[1].ITEMS_SG)
        for (const item* it : shop->subshop[1].ITEMS_SG->ITEMS)
            if (it) highest = std::max(highest, ui->get_bike_lvl(it->prefab.get()));
    const float lvl = get_stat_count("race_lvl");
    // A value out of range goes to 1, not to the nearest border: with a highest bike level of 5, a
    // count of 6 becomes 1. A list without "race_lvl" reads as 0 and also comes here; the set then
    // changes nothing, but the save is still made.
    if (lvl < 1 || lvl > static_cast<float>(highest)) {
        set_stat_count("race_lvl", 1);
        if (save_load* sl = G::get(&G::SL)) sl->save_player_stats();
    }
}

// ---- Perks ----------------------------------------------------------------------------------------

game_state::_player_perks* game_state::find_perk(const std::string& name) {
    for (auto& p : player_perks)
        if (p.item_ && p.item_->name == name) return &p;
    return nullptr;
}

const game_state::_player_perks* game_state::find_perk(const std::string& name) const {
    for (const auto& p : player_perks)
        if (p.item_ && p.item_->name == name) return &p;
    return nullptr;
}

game_state::_player_perks& game_state::get_player_perks(const std::string& name) {
    if (_player_perks* p = find_perk(name)) return *p;
    // Zeroed on each failed lookup, so that values a caller wrote into the spare record don't show
    // up in the next one. Both overloads share it: a second failed lookup also clears what an
    // earlier returned reference sees.
    no_perk_ = {};
    return no_perk_;
}

game_state::_player_perks& game_state::get_player_perks(const item* perk) {
    if (perk)
        for (auto& p : player_perks)
            if (p.item_ == perk) return p;
    no_perk_ = {};
    return no_perk_;
}

void game_state::set_player_perks_standart(const std::string& name, int count) {
    if (_player_perks* p = find_perk(name)) p->standart = static_cast<float>(count);
}

void game_state::set_player_perks_greater(const std::string& name, int count) {
    if (_player_perks* p = find_perk(name)) p->perk_greater = static_cast<float>(count);
}

void game_state::add_player_perks_greater(const std::string& name, int count) {
    if (_player_perks* p = find_perk(name)) p->perk_greater += static_cast<float>(count);
}

float game_state::get_player_perks_val(const std::string& name) const {
    const _player_perks* p = find_perk(name);
    // The sum isn't held to total_limit here: a base of 3 and a bonus of 2 give 5 even when the
    // limit is 4. A caller that needs the limit asks get_player_total_limit.
    return p ? p->standart + p->perk_greater : 1.0f;
}

float game_state::get_player_total_limit(const std::string& name) const {
    const _player_perks* p = find_perk(name);
    return p ? p->total_limit : 1.0f;
}

int game_state::get_player_perks_hold(const std::string& name) const {
    const _player_perks* p = find_perk(name);
    return p ? p->hold : 0;
}

void game_state::add_player_perks_hold(const std::string& name, int count) {
    // The floor applies to the sum: a stock of 2 with a count of -5 ends at 0. The save below is
    // made even when no record bears the name.
    for (auto& p : player_perks)
        if (p.item_ && p.item_->name == name) p.hold = std::max(0, p.hold + count);
    if (save_load* sl = G::get(&G::SL)) sl->save_player_perks();
}

void game_state::prepare_props() {
    for (auto& p : player_perks) p.perk_greater = 0;
    // Base values from the hero's bike properties and gun levels (the gun levels add the perks'
    // bonuses, which are 0 again by now). Without a hero rider (or his gun) those base values stay
    // as they are.
    player* pl = G::get(&G::PL);
    if (biker* hero = pl ? pl->bikerS.get() : nullptr) {
        properties* bike_props = hero->BIKE ? hero->BIKE->PROPS.get() : nullptr;
        if (bike_props)
            for (const char* name : {"speed", "handling", "nitro_lvl"})
                if (property* p = bike_props->GET_ID(name))
                    set_player_perks_standart(name, eng::math::roundToInt(p->count));
        if (const gun_props* gun = hero->gunS.get()) {
            set_player_perks_standart("bullet", gun->get_actual_lvl("bullets"));
            set_player_perks_standart("damage", gun->get_actual_lvl("power"));
        }
    }
    // The trip's bonuses come after the base values: a gun level read with a bonus in place would
    // carry it into standart, and get_player_perks_val would count it twice. They are set, not
    // added, so of two entries for one perk the later one holds.
    if (event_controller* events = G::get(&G::EVENT); events && events->current)
        if (s_roadtrip* trip = events->get_cur_roadtrip())
            for (const auto& entry : trip->perks_on_start)
                if (entry.type) set_player_perks_greater(entry.type->name, entry.count);
    update_game_props();
}

void game_state::update_game_props() {
    player* pl = G::get(&G::PL);
    nui* ui = G::get(&G::NUI);
    const bool in_roulette = ui && ui->cur_group == "roulette_perks";
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    property* life = hero && hero->OBJ ? hero->OBJ->life_prop_ID : nullptr;
    // Count and maximum are copied before the recalculation below, as the comparison after it
    // needs the old values.
    const float life_count = life ? life->count : 0;
    const float life_max = life ? life->max_count : 0;
    if (pl) pl->recalculate_hero_max_life();
    // The roulette grants perks mid-ride: a life perk that leaves the maximum alone keeps the count.
    if (in_roulette && life && life->max_count == life_max) {
        properties::SET_COUNT(life, life_count);
        eng::Log::info(">>>>>save_life");
    }
    if (!pl) return;
    pl->update_pl_state_controller();
    if (pl->SHIELD) pl->SHIELD->update_shields();
    if (hero && hero->BIKE) hero->BIKE->update_props();
}

namespace {
bool arcade_event_runs() {
    const event_controller* EV = G::get(&G::EVENT);
    return EV && EV->current && EV->current->arcade;
}

void show_arcade_bar() {
    nui_controller* C = G::get(&G::NUIcontroller);
    if (nui_arcade_progress_bar* bar = C ? C->arcadePB.get() : nullptr) bar->show();
}
}  // namespace

void game_state::arcade_addLVLprogress() {
    arcade* A = G::get(&G::ARCADE);
    if (!A || !arcade_event_runs()) return;
    // arcade_next_lvl sets this flag and the next section end uses it up: after a level-up the
    // first call leaves the progress at 0 and the second makes it 1.
    if (A->skip_addLVLprogress) {
        A->skip_addLVLprogress = false;
    } else {
        const float boss = static_cast<float>(arcadeLVL().boss_score);
        // With a boss score of 3 the calls give 1, 2, 3 and then no further change, so the bar and
        // the log line come only with real progress.
        if (A->CURLVLprogress < boss) {
            A->CURLVLprogress += 1;
            eng::Log::info("arcade progress " + std::to_string(static_cast<int>(A->CURLVLprogress)) + "/" +
                           std::to_string(static_cast<int>(boss)));
            show_arcade_bar();
        }
        // Pulls down a progress that already stood above the score. check_arcade_boss_task tests
        // for equality, so a progress of 6 against a score of 5 would never make the boss due.
        if (A->CURLVLprogress > boss) A->CURLVLprogress = boss;
    }
    // Runs after the skipped section too, and overrides whatever was counted above. The boss is
    // then due only on a level whose boss score is 1.
    if (const debug* DBG = G::get(&G::DBG); DBG && DBG->arcade_infinity_lvl) A->CURLVLprogress = 1;
}

void game_state::temp_start_game() {
    if (event_controller* events = G::get(&G::EVENT)) events->start_event_fader_place(true);
}

void game_state::start() {
    _player_perks* shield = find_perk("shield");
    // The pointer goes into player_perks, so that vector must not grow or be replaced after this,
    // or the pointer dangles. The fallback is a record apart from no_perk_, which failed lookups
    // keep clearing.
    player_perks_shield = shield ? shield : &no_shield_;
}

const arcade::_LV& game_state::arcadeLVL() const {
    // Static because the method returns a reference: the empty level has to outlive the call.
    static const arcade::_LV no_level;
    const arcade* A = G::get(&G::ARCADE);
    if (!A || (A->LVLS.empty() && A->LoopLVL.empty())) return no_level;
    const int n = static_cast<int>(A->LVLS.size());
    if (A->CURLVL < n) return A->LVLS[static_cast<size_t>(std::max(0, A->CURLVL))];
    if (A->LoopLVL.empty()) {
        // Without loop levels the run stays on the last ordered level.
        if (!A->warned_no_loop) {
            A->warned_no_loop = true;
            eng::Log::warning("arcade: no loop levels after the " + std::to_string(n) + " ordered ones; the last one repeats");
        }
        return A->LVLS.back();
    }
    // With 3 ordered and 2 loop levels, CURLVL 3 reads loop level 0, 4 reads 1 and 5 reads 0
    // again.
    return A->LoopLVL[static_cast<size_t>((A->CURLVL - n) % static_cast<int>(A->LoopLVL.size()))];
}

bool game_state::check_arcade_boss_task() const {
    const arcade* A = G::get(&G::ARCADE);
    if (!A || !arcade_event_runs()) return false;
    const arcade::_LV& lv = arcadeLVL();
    // Exact comparison of floats works because the progress starts at 0 and moves in steps of one.
    // A boss score of 0 is met right after a level-up, before a section is counted.
    if (A->CURLVLprogress != static_cast<float>(lv.boss_score)) return false;
    // A level without bosses has nothing to start: its boss is never due.
    if (lv.bosses.empty()) {
        if (!A->warned_no_bosses) {
            A->warned_no_bosses = true;
            eng::Log::warning("arcade: level " + std::to_string(A->CURLVL + 1) + " (" + lv.name + ") has no boss tasks");
        }
        return false;
    }
    return true;
}

task* game_state::get_arcade_boss_task() {
    const arcade* A = G::get(&G::ARCADE);
    const arcade::_LV& lv = arcadeLVL();
    if (!A || lv.bosses.empty()) return nullptr;
    // Each call draws anew, so a caller that needs the same boss twice must keep the result. The
    // list can hold null entries, so the result may be null even for a level with bosses, which is
    // why the log line tests it.
    task* boss = lv.bosses[static_cast<size_t>(eng::Random::range(0, static_cast<int>(lv.bosses.size())))];
    if (s_main::logs_story())
        eng::Log::info(eng::LogTopic::Story, "arcade: boss due at level " + std::to_string(A->CURLVL + 1) + " (" + lv.name + ", progress " +
                       std::to_string(static_cast<int>(A->CURLVLprogress)) + "/" + std::to_string(lv.boss_score) +
                       "): boss task " + (boss ? boss->name : std::string("none")) + " starts");
    return boss;
}

void game_state::arcade_next_lvl() {
    arcade* A = G::get(&G::ARCADE);
    if (!A) return;
    A->CURLVLprogress = 0;
    A->CURLVL += 1;
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_arcade_lvl();
    // Makes arcade_addLVLprogress pass over the next section end.
    A->skip_addLVLprogress = true;
    show_arcade_bar();
    A->updateBESTARCADELVL();
    // From the speed of 1 that clear_arcade sets, about six level-ups reach the cap, and later
    // ones leave the speed there.
    A->arcade_speed = std::min(1.3f, A->arcade_speed + 0.05f);
    // Read after CURLVL has gone up, so arcadeLVL gives the level just entered and not the one
    // just won.
    A->cur_id = arcadeLVL().name;
    if (s_main::logs_story()) {
        char speed[16];
        std::snprintf(speed, sizeof speed, "%.2f", A->arcade_speed);
        eng::Log::info(eng::LogTopic::Story, "arcade: level up to " + std::to_string(A->CURLVL + 1) + " (" + A->cur_id + "), speed " + speed +
                       ", best " + std::to_string(A->BESTARCADELVL()));
    }
}

void game_state::clear_arcade() {
    arcade* A = G::get(&G::ARCADE);
    // The level test has to come before CURLVL is reset below, or the added tasks would never go.
    // Replacing the vector destroys the tasks it owns, so plain pointers to them must not be used
    // afterwards.
    if (!A) return;
    // The copies added during a run that levelled up belong to that run.
    if (A->CURLVL != 0)
        if (task_controller* TASK = G::get(&G::TASK)) TASK->tasks = std::vector<std::unique_ptr<task>>();
    A->arcade_speed = 1;
    A->CURLVL = 0;
    A->CURLVLprogress = 0;
    A->skip_addLVLprogress = false;
    A->cur_id.clear();
    // The reorder draws from the game's generator but puts its state back, so that a seeded ride
    // draws the same road and traffic whatever boss tasks the arcade holds.
    if (G::AME) {
        const eng::Random::State saved = eng::Random::state();
        // The shuffled list replaces the old one, so the next reset shuffles this order again.
        // Without G::AME the tasks are dealt in the order they already have.
        A->boss_tasks = G::AME->shuffle_tasks(A->boss_tasks);
        eng::Random::setState(saved);
    }
    // Each boss task in turn becomes the first boss of the next ordered level; a level without
    // bosses, or a boss task beyond the last level, gets no place.
    const size_t n = A->boss_tasks.size();
    // Task and level share the index: if the second level has no bosses, the second task is left
    // out and the third still goes to the third level. With 5 tasks and 3 levels the loop stops at
    // index 3.
    for (size_t i = 0; i < n; ++i) {
        if (i >= A->LVLS.size()) {
            if (!A->warned_boss_tasks) {
                A->warned_boss_tasks = true;
                eng::Log::warning("arcade: " + std::to_string(n) + " boss tasks for " + std::to_string(A->LVLS.size()) +
                               " levels; the rest are not dealt");
            }
            break;
        }
        std::vector<task*>& bosses = A->LVLS[i].bosses;
        if (bosses.empty()) {
            if (!A->warned_no_bosses) {
                A->warned_no_bosses = true;
                eng::Log::warning("arcade: level " + std::to_string(i + 1) + " (" + A->LVLS[i].name + ") has no boss tasks");
            }
            continue;
        }
        // Only the first entry is replaced, so get_arcade_boss_task can still draw one of the
        // level's other bosses. Loop levels keep their lists.
        bosses.front() = A->boss_tasks[i];
    }
}

ENG_KIND(game_state)
