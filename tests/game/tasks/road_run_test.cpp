// The road runs on the road the builder lays: the obstacle run and the traffic run as road tasks
// and as combat steps, their one shared placement step each, the coin rules, the lanes and turns
// of ramps, pavers and signs, and the surface a paver lies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/time/Random.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/road_obstacle_step.h"
#include "game/tasks/road_tally.h"
#include "game/tasks/task_build_road_obstacles.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_traffic_coins.h"
#include "game/world/coin.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// The rings that `clear_road` empties and `items` lists. An obstacle ring not named here would
// stay on the road between parts and be absent from the comparison of two rides.
const char* const obstacle_rings[] = {"rb_cone", "rb_stop", "rb_sign", "rb_dirt_tramplin", "rb_asphalt_paver"};

// A ride whose road the builder lays part by part on demand, with the ride started (the parts are
// counted) and traffic allowed.
struct run_world : action_world {
    // Both switches are needed before a part is built: without the started ride the parts are not
    // counted, and with traffic disabled the traffic run could not place its cars.
    run_world() {
        BLD->GAME_START = true;
        G::get(&G::DBG)->disable_traffic = false;
    }
    task_controller* TASK() const { return g->TASK.get(); }
    road_tally& tally() const { return TASK()->tally; }
    int counted(road_tally::kind k) const { return tally().counts[k]; }
    theme* cur_theme() const { return G::get(&G::THEME)->cur_theme(); }

    // The next road part, as the builder lays it while the ride runs: the hero is put near the
    // road's end (the camera rig stays behind, so the parts lie far ahead of it).
    void build_part() {
        // The hero is moved along x to 70 short of the road's end, which makes the next part due.
        // `check_road` is called directly, without stepping a frame, so nothing else in the world
        // advances between two parts.
        eng::Transform* h = PL->bikerS->transform();
        const Vec3 p = h->position();
        h->setPosition({BLD->road_pos_x() - 70, p.y, p.z});
        BLD->check_road();
    }

    // The road task `t` in the active slot, started.
    template <class T> T* run(std::unique_ptr<T> t) {
        // The slot owns the task and the returned pointer is borrowed. It must not be used once
        // the task has finished, because the slot is emptied then.
        T* raw = t.get();
        TASK()->active_task = std::move(t);
        raw->start_task();
        return raw;
    }

    // The pool's copies of one ring that are switched on, in pool order, which is not their order
    // along the road.
    std::vector<eng::GameObject*> active_in(const std::string& ring) const {
        std::vector<eng::GameObject*> out;
        for (auto& r : g->POOL->pool)
            if (r.name == ring)
                for (auto& go : r.GOS)
                    if (go && go->activeSelf()) out.push_back(go.get());
        return out;
    }
    // Coins are counted from the builder's own list, whose entries may be empty.
    int active_coins() const {
        int n = 0;
        for (auto& c : BLD->coins) n += c && c->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Takes every obstacle (but the barriers, with `keep_barriers`), coin and car off the road.
    void clear_road(bool keep_barriers = false) {
        // Items are switched off, not destroyed, so their rings can hand them out again. The tally
        // is left alone, which lets tests compare counts across a clearing.
        for (const char* ring : obstacle_rings)
            if (!(keep_barriers && std::string(ring) == "rb_stop"))
                for (eng::GameObject* go : active_in(ring)) go->setActive(false);
        for (auto& c : BLD->coins)
            if (c) c->gameObject()->setActive(false);
        // A world may have no current theme, and then there are no cars to clear.
        if (theme* th = cur_theme())
            for (auto& car : th->theme_traffic)
                if (car) car->setActive(false);
    }
    // Every obstacle and coin on the road, one text each, in a fixed order.
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        char buf[128];
        auto add = [&](const char* what, eng::Transform* t) {
            const Vec3 p = t->position(), f = t->forward();
            // Position to a thousandth and facing to a hundredth: enough to tell two placements
            // apart, while the comparison of rides stays one of plain texts.
            std::snprintf(buf, sizeof buf, "%s %.3f %.3f %.3f %.2f %.2f", what, p.x, p.y, p.z, f.x, f.z);
            out.push_back(buf);
        };
        for (const char* ring : obstacle_rings)
            for (eng::GameObject* go : active_in(ring)) add(ring, go->transform());
        for (auto& c : BLD->coins)
            if (c && c->gameObject()->activeSelf()) add("coin", c->transform());
        // Two worlds may keep the same items in different slots, so the texts are sorted to make
        // the lists comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The lane offset of a road point from the centre line.
    float lane_of(Vec3 p) const { return p.z - g->line_pos(p.x).z; }
};

// A combat of one road-run record of the kind `kind` with INT1, then a probe; the running copy.
task_combat* start_run(run_world& w, const char* kind, int INT1) {
    // The record is copied into the script, so INT1 has to be set before `start`. The caller gets
    // the running copy, whose state is the one to inspect.
    ACT a = w.rec(w.kind(kind));
    a.INT1 = INT1;
    return w.start({action_world::make_phase({a, w.rec(w.probe("after"))})});
}

// A record that has asked for the next action may still be the current one until a frame is
// stepped. It counts as finished here, so tests can notice the last part without stepping.
bool is_current(task_combat* C, const char* kind) {
    task_combat::combat_action* rec = C->current_action();
    return rec && rec->CAS && rec->CAS->kindName() == kind && !C->next_action_request;
}

}  // namespace

