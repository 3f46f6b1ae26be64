// Which combats the shipped game can start: a walk over the story (its parts' events, places,
// sides, dailies, the race and its prize, the arcade) that lists, for every road trip part, the
// tasks its task point can start, and the combats those start in turn. Every combat of the task
// catalogue must be met somewhere, and each episode's end brings the king.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/G.h"
#include "game/story/arcade.h"
#include "game/story/s_event.h"
#include "game/story/s_event_race.h"
#include "game/story/s_event_side.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/actions/task_actions.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_racing.h"
#include "game/tasks/task_scheme.h"
#include "game/tasks/task_special_place.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

using task_set = std::set<const task*>;

// A task and what it starts in its turn: the combats its script starts, a race's tribune.
void add_with_followers(const task* t, task_set& out) {
    if (!t || !out.insert(t).second) return;
    if (const auto* race = dynamic_cast<const task_racing*>(t)) add_with_followers(race->tribune_task, out);
    if (const auto* combat = dynamic_cast<const task_combat*>(t))
        for (const auto& phase : combat->combat_phases)
            for (const auto* list : {&phase.MAIN_POOL, &phase.RND_POOL})
                for (const auto& rec : *list)
                    if (dynamic_cast<const CA_start_task*>(rec.CAS)) add_with_followers(rec.TASK, out);
}

void add_scheme(const task_scheme* scheme, task_set& out) {
    if (!scheme) return;
    for (const auto& pool : scheme->tasks)
        for (const task* t : pool.pool) add_with_followers(t, out);
}

// The story as the player can meet it, road trip part by road trip part.
struct story_walk {
    const task_scheme* standard = nullptr;
    // "event / road trip / part n" -> the tasks that part's task point can start.
    std::map<std::string, task_set> parts;
    task_set everywhere;

    void event(const s_event* ev) {
        if (!ev) return;
        std::vector<const s_roadtrip*> trips(ev->roadtrips.begin(), ev->roadtrips.end());
        if (const auto* side = dynamic_cast<const s_event_side*>(ev))
            trips.insert(trips.end(), side->side_roadtrips.begin(), side->side_roadtrips.end());
        // The road tasks' scheme is set when the event starts, from the road trip it starts at:
        // a later road trip can ride with any earlier one's scheme.
        std::set<const task_scheme*> schemes;
        for (const s_roadtrip* rt : trips) {
            if (!rt) continue;
            schemes.insert(rt->_task_scheme ? rt->_task_scheme : standard);
            task_set from_schemes;
            for (const task_scheme* s : schemes) add_scheme(s, from_schemes);
            for (size_t i = 0; i < rt->parts.size(); ++i) {
                task_set can;
                if (rt->parts[i].task_) add_with_followers(rt->parts[i].task_, can);
                else can = from_schemes;
                if (const auto* race = dynamic_cast<const s_event_race*>(ev)) add_with_followers(race->race_task, can);
                everywhere.insert(can.begin(), can.end());
                parts[ev->name + " / " + rt->name + " / part " + std::to_string(i + 1)] = can;
            }
        }
    }

    void story(const s_main& S, const arcade* A) {
        for (const s_part* part : S.story_parts)
            for (const s_event* ev : part->story_part_events) event(ev);
        for (const auto* list : {&S.messages, &S.all_sides, &S.places, &S.dailies})
            for (const s_event* ev : *list) event(ev);
        for (const s_event* ev : {S.arcade, S.next_daily_msg, S.race_low_heroism, S.race_prize, S.surprize_ev}) event(ev);
        event(S.race_template);
        if (!A) return;
        task_set bosses;
        for (const task* t : A->boss_tasks) add_with_followers(t, bosses);
        for (const auto* list : {&A->LVLS, &A->LoopLVL})
            for (const arcade::_LV& lv : *list)
                for (const task* t : lv.bosses) add_with_followers(t, bosses);
        everywhere.insert(bosses.begin(), bosses.end());
        parts["arcade boss due"] = bosses;
    }

    bool starts(const std::string& part, const std::string& task_name) const {
        auto it = parts.find(part);
        if (it == parts.end()) return false;
        for (const task* t : it->second)
            if (t->name == task_name) return true;
        return false;
    }
};

std::string combats_of(const task_set& tasks) {
    std::string s;
    for (const task* t : tasks)
        if (dynamic_cast<const task_combat*>(t)) s += (s.empty() ? "" : ", ") + t->name;
    return s.empty() ? "(no combat)" : s;
}

}  // namespace

TEST(StoryCombats, EveryCatalogueCombatIsMetAndEachEpisodeEndsWithTheKing) {
    ride_world r;
    const s_main* S = r.g->STORY;
    ASSERT_NE(S, nullptr);
    story_walk walk;
    walk.standard = r.standard_scheme;
    ASSERT_NE(walk.standard, nullptr) << "the scene's standard task scheme";
    walk.story(*S, r.g->ARCADE.get());

    std::ostringstream list;
    for (const auto& [part, tasks] : walk.parts) list << "  " << part << ": " << combats_of(tasks) << "\n";
    std::cout << "combats each road trip part can start:\n" << list.str();

    const task_controller* TC = r.g->TASK.get();
    ASSERT_NE(TC, nullptr);
    int combats = 0;
    for (const task* t : TC->tasks_list) {
        if (!dynamic_cast<const task_combat*>(t)) continue;
        ++combats;
        EXPECT_TRUE(walk.everywhere.count(t)) << t->name << " is in the catalogue but nothing in the story, the arcade or a daily starts it";
    }
    EXPECT_GE(combats, 6) << "the catalogue's combats";

    // Part one ends with the convoy's last road trip, part two with its finale: both bring the king,
    // on their last part, and are won by his death. No part before him can start a special place,
    // whose arrival would end the road trip before he comes (the road watch ends at the motel).
    for (const char* trip : {"ev_p1_convoy / rt_p1_convoy_c / part ", "ev_p2_finale / rt_p2_finale / part "}) {
        int parts = 0;
        while (walk.parts.count(trip + std::to_string(parts + 1))) ++parts;
        ASSERT_GE(parts, 1) << trip;
        EXPECT_TRUE(walk.starts(trip + std::to_string(parts), "combat_king_boss")) << trip << parts << "\n" << list.str();
        for (int i = 1; i < parts; ++i)
            for (const task* t : walk.parts[trip + std::to_string(i)])
                EXPECT_EQ(dynamic_cast<const task_special_place*>(t), nullptr) << trip << i << " can start " << t->name;
    }
    const s_event* convoy = S->story_parts.front()->story_part_events.back();
    ASSERT_EQ(convoy->name, "ev_p1_convoy");
    const s_roadtrip* last = convoy->roadtrips.back();
    ASSERT_NE(last->win_by_event, nullptr);
    EXPECT_EQ(last->win_by_event->name, "ge_boss_killed");
}
