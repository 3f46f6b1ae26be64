// Numeric properties: limits, hooks and the automatic raise of the cap; private copies per object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/properties.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "tests/game/player/ride_world.h"

namespace {

// Records the hooks in the order they run.
class logged_property : public property {
public:
    // The hooks are virtual, so changes made through a plain property pointer still land in this
    // list, and comparing it checks both which hooks ran and their order.
    std::vector<std::string> calls;
    void if_Add() override { calls.push_back("add"); }
    void if_Reduce() override { calls.push_back("reduce"); }
    void if_Min() override { calls.push_back("min"); }
    void if_Max() override { calls.push_back("max"); }
};

// Fields not set here keep their defaults, and the returned property has an empty calls list, so
// cases don't affect one another.
logged_property make(float count, float mn, float mx) {
    logged_property p;
    p.count = count;
    p.min_count = mn;
    p.max_count = mx;
    return p;
}

}  // namespace

TEST(Properties, ChangesStayWithinTheLimitsAndCallTheHooksInOrder) {
    eng::World world;
    properties* list = world.createObject("owner")->addComponent<properties>();
    struct Case {
        float from, add;
        std::vector<std::string> hooks;
        float to;
    };
    // A change that cannot move the count runs no hook: adding 0, 5 + 1 at the cap, or 0 - 1 at
    // the minimum. 4 + 3 gives 7, is cut to 5 and runs add before max; 1 - 3 gives -2, is raised
    // to 0 and runs reduce before min.
    for (const Case& c : {Case{2, 0, {}, 2}, Case{5, 1, {}, 5}, Case{0, -1, {}, 0}, Case{4, 3, {"add", "max"}, 5},
                          Case{1, -3, {"reduce", "min"}, 0}, Case{2, 1, {"add"}, 3}}) {
        logged_property p = make(c.from, 0, 5);
        list->CHANGE_COUNT(&p, c.add);
        EXPECT_EQ(p.count, c.to) << c.from << " + " << c.add;
        EXPECT_EQ(p.calls, c.hooks) << c.from << " + " << c.add;
    }
    logged_property quiet = make(1, 0, 5);
    list->CHANGE_COUNT(&quiet, 2, true);
    EXPECT_EQ(quiet.count, 3);
    EXPECT_TRUE(quiet.calls.empty()) << "ignore_actions";
    // The minimum is 1 here, so -2 is raised to 1 and not to 0.
    logged_property set = make(1, 1, 5);
    properties::SET_COUNT(&set, 9);
    EXPECT_EQ(set.count, 5);
    properties::SET_COUNT(&set, -2);
    EXPECT_EQ(set.count, 1);
    // The 3 replaces the cap of 5 and is not added to it. SET_MAX_COUNT then fills the count from
    // 1 up to that new cap.
    properties::CHANGE_MAX_COUNT(&set, 3);
    properties::SET_MAX_COUNT(&set);
    EXPECT_EQ(set.count, 3);
    EXPECT_TRUE(set.calls.empty()) << "set operations call no hooks";
}

TEST(Properties, AFullCountPushedFurtherEarnsAHigherCap) {
    eng::World world;
    properties* list = world.createObject("owner")->addComponent<properties>();
    logged_property p = make(5, 0, 5);
    p.auto_increase = true;
    // One raise is allowed. Every push against the full count earns 0.5 of the needed 1, so two
    // pushes pay for it.
    p.max_increase_count = 1;
    p.auto_next_increase_step = 0.5f;
    p.auto_next_increase_need = 1;
    list->CHANGE_COUNT(&p, 1);
    EXPECT_EQ(p.count, 5);
    EXPECT_FLOAT_EQ(p.auto_next_increase_cur, 0.5f);
    EXPECT_TRUE(p.calls.empty());
    // 0.5 + 0.5 reaches the needed 1: the raise is counted and the progress starts again from 0.
    list->CHANGE_COUNT(&p, 1);
    EXPECT_EQ(p.increase_count, 1);
    EXPECT_EQ(p.auto_next_increase_cur, 0);
    EXPECT_EQ(p.count, 5) << "the raise takes effect for later changes";
    // The cap is now higher, so 5 + 1 passes as an ordinary add.
    list->CHANGE_COUNT(&p, 1);
    EXPECT_EQ(p.count, 6);
    list->CHANGE_COUNT(&p, 1);
    EXPECT_EQ(p.auto_next_increase_cur, 0) << "no progress once the raises are used up";
    p.clear_increase();
    EXPECT_EQ(p.increase_count, 0);
}

TEST(Properties, EachBikeGetsPrivateCopiesFoundByName) {
    ride_testing::ride_world r;
    properties* a = r.B->PROPS.get();
    property* speed = a->GET_ID("speed");
    ASSERT_NE(speed, nullptr);
    // The copy points back to the list that owns it.
    EXPECT_EQ(speed->PROP, a);
    EXPECT_NE(speed, r.content.findAsset("bike_speed")) << "the authored asset is never changed";
    EXPECT_EQ(a->GET_ID("no such"), nullptr);
    a->SET_COUNT("no such", 3);  // nothing
    property* nitro = a->GET_ID("nitro");
    // The copy is set to 1 and the asset must still read 0, or a change on one bike would leak
    // into others made from it.
    properties::SET_COUNT(nitro, 1);
    EXPECT_EQ(static_cast<property*>(r.content.findAsset("bike_nitro"))->count, 0);
}

TEST(Properties, TheStandardRiderListReplacesARidersListByReferenceAndEmptiesOthers) {
    ride_testing::ride_world r;
    // The local called life holds the bike_speed asset. The test compares pointers only, so two
    // different assets are enough.
    auto* life = static_cast<property*>(r.content.findAsset("bike_speed"));
    auto* nitro = static_cast<property*>(r.content.findAsset("bike_nitro"));
    ASSERT_NE(life, nullptr);
    ASSERT_NE(nitro, nullptr);
    r.g->DBG->standart_biker_props = {life, nitro};

    properties* rider = r.hero->PROPS.get();
    ASSERT_NE(rider, nullptr);
    rider->set_standart_props();
    // Because the list holds the assets themselves, a count changed through it would change the
    // shared asset.
    EXPECT_EQ(rider->PROPS, (std::vector<property*>{life, nitro})) << "the shared assets, not copies";

    properties* bike_list = r.B->PROPS.get();
    bike_list->set_standart_props();
    EXPECT_TRUE(bike_list->PROPS.empty()) << "an object without a rider gets an empty list";
}