// Both rides use the same seed and write down what lies on the road after each of 30 parts. Equal
// logs show that the task and the combat step draw random numbers in the same order, not merely
// that they lay similar items.
TEST(ObstacleRun, TheTaskAndTheCombatStepLayTheSameItemsForOneSeed) {
    // The task with the action's starting countdowns and its default rules.
    auto task_ride = [] {
        run_world w;
        auto* t = w.run(std::make_unique<task_build_road_obstacles>());
        // The task starts with other countdowns than the combat step does, so they are set to
        // match; otherwise the two would part ways from the first parts on.
        t->cur_spacing = 1;
        t->cone_culldown = 0;
        t->coin_culldown = 0;
        std::vector<std::string> log;
        // Seeded after the world and the task are set up, so that differing draws during setup
        // cannot shift the sequence. The other ride does the same.
        eng::Random::seed(5);
        w.BLD->on_road = 10;
        for (int i = 0; i < 30; ++i) {
            w.build_part();
            for (auto& s : w.items()) log.push_back(std::to_string(i) + " " + s);
            // The builder counts `on_road` down with each part and the task ends at 0, so without
            // this it would be over long before part 30.
            w.BLD->on_road = 10;  // as the combat step keeps it
        }
        log.push_back(w.tally().summary());
        return log;
    };
    auto action_ride = [] {
        run_world w;
        // With INT1 at 100 the step cannot run out during the 30 parts, which the check that it is
        // still current confirms.
        task_combat* C = start_run(w, "CA_sub_build_road_obstacles", 100);
        std::vector<std::string> log;
        eng::Random::seed(5);
        w.BLD->on_road = 10;
        for (int i = 0; i < 30; ++i) {
            w.build_part();
            for (auto& s : w.items()) log.push_back(std::to_string(i) + " " + s);
        }
        EXPECT_TRUE(is_current(C, "CA_sub_build_road_obstacles"));
        log.push_back(w.tally().summary());
        return log;
    };
    const std::vector<std::string> a = task_ride(), b = action_ride();
    EXPECT_EQ(a, b);
    // Two empty logs would be equal as well. Beyond the closing summary, at least 30 entries must
    // come from items.
    EXPECT_GT(a.size(), 30u) << "the parts got items";
    EXPECT_NE(a.back().find("cone rows"), std::string::npos) << a.back();
}

