// The road item actions in a running combat: when the box actions are ready to lay (combatants in
// place, level road ahead), where boxes land and how the script waits for them, the conditions of
// the hero's box, the prop with its clearing, the truck called while it is on the road, the speed
// sign and the barriers laid on each new road part.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/actions/road_item_actions.h"
#include "game/tasks/task_controller.h"
#include "game/world/highway_speed_switcher.h"
#include "game/world/item_box.h"
#include "game/world/road_builder.h"
#include "game/world/traffic_truck.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// The fixture of this file: a running combat world two frames old, with shortcuts to build one
// record, read its effects and bend the road. A test builds the world, changes it, starts the
// record, steps frames and then reads pool, wait list and tally.
struct item_world : action_world {
    item_world() { step(2); }
    float hero_x() const { return hero->transform()->position().x; }
    eng::GameObject* tpl(const char* name) { return content.findTemplate(name); }
    // The record, then the probe "z", then a long wait.
    void run(const ACT& first) {
        // The probe sits directly behind the tested record, so whether it has started tells
        // whether the script has moved past that record.
        ACT idle = rec(kind("CA_wait"));
        idle.FLT1 = 1000;
        start({make_phase({first, rec(probe("z")), idle})});
    }
    ACT act(const char* kind_name) { return rec(kind(kind_name)); }
    // The probe's list of starts is static, not a member of the world, so tests that build one
    // world per row rely on it being empty again for each new world.
    bool z_started() const { return !action_probe::starts().empty(); }
    void set_bombs(float n) { properties::SET_COUNT(hero->PROPS->GET_ID("bombs"), n); }
    // The copies of the ring `name` that are switched on.
    std::vector<eng::GameObject*> shown(const std::string& name) {
        // Walks the rings by exact name and skips empty slots and copies that are switched off.
        // The pointers are borrowed from the pool, so a copy that is later switched off stays
        // readable but drops out of the next call.
        std::vector<eng::GameObject*> out;
        for (auto& ring : g->POOL->pool)
            if (ring.name == name)
                for (auto& c : ring.GOS)
                    if (c && c->activeSelf()) out.push_back(c.get());
        return out;
    }
    // Every centre-line point from `from` to `to` ahead of the hero raised by `dy`.
    void raise(float from, float to, float dy) {
        // Both bounds are inclusive and measured along x from where the hero stands now; only the
        // height changes, so lanes and distances stay as they were.
        const float x = hero_x();
        for (Vec3& p : BLD->spline_points)
            if (p.x >= x + from && p.x <= x + to) p.y += dy;
    }
    int tally(road_tally::kind k) const { return g->TASK->tally.counts[k]; }
};

// The box lies 45 ahead of the hero on a lane, half a unit up, shrunk, and waited for.
void expect_laid(item_world& w, eng::GameObject* box, float hero_x_then) {
    // The callers read `hero_x_then` before the frames in which the box is laid, so the check on x
    // allows 1 of difference for the hero's own travel.
    const Vec3 p = box->transform()->position();
    EXPECT_NEAR(p.x, hero_x_then + 45, 1);
    // The centre line is read at the box's own x, so height and lane are judged against the road
    // beneath the box and not against the hero's.
    const Vec3 c = w.g->line_pos(p.x);
    EXPECT_NEAR(p.y, c.y + 0.5f, 1e-3f);
    const float lane = p.z - c.z;
    // Rounding accepts an offset less than half a unit from a lane: 2.7 counts as lane 3, while
    // 2.2 becomes 2 and fails.
    EXPECT_TRUE(std::set<int>({-3, -1, 1, 3}).count(static_cast<int>(std::lround(lane)))) << lane;
    EXPECT_NEAR(box->transform()->localScale().x, 0.1f, 0.02f);
    // A box on the road hangs on nothing; one with a parent would move along with its carrier.
    EXPECT_EQ(box->transform()->parent(), nullptr);
    const auto& list = w.PL->combat_wait_list;
    // The list holds handles, so the comparison goes by the object behind each one.
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == box; }));
}

}  // namespace

