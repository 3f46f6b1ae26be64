// The story's queries and its cursor: the current part and event with the skip rules, side events
// by number, labels, rewards, the switches without an event, the reset from the stored keys and a
// save and load of the cursor over a fresh store.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_side.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

// The name matters beyond printing: preference keys are built from it, as in p1_a_event_fin. The
// caller keeps the returned owner alive, because the story itself holds only raw pointers.
template <class A> std::unique_ptr<A> named(const std::string& name) {
    auto a = std::make_unique<A>();
    a->name = name;
    return a;
}

// A save store, the key scheme and the screen groups behind the hub, in a data folder of the
// test's own, with a story of two parts built by each test.
class StoryCursor : public ::testing::Test {
protected:
    // The scene comes first because the hub's pointers are looked up in it, and G::AME is set once
    // the hub is filled. The data folder variable is a member, so it is already in place when the
    // prefs component starts. A failed build ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        scene = std::make_unique<testing_support::TestWorld>();
        ASSERT_TRUE(scene->build(R"([
          {"name": "prefs", "components": [{"type": "OrvoPrefs", "autostart": true}]},
          {"name": "managers", "components": [{"type": "save_load"}, {"type": "event_controller"}, {"type": "nui"}]}
        ])"));
        eng::GameObject* m = scene->find("managers");
        hub = std::make_unique<G>();
        hub->ORVOPREFS = scene->find("prefs")->getComponent<OrvoPrefs>();
        hub->SL = sl = m->getComponent<save_load>();
        hub->EVENT = events = m->getComponent<event_controller>();
        hub->NUI = ui = m->getComponent<nui>();
        hub->STORY = &story;
        G::AME = hub.get();
        story.name = "story";
    }
    // Members are destroyed after TearDown, so the global pointer is cleared first and cannot
    // outlive the hub it points to.
    void TearDown() override { G::AME = nullptr; }

    // Appends an event to the part, with road trips named after it: "b" with 3 trips gets b_rt0,
    // b_rt1 and b_rt2. The fixture owns both kinds, and since each object sits on the heap, the
    // raw pointers handed out stay valid when the vectors grow.
    s_event* add_event(s_part& part, const std::string& name, int trips = 0) {
        events_.push_back(named<s_event>(name));
        s_event* ev = events_.back().get();
        for (int i = 0; i < trips; ++i) {
            trips_.push_back(named<s_roadtrip>(name + "_rt" + std::to_string(i)));
            ev->roadtrips.push_back(trips_.back().get());
        }
        part.story_part_events.push_back(ev);
        return ev;
    }

    // Declaration order counts here: data_dir needs dir's path, and destruction runs backwards, so
    // the scene and hub are gone before the variable and the folder are.
    test::TempDir dir;
    test::ScopedEnv data_dir{"DUSKROVER_DATA_DIR", dir.path().c_str()};
    std::unique_ptr<testing_support::TestWorld> scene;
    std::unique_ptr<G> hub;
    save_load* sl = nullptr;
    event_controller* events = nullptr;
    nui* ui = nullptr;
    s_main story;
    s_part part1, part2;
    std::vector<std::unique_ptr<s_event>> events_;
    std::vector<std::unique_ptr<s_roadtrip>> trips_;
};

TEST_F(StoryCursor, EveryRaceWonLeavesNoCurrentPartButTheLastOneStaysLast) {
    part1.name = "p1";
    part2.name = "p2";
    add_event(part1, "a");
    s_event* b = add_event(part2, "b");
    story.story_parts = {&part1, &part2};
    // With both races won the current queries find nothing, while the last ones fall back to the
    // final part and its event.
    part1.race_finished = part2.race_finished = true;
    EXPECT_EQ(story.cur_s_part(), nullptr);
    EXPECT_EQ(story.get_cur_event(), nullptr);
    EXPECT_EQ(story.last_s_part(), &part2);
    EXPECT_EQ(story.get_last_cur_event(), b);

    // Part two is current again, but its only event is finished. The current event is still null,
    // and only the last-event query answers b.
    part2.race_finished = false;
    b->event_finished = true;
    EXPECT_EQ(story.get_cur_event(), nullptr) << "every event of the part is done";
    EXPECT_EQ(story.get_last_cur_event(), b) << "the last one stands for the part";
}