// INT1 is not the number of parts itself: 4 gives five parts in the obstacle run but three in the
// traffic run, and 0 still gives one in both.
TEST(RoadRunActions, EachRunsItsPartsThenRequestsTheNextAction) {
    struct row {
        const char* kind;
        int INT1;
        int parts;           // parts the action places on; the last one requests the next action
        bool holds_section;  // keeps on_road at 10 meanwhile, then sets it to 0
    };
    const row rows[] = {
        {"CA_sub_build_road_obstacles", 0, 1, true},
        {"CA_sub_build_road_obstacles", 4, 5, true},
        {"CA_sub_traffic_coins_loot", 0, 1, false},
        {"CA_sub_traffic_coins_loot", 4, 3, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " INT1 " + std::to_string(r.INT1));
        run_world w;
        task_combat* C = start_run(w, r.kind, r.INT1);
        ASSERT_TRUE(is_current(C, r.kind)) << "it stays current";
        EXPECT_TRUE(C->combat_phases[0].MAIN_POOL[0].CAS->waits_for_road_parts());
        w.BLD->on_road = 50;
        int parts = 0;
        // Eight is above the longest run in the table, so a step that never finishes ends the loop
        // and then fails the check on the number of parts.
        for (int i = 0; i < 8 && is_current(C, r.kind); ++i) {
            // The sum covers the item kinds of both runs, so one test serves either; what matters
            // is that each part adds something, not which kind.
            const int before = w.counted(road_tally::car) + w.counted(road_tally::coin_line) +
                               w.counted(road_tally::barrier) + w.counted(road_tally::sign) +
                               w.counted(road_tally::ramp) + w.counted(road_tally::paver) +
                               w.counted(road_tally::cone_row);
            // Frees the copies of the previous part, so that a used-up ring cannot be the reason
            // for a part without items. The counts taken just before are not affected.
            w.clear_road();
            w.build_part();
            ++parts;
            const int after = w.counted(road_tally::car) + w.counted(road_tally::coin_line) +
                              w.counted(road_tally::barrier) + w.counted(road_tally::sign) +
                              w.counted(road_tally::ramp) + w.counted(road_tally::paver) +
                              w.counted(road_tally::cone_row);
            EXPECT_GT(after, before) << "part " << parts << " got an item";
            const bool last = !is_current(C, r.kind);
            // The obstacle run holds the countdown at 10 and lets go with 0 on its last part. The
            // traffic run leaves it to the builder, so after three parts it reads 50 - 3 = 47.
            if (r.holds_section) EXPECT_EQ(w.BLD->on_road, last ? 0 : 10) << "part " << parts;
            else EXPECT_EQ(w.BLD->on_road, 50 - parts) << "the section countdown is the builder's";
        }
        EXPECT_EQ(parts, r.parts);
        EXPECT_TRUE(C->next_action_request);
        // The request alone starts nothing; the next action begins in the next frame.
        w.step();
        EXPECT_EQ(action_probe::names(), std::vector<std::string>{"after"});
    }
}

// Three combatants, one for each kind of place: fighting distance, hold distance and leaving.
// Three frames must give each exactly three steps of its own kind, so none is skipped and none is
// moved twice in a frame.
TEST(RoadRunActions, KeepEveryCombatantAtItsPlaceLeaversIncluded) {
    for (const char* kind : {"CA_sub_build_road_obstacles", "CA_sub_traffic_coins_loot"}) {
        SCOPED_TRACE(kind);
        run_world w;
        start_run(w, kind, 10);
        action_test_npc* fighter = w.add_npc("fighter", 1);
        action_test_npc* held = w.add_npc("held", 1, true);
        action_test_npc* leaving = w.add_npc("leaving", 1, false, true);
        w.step(3);
        EXPECT_EQ(fighter->mid_steps, 3);
        EXPECT_EQ(held->hold_steps, 3);
        EXPECT_EQ(leaving->leave_steps, 3);
    }
}