// Each row upsets at most one condition, so a wrong answer points at its cause. The limit on
// distance includes 1.0 itself, and the level test lets 0.05 pass but not 0.2.
TEST(RoadItems, ReadinessAsksEveryCombatantWithinOneOfItsPlaceAndALevelRoad) {
    struct row {
        const char* what;
        // How far the judged combatant stands from its proper place; positive is beyond it,
        // negative short of it.
        float off;
        bool hold, leaving;
        float rise;  // of the road from 40 ahead on
        bool ready;
    };
    const row rows[] = {
        {"in place", 0, false, false, 0, true},
        {"1.5 beyond the fighting distance", 1.5f, false, false, 0, false},
        {"1.0 beyond it", 1.0f, false, false, 0, true},
        {"1.5 short of the hold distance", -1.5f, true, false, 0, false},
        {"a leaver out of place counts too", 3, false, true, 0, false},
        {"the road rises 0.2 between 36 and 46", 0, false, false, 0.2f, false},
        {"a rise of 0.05 is level enough", 0, false, false, 0.05f, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        item_world w;
        // A plain wait gives the test a current combat to judge without laying anything itself.
        w.run(w.act("CA_wait"));
        // The raise starts at 40 ahead, so the point 36 ahead keeps its height and the one at 46
        // gets the whole rise; the difference between them is exactly `rise`.
        w.raise(40, 1000, r.rise);
        // A first combatant that is in place. The judged one comes second, so a check that stopped
        // at the first would wrongly report ready in the rows with an offset.
        w.add_npc("other", 2);
        action_test_npc* n = w.add_npc("judged", 2, r.hold);
        n->off = r.off;
        // No frame is stepped between here and the check, so the combatant is made to take its
        // place by a direct call.
        n->follow_mid_dist();
        if (r.hold) n->follow_hold_dist();
        // The judged combatant was added last, so it is the back entry. Being marked as a leaver
        // must not exempt it from the check.
        w.C()->NPCS.back().remove_front = r.leaving;
        EXPECT_EQ(road_items_ready(*w.C(), w.hero_x()), r.ready);
    }
}

TEST(RoadItems, TheHerosBoxIsLaidOnlyWhileItsConditionHolds) {
    struct row {
        const char* STR1;
        float bombs;
        // The gun level is 1 plus the four properties: at 4 each it is 17, at 0 each it is 1. The
        // need for a gun ends at 15, so these two values lie on either side of it.
        float gun_props;  // each of the four gun properties
        bool laid;
    };
    const row rows[] = {
        {"", 2, 0, true},
        {"if_no_bomb", 0, 0, true},
        {"if_no_bomb", 2, 0, false},
        {"if_gun_need", 0, 0, true},
        {"if_gun_need", 0, 4, false},  // level 1 + 16
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("\"") + r.STR1 + "\" with " + std::to_string(r.bombs) + " bombs");
        item_world w;
        w.set_bombs(r.bombs);
        // A property the hero lacks is skipped here; the assertion on the gun level below then
        // stops the test if the row did not get the level it is meant to have.
        for (const char* p : {"gun_accuracy", "gun_convenience", "gun_timer", "gun_attempts"})
            if (property* prop = w.hero->PROPS->GET_ID(p)) properties::SET_COUNT(prop, r.gun_props);
        ASSERT_EQ(w.PL->get_gun_lvl() >= 15, r.gun_props > 0);
        ACT a = w.act("CA_add_item");
        a.STR1 = r.STR1;
        a.GO1 = w.tpl("airbox_nitro");
        // Taken before the script starts, since the landing point is measured from where the hero
        // was when the box was laid.
        const float x0 = w.hero_x();
        w.run(a);
        w.step(2);
        const auto boxes = w.shown("airbox_nitro");
        // A skipped record shows in two ways: no box in the ring, and the probe already started
        // within the same two frames.
        if (!r.laid) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(w.z_started()) << "a condition that does not hold skips the record at once";
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        expect_laid(w, boxes[0], x0);
        EXPECT_EQ(w.tally(road_tally::box), 1);
        // Twenty more frames with the box still switched on show that time alone does not end the
        // wait; switching the box off does.
        w.step(20);
        EXPECT_FALSE(w.z_started()) << "the script waits for the box";
        boxes[0]->setActive(false);  // taken or passed
        w.step(2);
        EXPECT_TRUE(w.z_started());
    }
}