TEST_F(StoryCursor, AnOpenedItemSkipsItsEventAndSavesInTheSameLookUp) {
    part1.name = "p1";
    item gun;
    gun.name = "gun";
    s_event* a = add_event(part1, "a");
    s_event* b = add_event(part1, "b");
    story.story_parts = {&part1};
    a->skip_if_item_opened = &gun;
    EXPECT_EQ(story.get_cur_event(), a) << "the item is not open yet";
    // Only the item changes between the two look-ups, so the skip must be decided inside
    // get_cur_event. That query therefore writes: it finishes a, stores its key and moves on to b.
    gun.open = true;
    EXPECT_EQ(story.get_cur_event(), b);
    EXPECT_TRUE(a->event_finished);
    EXPECT_EQ(OrvoPrefs::GetInt("p1_a_event_fin"), 1) << "saved by the look-up itself";
    EXPECT_EQ(OrvoPrefs::GetInt("p1_b_event_fin"), 0);
}

TEST_F(StoryCursor, SideEventsArePickedByNumberModuloTheirCount) {
    // Asked before any side is added, when the count used as divisor is still zero.
    EXPECT_EQ(story.get_side_by_ID(3), nullptr) << "no side events: none, not a division by zero";
    std::vector<std::unique_ptr<s_event_side>> sides;
    for (int i = 0; i < 4; ++i) {
        sides.push_back(named<s_event_side>("side" + std::to_string(i)));
        story.all_sides.push_back(sides.back().get());
    }
    // Negative numbers wrap to the end of the list: -3 gives -3 + 4 = 1 and -1 gives 3. A bare C++
    // remainder would leave -3 and index outside the list. Above the count, 5 and 7 give 1 and 3.
    struct { int id, index; } cases[] = {{1, 1}, {5, 1}, {-3, 1}, {0, 0}, {4, 0}, {-1, 3}, {7, 3}};
    for (const auto& c : cases) EXPECT_EQ(story.get_side_by_ID(c.id), story.all_sides[c.index]) << c.id;
}

TEST_F(StoryCursor, LabelsAreLiteralWithADollarAndCountTheirRoadTrips) {
    s_event* one = add_event(part1, "one", 1);
    one->descriptionID = "ev_one";
    EXPECT_EQ(one->get_lable(), localization::text("ev_one")) << "a single road trip has no counter";
    // A dollar anywhere makes the text literal and all dollars are dropped; without one, the ID
    // goes through localization as above.
    one->descriptionID = "Big $race$ day";
    EXPECT_EQ(one->get_lable(), "Big race day");

    s_event* three = add_event(part1, "three", 3);
    three->descriptionID = "$Convoy";
    // The counter needs several road trips and a screen group other than special_place. It shows
    // cur_roadtrip over the number of trips, so the index doubles as the count of trips won.
    ui->cur_group = "game";
    EXPECT_EQ(three->get_lable(), "Convoy 0/3");
    three->cur_roadtrip = 1;
    EXPECT_EQ(three->get_lable(), "Convoy 1/3");
    ui->cur_group = "special_place";
    EXPECT_EQ(three->get_lable(), "Convoy") << "no counter inside the place";
    ui->cur_group = "game";
    // cur_roadtrip is still 1, so this is the current trip. Its own label replaces the event's and
    // carries no counter.
    three->roadtrips[1]->descriptionID = "$Second leg";
    EXPECT_EQ(three->get_lable(), "Second leg") << "the road trip's own label wins";
    // Index 3 is one past the last of three trips, so no trip is current and the event's label
    // returns with a full counter.
    three->cur_roadtrip = 3;
    EXPECT_EQ(three->get_lable(), "Convoy 3/3") << "every road trip won";
}