// The combat step shares its placing with the task but not the distance condition. The rule is
// shown by building where the task would refuse.
TEST(TrafficRun, TheCombatStepLaysItsFirstLineOnTheThirdPartWithNoDistanceGate) {
    run_world w;
    ASSERT_NE(w.cur_theme(), nullptr);
    ASSERT_FALSE(w.cur_theme()->traffic.empty());
    task_combat* C = start_run(w, "CA_sub_traffic_coins_loot", 10);
    w.BLD->on_road = 50;
    std::vector<std::string> parts;
    for (int i = 0; i < 3; ++i) {
        // The camera rig stands at the part's start: the task would lay nothing here.
        w.g->camT->setPosition({w.BLD->road_pos_x(), 0, 0});
        // Counts are cumulative, so the kind of a part is found by comparing them before and after
        // it is built.
        const int cars = w.counted(road_tally::car), lines = w.counted(road_tally::coin_line);
        w.clear_road();
        w.build_part();
        parts.push_back(w.counted(road_tally::car) > cars ? "car" : w.counted(road_tally::coin_line) > lines ? "line" : "-");
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"car", "car", "line"}));
    // The road was cleared just before the third part, so these coins belong to that one line.
    EXPECT_EQ(w.active_coins(), 10);
    // The countdown to the next line is kept in the running combat and has been drawn again, as 2
    // or 3, when the line was laid.
    EXPECT_GE(C->helper_f1, 2);
    EXPECT_LE(C->helper_f1, 3);
}