// The condition holds at the start, so the record begins to wait for the combatant. By the time
// the road is ready the hero has a bomb, and the second test of the condition must drop the box
// and release the script.
TEST(RoadItems, TheConditionIsTestedAgainWhenTheRoadIsReady) {
    item_world w;
    w.set_bombs(0);
    ACT a = w.act("CA_add_item");
    a.STR1 = "if_no_bomb";
    a.GO1 = w.tpl("airbox_bombs");
    w.run(a);
    action_test_npc* n = w.add_npc("late", 2);
    // 1.5 is outside the tolerance of 1, which keeps the road not ready for as long as the test
    // wants.
    n->off = 1.5f;
    w.step(10);
    EXPECT_FALSE(w.z_started()) << "waiting for the combatant";
    // Both changes are made before the next frame, so the record meets the ready road and the
    // failed condition together.
    w.set_bombs(2);  // a bomb picked up meanwhile
    n->off = 0;
    w.step(3);
    EXPECT_TRUE(w.shown("airbox_bombs").empty());
    EXPECT_TRUE(w.z_started());
}

// STR1 names a combatant here instead of a condition. With that combatant dead the record must
// neither fall back to laying the box for the hero nor wait for it.
TEST(RoadItems, ABoxForADeadCombatantIsGivenToNobodyAndTheScriptGoesOn) {
    item_world w;
    ACT a = w.act("CA_add_item");
    a.STR1 = "dune";
    a.GO1 = w.tpl("airbox_coins");
    // The script starts with a harmless wait, so that dune can join the fight before the record
    // that names it is started.
    w.run(w.act("CA_wait"));
    w.add_npc("dune", 0);
    // The record is put in place of the wait in the running copy, and going to phase 0 again
    // starts the phase from it, with the probe still next in line.
    w.C()->combat_phases[0].MAIN_POOL[0] = a;
    w.C()->goto_phase(0);
    w.step(2);
    EXPECT_TRUE(w.z_started());
    EXPECT_TRUE(w.shown("airbox_coins").empty()) << "nor laid on the road";
    EXPECT_TRUE(w.PL->combat_wait_list.empty());
}

// The line is repeated for six seeds because its lanes are drawn at random; one lucky draw would
// not show that two boxes never share a lane.
TEST(RoadItems, ALineWaitsForACombatantToSettleAndPutsEachBoxOnItsOwnLane) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        item_world w;
        // Seeded after the world is built, so whatever its construction draws does not shift the
        // sequence the line sees.
        eng::Random::seed(static_cast<std::uint64_t>(seed));
        ACT line = w.act("CA_add_item_line");
        // GO2 is left empty between the two boxes, so the line must pass over a gap and lay two
        // boxes, not three.
        line.GO1 = w.tpl("airbox_perk_shield");
        line.GO3 = w.tpl("airbox_coins");
        w.run(line);
        action_test_npc* n = w.add_npc("dune", 2);
        n->off = 1.5f;
        w.step(10);
        EXPECT_TRUE(w.shown("airbox_perk_shield").empty()) << "1.5 beyond its fighting distance";
        n->off = 0.9f;
        // Read right before the single frame in which the line is laid, now that 0.9 is within the
        // tolerance.
        const float x0 = w.hero_x();
        w.step();
        const auto perk = w.shown("airbox_perk_shield");
        const auto coins = w.shown("airbox_coins");
        ASSERT_EQ(perk.size(), 1u);
        ASSERT_EQ(coins.size(), 1u);
        expect_laid(w, perk[0], x0);
        expect_laid(w, coins[0], x0);
        // Lanes are 2 apart, so more than 1.5 between the boxes means two different lanes and
        // still leaves room for a small offset.
        EXPECT_GT(std::abs(perk[0]->transform()->position().z - coins[0]->transform()->position().z), 1.5f);
        EXPECT_NEAR(perk[0]->transform()->rotation().y, 0, 1e-4f) << "a perk box faces straight ahead";
        // Each box is waited for on its own, while the tally counts the line once, whatever the
        // number of its boxes.
        EXPECT_EQ(w.PL->combat_wait_list.size(), 2u);
        EXPECT_EQ(w.tally(road_tally::box_line), 1);
        w.step(5);
        EXPECT_FALSE(w.z_started());
    }
}