TEST_F(StoryCursor, RewardsFallBackToTheEventsOwn) {
    item coins, bike;
    s_event* ev = add_event(part1, "ev", 2);
    ev->rewards = {&coins};
    // Only the second trip has rewards, so moving cur_roadtrip over 0, 1 and 2 covers an empty
    // list, an own list and an index past the end.
    ev->roadtrips[1]->rewards = {&bike};
    EXPECT_EQ(ev->get_rewards(), ev->rewards) << "the first road trip has none of its own";
    ev->cur_roadtrip = 1;
    EXPECT_EQ(ev->get_rewards(), ev->roadtrips[1]->rewards);
    ev->cur_roadtrip = 2;
    EXPECT_EQ(ev->get_rewards(), ev->rewards) << "no current road trip after the last";
}

TEST_F(StoryCursor, TotalRewardsAddTheEventsAndEveryRoadTripsOfOneType) {
    item_type gold, heroism;
    gold.name = "gold";
    heroism.name = "heroism";
    item coins10, coins25, medal, untyped;
    coins10.TYPE = &gold;
    coins10.count = 10;
    coins25.TYPE = &gold;
    coins25.count = 25;
    medal.TYPE = &heroism;
    medal.count = 3;
    untyped.count = 99;
    s_event* ev = add_event(part1, "ev", 3);
    // The null entries must be skipped, and the item without a type must not add its 99 to any
    // total.
    ev->rewards = {&coins10, nullptr, &medal, &untyped};
    ev->roadtrips[0]->rewards = {&coins25};
    ev->roadtrips[2]->rewards = {&coins25, &medal, nullptr};
    // A null road trip must be passed over too, at the very index cur_roadtrip is given next.
    ev->roadtrips.push_back(nullptr);
    ev->cur_roadtrip = 3;  // every road trip counts, whichever is current
    // Gold is 10 from the event plus 25 from each of two trips, 60 in all; heroism is 3 + 3 = 6.
    // An unknown type totals 0.
    struct { const char* type; float total; } cases[] = {{"gold", 60}, {"heroism", 6}, {"prize", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ev->get_total_reward(c.type), c.total) << c.type;
}

TEST_F(StoryCursor, WithoutAnyEventTheSwitchesAnswerAsANewEvent) {
    story.story_parts = {&part1};  // a part without events
    EXPECT_EQ(story.get_last_cur_event(), nullptr);
    // Comparing with a default event instead of literals keeps this test right when a default
    // changes.
    const s_event fresh;
    EXPECT_EQ(story.get_cur_shop_upgrade_enable(), fresh.shop_upgrade_enable);
    EXPECT_EQ(story.get_cur_photocamera_enable(), fresh.photocamera_enable);
    EXPECT_EQ(story.get_cur_game_trial_mode(), fresh.game_trial_mode);
    EXPECT_EQ(story.get_cur_game_no_interstitial(), fresh.no_interstitial);
    EXPECT_EQ(story.get_cur_hide_place_biker(), fresh.hide_place_biker);
    EXPECT_EQ(story.get_cur_visible_plane_in_angar(), fresh.visible_plane_in_angar);

    // Trial mode follows the running event unless it is a place.
    s_event* last = add_event(part1, "last");
    // This event belongs to no part, so a true answer can only have come from the event
    // controller.
    s_event running;
    running.game_trial_mode = true;
    events->current = &running;
    EXPECT_TRUE(story.get_cur_game_trial_mode());
    s_event_place place;
    place.game_trial_mode = true;
    events->current = &place;
    // The place's own true is ignored, and the answer comes from the story's last event.
    EXPECT_EQ(story.get_cur_game_trial_mode(), last->game_trial_mode);
}

TEST_F(StoryCursor, StartUpRemovesHiddenEventsAndClearsFromTheStoredKeys) {
    part1.name = "p1";
    s_event* kept = add_event(part1, "kept");
    s_event* hidden = add_event(part1, "hidden");
    s_event* with_cs = add_event(part1, "with_cs");
    hidden->HIDE_IN_BUILD = true;
    place_cutscene cs;
    with_cs->cutscene = &cs;
    story.story_parts = {&part1};
    // This key holds the event's name without its part's. A plain event counts as seen when -1 is
    // stored.
    OrvoPrefs::SetInt("new_finished_kept", -1);
    OrvoPrefs::SetInt("new_finished_with_cs", -1);
    // Leftover progress, so the zeros and the false checked below prove a real reset.
    kept->event_finished = true;
    kept->cur_roadtrip = kept->cur_roadtrip_part = 2;

    // Hidden events leave the part's list before the reset walks over it; the other events keep
    // their order.
    story.exclude_dbg();
    story.clear_all_events();
    EXPECT_EQ(part1.story_part_events, (std::vector<s_event*>{kept, with_cs}));
    EXPECT_TRUE(kept->new_finished);
    EXPECT_FALSE(kept->event_finished);
    EXPECT_EQ(kept->cur_roadtrip, 0);
    EXPECT_EQ(kept->cur_roadtrip_part, 0);
    EXPECT_FALSE(with_cs->new_finished) << "an unwatched cut-scene shows the event as new";
    // With a cut-scene, both stored keys are needed before the event stops showing as new.
    OrvoPrefs::SetInt("cutscene_finished_with_cs", 1);
    with_cs->clear();
    EXPECT_TRUE(with_cs->new_finished && with_cs->cutscene_finished);

    s_event_side side;
    side.name = "side";
    // A stored value alone does not set the flag when a side event is cleared.
    OrvoPrefs::SetInt("new_finished_side", 3);
    side.clear();
    EXPECT_FALSE(side.new_finished) << "a side event's seen flag comes from its preparation";
    // The same call stores different values by kind: a side event writes its side_ID over the 3, a
    // plain event writes -1.
    save_load::save_new_finished(side);
    save_load::save_new_finished(*kept);
    EXPECT_EQ(OrvoPrefs::GetInt("new_finished_side"), side.side_ID);
    EXPECT_EQ(OrvoPrefs::GetInt("new_finished_kept"), -1);
}

TEST_F(StoryCursor, TheCursorSurvivesASaveAndALoadButNotItsRoadPart) {
    part1.name = "p1";
    s_event* a = add_event(part1, "a", 1);
    s_event* b = add_event(part1, "b", 3);
    story.story_parts = {&part1};
    a->event_finished = a->cutscene_finished = true;
    // Index 2 is the last of b's three trips, so it is a position the event really has.
    b->cur_roadtrip = 2;
    b->cur_roadtrip_part = 1;
    sl->save_story();

    // Wiping the progress in memory means the values checked after the load can only come from the
    // store.
    for (s_event* ev : {a, b}) ev->clear();
    sl->load_story();
    EXPECT_TRUE(a->event_finished && a->cutscene_finished);
    EXPECT_EQ(b->cur_roadtrip, 2);
    EXPECT_EQ(b->cur_roadtrip_part, 0) << "an event resumes at the first part of its road trip";
    EXPECT_EQ(story.get_cur_event(), b);
}

TEST_F(StoryCursor, ASeedOfZeroKeepsEachRoadTripsOwn) {
    s_event* ev = add_event(part1, "ev", 2);
    ev->roadtrips[0]->seed = 11;
    ev->roadtrips[1]->seed = 22;
    // Zero means no override, so both seeds stay. Any other value, such as 7, is written to every
    // road trip and not just the current one.
    ev->seed_btn_prepare(0);
    EXPECT_EQ(ev->roadtrips[0]->seed, 11);
    EXPECT_EQ(ev->roadtrips[1]->seed, 22);
    ev->seed_btn_prepare(7);
    EXPECT_EQ(ev->roadtrips[0]->seed, 7);
    EXPECT_EQ(ev->roadtrips[1]->seed, 7);
}

}  // namespace