// The three ways to switch coins off must give the same result: twelve parts of cars and no line.
TEST(TrafficRun, TheTaskLaysCarsAndALineEveryFourthOrFifthPartUnlessCoinsAreOff) {
    struct row {
        const char* what;
        bool theme_coins, disable_coins, hide_coins;
    };
    const row rows[] = {
        {"a theme with coins", true, false, false},
        {"a theme without coins", false, false, false},
        {"coins switched off for the developer", true, true, false},
        {"the task hides its coins", true, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        run_world w;
        w.cur_theme()->coins_enabled = r.theme_coins;
        G::get(&G::DBG)->disable_coins = r.disable_coins;
        // Built by hand and changed before it starts, so that the task already hides its coins
        // when the first part arrives.
        auto t = std::make_unique<task_traffic_coins>();
        t->hide_coins = r.hide_coins;
        task_traffic_coins* run = w.run(std::move(t));
        EXPECT_EQ(run->coin_culldown, 2);
        std::string parts;
        for (int i = 0; i < 12; ++i) {
            w.BLD->on_road = 50;
            const int cars = w.counted(road_tally::car), lines = w.counted(road_tally::coin_line);
            w.clear_road();
            w.build_part();
            const bool car = w.counted(road_tally::car) > cars, line = w.counted(road_tally::coin_line) > lines;
            // Each part becomes one letter. A part with both kinds or with neither gets its own
            // mark, so the check for other letters catches it.
            parts += car && line ? 'B' : car ? 'c' : line ? 'L' : '-';
        }
        const bool coins = r.theme_coins && !r.disable_coins && !r.hide_coins;
        if (coins) {
            // Three cars, a line, then three or four cars before each further line.
            EXPECT_EQ(parts.substr(0, 4), "cccL");
            EXPECT_EQ(parts.find_first_not_of("cL"), std::string::npos) << parts;
            // Checks the distance between neighbouring lines. In "cccLcccL" they are at 3 and 7, a
            // distance of 4, which means three cars between them; 5 means four cars. Twelve parts
            // always hold at least two lines, at 3 and at 7 or 8, so the loop has something to
            // check.
            for (size_t at = parts.find('L'), next; (next = parts.find('L', at + 1)) != std::string::npos; at = next)
                EXPECT_TRUE(next - at == 4 || next - at == 5) << parts;
        } else {
            EXPECT_EQ(parts, std::string(12, 'c'));
            EXPECT_EQ(run->coin_culldown, 2) << "the countdown stands still";
            EXPECT_EQ(w.active_coins(), 0);
        }
    }
}

// The limit is strict: a part that starts exactly 30 ahead of the camera gets nothing, one at 31
// gets its car.
TEST(TrafficRun, TheTaskLaysNothingWithin30OfTheCameraAndEndsWithItsSection) {
    run_world w;
    task_traffic_coins* run = w.run(std::make_unique<task_traffic_coins>());
    w.BLD->on_road = 50;
    w.g->camT->setPosition({w.BLD->road_pos_x() - 30, 0, 0});  // the next part starts 30 ahead
    w.build_part();
    EXPECT_EQ(w.counted(road_tally::car), 0);
    // The distance is tested before the countdown, so parts that are too near do not use up the
    // wait for the next coin line.
    EXPECT_EQ(run->coin_culldown, 2) << "the countdown does not move";
    w.g->camT->setPosition({w.BLD->road_pos_x() - 31, 0, 0});
    w.build_part();
    EXPECT_EQ(w.counted(road_tally::car), 1);
    // From here on `run` must not be used: the part below ends the section, and the task leaves
    // the slot that owned it.
    w.BLD->on_road = 1;  // the builder counts it down to 0 before the notice
    w.build_part();
    EXPECT_EQ(w.TASK()->active_task, nullptr) << "it finished itself";
}

// Unlike in the traffic run, the countdown goes on when the theme or the developer switch turns
// coins off; it stands still when the task itself hides them.
TEST(ObstacleRun, CoinLinesComeOnlyWhenCoinsAreOnAndHiddenCoinsFreezeTheCountdown) {
    struct row {
        const char* what;
        bool theme_coins, disable_coins, hide_coins;
        bool lines;
    };
    const row rows[] = {
        {"coins on", true, false, false, true},
        {"a theme without coins", false, false, false, false},
        {"coins switched off for the developer", true, true, false, false},
        {"the task hides its coins", true, false, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        run_world w;
        w.cur_theme()->coins_enabled = r.theme_coins;
        G::get(&G::DBG)->disable_coins = r.disable_coins;
        auto t = std::make_unique<task_build_road_obstacles>();
        t->hide_coins = r.hide_coins;
        task_build_road_obstacles* run = w.run(std::move(t));
        bool countdown_moved = false;
        for (int i = 0; i < 40; ++i) {
            w.BLD->on_road = 50;
            w.clear_road();
            w.build_part();
            // The countdown starts at 3, so a single other value proves that it moved. The result
            // is kept, because a later draw may bring it back to 3.
            countdown_moved = countdown_moved || run->coin_culldown != 3;
        }
        EXPECT_EQ(w.counted(road_tally::coin_line) > 0, r.lines);
        EXPECT_EQ(countdown_moved, !r.hide_coins);
        EXPECT_GT(w.counted(road_tally::barrier) + w.counted(road_tally::ramp) + w.counted(road_tally::paver), 0);
    }
}

// Each part is forced to hold one row of cones, so its length, spacing, lane and drift can be
// measured over 30 draws.
TEST(ObstacleRun, ConeRowsTakeTheirDrawnLengthAndDriftTowardTheOtherSide) {
    run_world w;
    auto t = std::make_unique<task_build_road_obstacles>();
    t->cones_count_from = 3;
    t->cones_count_to = 5;
    task_build_road_obstacles* run = w.run(std::move(t));
    std::set<int> lengths;
    for (int i = 0; i < 30; ++i) {
        w.BLD->on_road = 50;
        w.clear_road();
        // A countdown below 0 and a spacing of 0 make the row due at this part, whatever the last
        // one drew.
        run->cone_culldown = -1;
        run->cur_spacing = 0;
        w.build_part();
        std::vector<eng::GameObject*> row = w.active_in("rb_cone");
        ASSERT_EQ(static_cast<int>(row.size()), run->cones_count);
        ASSERT_GE(row.size(), 3u);
        ASSERT_LE(row.size(), 5u);
        lengths.insert(run->cones_count);
        // The pool's order is not the road's, so the cones are sorted along x before the first and
        // last are taken.
        std::sort(row.begin(), row.end(), [](eng::GameObject* a, eng::GameObject* b) {
            return a->transform()->position().x < b->transform()->position().x;
        });
        const Vec3 first = row.front()->transform()->position(), last = row.back()->transform()->position();
        // The number of gaps, one less than the cones. At 1 apart, five cones span 4.
        const float n = static_cast<float>(row.size() - 1);
        EXPECT_NEAR(last.x - first.x, n, 1e-3f) << "1 apart";
        const float lane = w.lane_of(first);
        // Finds the nearest of the lanes -3, -1, 1 and 3. For a first cone at 0.9, (0.9 + 3) / 2 =
        // 1.95 rounds to 2, and 2 * 2 - 3 = 1.
        const float L = std::round((lane + 3) / 2) * 2 - 3;  // the drawn lane
        EXPECT_NEAR(lane, L, 0.15f + 1e-3f);
        // The sign is turned so that a drift toward the other side is positive from either half of
        // the road.
        const float drift = (w.lane_of(last) - lane) * (L < 0 ? 1.0f : -1.0f);
        // Each gap drifts between 0.25 and 0.5. The extra 0.3 covers a sideways scatter of 0.15 at
        // both ends, so five cones with four gaps may drift from 0.7 to 2.3.
        EXPECT_GE(drift, 0.25f * n - 0.3f) << "toward the other side";
        EXPECT_LE(drift, 0.5f * n + 0.3f);
        EXPECT_GE(run->cone_culldown, 4);
        EXPECT_LE(run->cone_culldown, 7);
    }
    EXPECT_EQ(lengths, (std::set<int>{3, 4, 5}));

    // A row of no cones: nothing is laid and the row is due again at the next part.
    run->cones_count_from = run->cones_count_to = 0;
    w.clear_road();
    run->cone_culldown = -1;
    run->cur_spacing = 0;
    w.BLD->on_road = 50;
    w.build_part();
    EXPECT_TRUE(w.active_in("rb_cone").empty());
    // The countdown is not drawn again when nothing was laid, so an empty row does not postpone
    // the next one.
    EXPECT_EQ(run->cone_culldown, -1);
}

// The placing is random, so 300 parts are built to meet each item on each of the four lanes. Signs
// are then judged by what stands with them: a ramp, a paver, or neither, in which case they belong
// to a stop group.
TEST(ObstacleRun, RampsPaversAndSignsStandOnTheirLanesFacingTheirWay) {
    run_world w;
    w.run(std::make_unique<task_build_road_obstacles>());
    // Yaw 0 faces +z, yaw 180 faces -z.
    auto yaw_180 = [](eng::GameObject* go) { return go->transform()->forward().z < 0; };
    std::set<float> ramp_lanes, paver_lanes, stop_sign_lanes;
    // The barriers stay: once their ring is all on the road, stop groups put signs instead.
    for (int i = 0; i < 300; ++i) {
        w.BLD->on_road = 50;
        w.clear_road(true);
        w.build_part();
        const auto ramps = w.active_in("rb_dirt_tramplin"), pavers = w.active_in("rb_asphalt_paver");
        const auto signs = w.active_in("rb_sign");
        if (!ramps.empty() || !pavers.empty()) {
            // A part holds a single ramp or paver, so its one sign can be matched to it without
            // searching.
            ASSERT_EQ(ramps.size() + pavers.size(), 1u);
            eng::GameObject* item = ramps.empty() ? pavers[0] : ramps[0];
            const Vec3 p = item->transform()->position();
            const float L = w.lane_of(p);
            ASSERT_EQ(signs.size(), 1u) << "its sign";
            const Vec3 s = signs[0]->transform()->position();
            EXPECT_NEAR(s.x, p.x - 5, 1e-3f);
            if (!ramps.empty()) {
                ramp_lanes.insert(L);
                // On lane 3 the sign stands at 1.5. On lane -1 it stands at 0.5, just across the
                // centre line, since the shift is a fixed 1.5 and does not stop at the middle.
                EXPECT_NEAR(w.lane_of(s), L - 1.5f * (L >= 0 ? 1.0f : -1.0f), 1e-3f) << "1.5 nearer the centre";
                EXPECT_EQ(yaw_180(signs[0]), L >= 0) << "lane " << L;
            } else {
                paver_lanes.insert(L);
                EXPECT_NEAR(w.lane_of(s), L, 1e-3f);
                // The sides are the reverse of a ramp's: a paver's sign is turned on lanes -3 and
                // -1, a ramp's on 1 and 3.
                EXPECT_EQ(yaw_180(signs[0]), L < 1) << "lane " << L;
            }
        } else {
            for (eng::GameObject* s : signs) {
                const float L = w.lane_of(s->transform()->position());
                stop_sign_lanes.insert(L);
                EXPECT_EQ(yaw_180(s), L < 1) << "lane " << L;
            }
        }
    }
    // The sets compare floats exactly, so these items must stand on their lanes without the
    // sideways scatter that cones have.
    const std::set<float> all{-3, -1, 1, 3};
    EXPECT_EQ(ramp_lanes, all);
    EXPECT_EQ(paver_lanes, all);
    EXPECT_EQ(stop_sign_lanes, all);
    EXPECT_GT(w.counted(road_tally::ramp), 0);
    EXPECT_GT(w.counted(road_tally::paver), 0);
}

// The normal comes from a cast down onto the road. When the cast meets nothing usable, the road's
// own slope must be taken, never the result of an earlier cast.
TEST(ObstacleRun, APaverTakesTheSurfaceFromAboveElseTheRoadsOwnSlope) {
    // A tilted quad 5 over the road; `faces_down` makes the ray meet it from behind.
    struct row {
        const char* what;
        bool quad, faces_down;
        float up;  // over the road; 100 is high above it, where the ray meets nothing
        bool tilted;  // the normal is the quad's, else the road's (up on this level road)
    };
    const row rows[] = {
        {"a surface met from its front", true, false, 0, true},
        {"a surface met from behind is passed through", true, true, 0, false},
        {"a miss takes the road's slope, not the last cast's", false, false, 100, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        run_world w;
        const float x = w.PL->bikerS->transform()->position().x + 15;
        const Vec3 p = w.g->line_pos(x) + Vec3{0, r.up, 0};
        if (r.quad) {
            auto quad = std::make_shared<eng::Mesh>();
            quad->positions = {{-3, 0, -3}, {3, 0, -3}, {-3, 0, 3}, {3, 0, 3}};
            // The order of the corners decides which side is the front. Both lists describe the
            // same square, one with the order reversed.
            quad->triangles = r.faces_down ? std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2}
                                        : std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3};
            // The mesh is filled by hand, so its bounds must be worked out and the change
            // announced before the collider uses it.
            quad->recalculateBounds();
            quad->markChanged();
            eng::GameObject* go = w.world.createObject("slab");
            go->setLayer(8);
            go->transform()->setPosition(p + Vec3{0, 5, 0});
            go->transform()->setRotation(eng::Quat::euler(30, 0, 0));
            go->addComponent<eng::MeshCollider>()->setMesh(quad);
            // One frame, so that the new collider is in place before the cast looks for it.
            w.step();
        }
        // A leftover of length 1 would pass the check on length, so it points sideways: returned
        // by mistake, it would give x = 1 and y = 0 and fail the checks on both.
        w.g->cur_hit_normal = Vec3{1, 0, 0};  // what an earlier cast left
        const Vec3 n = road_obstacle_step::paver_normal(p);
        EXPECT_NEAR(n.length(), 1, 1e-3f);
        if (r.tilted) {
            // A square tilted by 30 degrees about x has a normal whose height is cos 30, about
            // 0.866, clearly apart from the 1 of the level road.
            EXPECT_NEAR(n.y, std::cos(30 * 3.14159265f / 180), 1e-3f);
        } else {
            EXPECT_NEAR(n.y, 1, 1e-3f);
            EXPECT_NEAR(n.x, 0, 1e-3f);
        }
    }
}