TEST(RoadItems, ALineWithBool1LetsTheScriptGoOnAtOnce) {
    item_world w;
    // An object already waited for when the script starts; it is what separates waiting before the
    // line from waiting for the line.
    eng::GameObject* other = w.world.createObject("still_in_play");
    w.PL->combat_wait_list.emplace_back(other);
    ACT line = w.act("CA_add_item_line");
    line.GO2 = w.tpl("airbox_nitro");
    line.BOOL1 = true;
    w.run(line);
    // The object in play holds the script's start, as any wait does; then the line is laid.
    w.step(3);
    EXPECT_FALSE(w.z_started());
    // With the list emptied the line can start. It must then stay empty although a box is on the
    // road, which is how BOOL1 leaves the script free.
    w.PL->combat_wait_list.clear();
    w.step(3);
    EXPECT_EQ(w.shown("airbox_nitro").size(), 1u);
    EXPECT_TRUE(w.PL->combat_wait_list.empty());
    EXPECT_TRUE(w.z_started()) << "the boxes stay on the road, unwaited for";
}

// The shuffles move elements out of the list they are given, so a caller that still needs the list
// must pass a copy. An empty list gives an empty result.
TEST(RoadItems, TheShufflesDrawEveryElementOnceAndEmptyTheSource) {
    std::vector<Vec3> lanes{{0, 0, -3}, {0, 0, -1}, {0, 0, 1}, {0, 0, 3}};
    std::set<float> seen;
    for (const Vec3& v : CA_add_item_line::shuffleV3List(lanes)) seen.insert(v.z);
    EXPECT_TRUE(lanes.empty());
    EXPECT_EQ(seen, (std::set<float>{-3, -1, 1, 3}));
    std::vector<eng::GameObject*> none;
    EXPECT_TRUE(CA_add_item_line::ShuffleGoList(none).empty());
}

TEST(RoadItems, APropClearsTheDebrisBeforeItAndStandsAtItsPoint) {
    item_world w;
    const float hx = w.hero_x();
    // Debris and a coin around the prop's point, 20 ahead: the clearing spans 10 to 25 ahead.
    auto put = [&](const char* ring, float ahead) {
        eng::GameObject* go = w.g->POOL->get(ring);
        go->transform()->setPosition(w.g->line_pos(hx + ahead));
        go->setActive(true);
        return go;
    };
    eng::GameObject* before = put("rb_cone", 9.5f);
    eng::GameObject* first = put("rb_cone", 10.2f);
    eng::GameObject* stop = put("rb_stop", 15);
    eng::GameObject* sign = put("rb_sign", 18);
    eng::GameObject* coin = put("coin", 16);
    eng::GameObject* last = put("rb_dirt_tramplin", 24.8f);
    eng::GameObject* past = put("rb_cone", 25.5f);
    ACT a = w.act("CA_add_prefab");
    a.GO1 = w.tpl("rb_asphalt_paver");
    a.V1 = {20, 0, 3};
    a.FLT1 = 10;
    // Straight into the start, in the frame the hero stands at hx.
    w.run(w.act("CA_wait"));
    a.CAS->action_start(a);
    for (eng::GameObject* go : {first, stop, sign, last}) EXPECT_FALSE(go->activeSelf()) << go->name;
    for (eng::GameObject* go : {before, past, coin}) EXPECT_TRUE(go->activeSelf()) << go->name;
    const auto paver = w.shown("rb_asphalt_paver");
    ASSERT_EQ(paver.size(), 1u);
    const Vec3 at = w.g->line_pos(hx + 20) + Vec3{0, 0, 3};
    EXPECT_NEAR((paver[0]->transform()->position() - at).length(), 0, 1e-3f);
    // The start itself asks for the next action, so the script does not wait for a prop.
    EXPECT_TRUE(w.C()->next_action_request);
    EXPECT_EQ(w.tally(road_tally::prefab), 1);
}

// The cone 15 ahead lies within the stretch from 10 to 25 that these values would clear. It must
// survive, so the template has to be checked before the clearing and not just before the placing.
TEST(RoadItems, APropWithoutATemplateClearsAndPlacesNothing) {
    item_world w;
    eng::GameObject* cone = w.g->POOL->get("rb_cone");
    cone->transform()->setPosition(w.g->line_pos(w.hero_x() + 15));
    cone->setActive(true);
    ACT a = w.act("CA_add_prefab");
    a.V1 = {20, 0, 0};
    a.FLT1 = 10;
    w.run(a);
    w.step(2);
    EXPECT_TRUE(cone->activeSelf());
    EXPECT_TRUE(w.z_started());
    EXPECT_EQ(w.tally(road_tally::prefab), 0);
}

// No frame is stepped between the calls, so the hero stays put and each call must bring the truck
// to the same place, wherever it had been moved in between.
TEST(RoadItems, TheTruckCalledWhileItIsOnTheRoadComesAfreshWithOneRoofBox) {
    item_world w;
    traffic_truck* truck = w.BLD->truck.get();
    ASSERT_NE(truck, nullptr);
    w.run(w.act("CA_wait"));
    ACT a = w.act("CA_add_truck");
    a.CAS->action_start(a);
    ASSERT_TRUE(truck->shown());
    EXPECT_EQ(truck->line, -1);
    ASSERT_NE(truck->loot.get(), nullptr);
    // 80 ahead, or the end of the laid road when that is nearer.
    const float shown_at = truck->transform()->position().x;
    EXPECT_NEAR(shown_at, std::min(w.hero_x() + 80, w.BLD->spline_points.back().x), 1);

    struct row {
        const char* what;
        float behind;  // the hero's distance behind the cab
    };
    for (const row& r : {row{"the hero far behind it", 50}, row{"the hero caught up with it", 5}}) {
        SCOPED_TRACE(r.what);
        Vec3 cab = truck->transform()->position();
        cab.x = w.hero_x() + r.behind;
        truck->transform()->setPosition(cab);
        // Set for both repeated calls. The second finds the truck in the wait list already and
        // must leave it there once, not twice.
        a.BOOL2 = true;
        a.CAS->action_start(a);
        EXPECT_TRUE(truck->shown());
        EXPECT_NEAR(truck->transform()->position().x, shown_at, 1e-3f) << "brought in afresh";
        const auto& list = w.PL->combat_wait_list;
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == truck->gameObject(); }), 1);
        ASSERT_NE(truck->loot.get(), nullptr);
        EXPECT_EQ(truck->loot->transform()->parent(), truck->parts[0].TR.get());
        // Counts active item boxes that hang on the truck's first part, over the whole pool. A box
        // left over from an earlier call would make it 2.
        int roof_boxes = 0;
        for (auto& ring : w.g->POOL->pool)
            for (auto& c : ring.GOS)
                if (c && c->activeSelf() && c->transform()->parent() == truck->parts[0].TR.get() && c->getComponent<item_box>())
                    ++roof_boxes;
        EXPECT_EQ(roof_boxes, 1) << "the earlier roof box went back to its pool";
        EXPECT_TRUE(truck->parts[2].GO->activeSelf());
    }
    // The first call and the two repeated ones each count.
    EXPECT_EQ(w.tally(road_tally::truck), 3);
}

TEST(RoadItems, TheSpeedSignStandsSeventyFiveAheadPreparedForItsMode) {
    for (const char* mode : {"high", "normal"}) {
        SCOPED_TRACE(mode);
        item_world w;
        // The sign is one object owned by the road builder, not a pool copy, so placing it means
        // moving and preparing that object.
        highway_speed_switcher* sign = w.BLD->HIGHWAY.get();
        ASSERT_NE(sign, nullptr);
        w.run(w.act("CA_wait"));
        ACT a = w.act("CA_add_highway_sign");
        a.STR1 = mode;
        const float hx = w.hero_x();
        a.CAS->action_start(a);
        EXPECT_TRUE(sign->gameObject()->activeSelf());
        EXPECT_TRUE(sign->monitor_heroxpos);
        EXPECT_EQ(sign->is_high(), std::string(mode) == "high");
        EXPECT_NEAR((sign->transform()->position() - w.g->line_pos(hx + 75)).length(), 0, 1e-3f);
        EXPECT_TRUE(w.C()->next_action_request);
    }
}

// The test plays the road's part counter by hand. With INT1 3 from 0 that gives one obstacle on
// the first frame and one each for counters 1, 2 and 3, four in total, after which the script goes
// on.
TEST(RoadItems, TimedObstaclesComeOnTheFirstFrameAndOnceAfterEachRoadPart) {
    struct row {
        const char* STR1;
        int INT1, counter_at_start;
        int laid;
    };
    const row rows[] = {
        {"king_fight", 3, 0, 4},  // the first frame, then parts 1, 2 and 3
        {"king_fight", 2, 5, 1},  // the counter already past INT1: the first one, then the end
        {"", 3, 0, 0},            // any other STR1 lays nothing but keeps the same end
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.STR1) + " INT1 " + std::to_string(r.INT1));
        item_world w;
        ACT a = w.act("CA_front_timer_obstacles");
        a.STR1 = r.STR1;
        a.INT1 = r.INT1;
        w.run(a);
        task_combat* C = w.C();
        C->on_road_counter = r.counter_at_start;
        w.BLD->GAME_START = false;  // the road builder counts no parts of its own meanwhile
        int frames = 0;
        // The frame limit turns a record that never ends into a failed check instead of an endless
        // loop.
        while (!w.z_started() && frames < 40) {
            // Three frames pass for each value of the counter, so an action that laid one obstacle
            // per frame instead of one per part would be caught.
            w.step(3);
            frames += 3;
            if (!w.z_started()) C->on_road_counter += 1;
        }
        EXPECT_TRUE(w.z_started());
        const int laid = w.tally(road_tally::timed_obstacle);
        EXPECT_EQ(laid, r.laid);
        // At most 4 are laid in these rows, so the cap of 6 does not come into play and each
        // obstacle has its own copy.
        EXPECT_EQ(static_cast<int>(w.shown("rb_stop").size()), std::min(r.laid, 6));
    }
}

// A fight's spare copy (made at the ride's start) has the pool copy ahead the boxes its combatants
// will carry, once each, but not one a ring hands out; the first carried box takes that copy in.
TEST(RoadItems, AFightsSpareCopyHasTheCarriedBoxesCopiedAhead) {
    item_world w;
    ACT bombs = w.act("CA_add_item");
    bombs.STR1 = "carrier";
    bombs.GO1 = w.tpl("airbox_bombs");
    ACT coins = w.act("CA_add_item");
    coins.STR1 = "dune";
    coins.GO1 = w.tpl("airbox_coins");
    // The two boxes must differ in this: the one without a ring needs a copy made ahead, the one
    // with a ring does not. If the fixture changed, the counts below would prove nothing.
    ASSERT_EQ(w.g->POOL->get_size("airbox_bombs"), 0) << "the fixture: no ring for the bombs box";
    ASSERT_GT(w.g->POOL->get_size("airbox_coins"), 0);
    // The bombs box is named by two records on purpose; it must still be copied once.
    task_combat* script = w.make_script({action_world::make_phase({bombs, coins, bombs})});
    const size_t before = w.world.readyCount();
    script->prepare_spare();
    const size_t ready = w.world.readyCount();
    EXPECT_GT(ready, before) << "the bombs box is copied ahead";
    script->prepare_spare();
    EXPECT_EQ(w.world.readyCount(), ready) << "once";

    eng::GameObject* box = w.g->POOL->add_temp_pool(w.tpl("airbox_bombs"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "airbox_bombs");
    // Taking one copy brings the count back to where it started, so exactly one had been made: no
    // second for the repeated record and none for the coins box.
    EXPECT_EQ(w.world.readyCount(), before) << "the copy made ahead is the one taken in";
}
