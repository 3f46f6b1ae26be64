// The story's data model: what a new asset of each kind holds, the kind casts, and the story file
// the game ships loading whole.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "game/story/s_event.h"
#include "game/story/s_event_daily.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_race.h"
#include "game/story/s_event_side.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"

// The objects are built in code and no content is loaded, so the values come from the types' own
// initialisers. Changing a default there means changing it here too.
TEST(StoryModel, NewAssetsHoldTheirAuthoredDefaults) {
    const s_event ev;
    // Each row carries the switch's name so that a failure says which default moved. The first six
    // are on and the rest are off.
    struct { const char* name; bool value, expected; } switches[] = {
        {"shop_upgrade_enable", ev.shop_upgrade_enable, true}, {"photocamera_enable", ev.photocamera_enable, true},
        {"perk_wheel_enable", ev.perk_wheel_enable, true}, {"hide_jump_combo", ev.hide_jump_combo, true},
        {"hide_closecall_combo", ev.hide_closecall_combo, true}, {"hide_backwheel_combo", ev.hide_backwheel_combo, true},
        {"game_trial_mode", ev.game_trial_mode, false}, {"no_interstitial", ev.no_interstitial, false},
        {"visible_plane_in_angar", ev.visible_plane_in_angar, false}, {"arcade", ev.arcade, false},
        {"immediately_start", ev.immediately_start, false}, {"skip_fin_screen", ev.skip_fin_screen, false},
        {"no_music_on_start", ev.no_music_on_start, false}, {"report_hero_damage", ev.report_hero_damage, false},
        {"HIDE_IN_BUILD", ev.HIDE_IN_BUILD, false}, {"hide_place_biker", ev.hide_place_biker, false},
        {"cutscene_autostart", ev.cutscene_autostart, false}, {"roadtrips_autostart", ev.roadtrips_autostart, false},
        {"bomb_100_percent_targeting", ev.bomb_100_percent_targeting, false},
    };
    for (const auto& s : switches) EXPECT_EQ(s.value, s.expected) << s.name;
    EXPECT_EQ(ev.light_mode, s_event::_light_mode::seed);

    const s_roadtrip rt;
    EXPECT_TRUE(rt.extralife_enable);
    // The flags are joined with "or", so a single one set fails the check, though the message will
    // not tell which.
    EXPECT_FALSE(rt.start_ride_on || rt.cant_skip_roll_perk || rt.seed_road_builder || rt.seed_road_group || rt.seed_atmosphere_group);
    EXPECT_EQ(rt.last_part_event, s_roadtrip::_last_part_event::win_roadtrip);

    const s_part part;
    EXPECT_EQ(part.race_heroism_wall, 100);
    EXPECT_TRUE(part.side_enable && part.daily_enable);
    EXPECT_EQ(s_event_daily().bottle_count, 30);
    EXPECT_EQ(s_event_race().total_laps, 1);
    EXPECT_EQ(s_main().side_id, 1);
}

TEST(StoryModel, EachKindCastsToItselfAndToNothingElse) {
    s_event plain;
    s_event_daily daily;
    s_event_place place;
    s_event_race race;
    s_event_side side;
    // Each row sets at most the one flag of its own kind and the plain event sets none, so the
    // loop also checks that each kind refuses the other three casts.
    struct { s_event* ev; bool race, side, daily, place; } cases[] = {
        {&plain, false, false, false, false}, {&daily, false, false, true, false}, {&place, false, false, false, true},
        {&race, true, false, false, false}, {&side, false, true, false, false},
    };
    for (const auto& c : cases) {
        // A matching cast must return the very same object, and a mismatch must return null, so
        // callers can use these methods as a type test.
        EXPECT_EQ(c.ev->is_race(), c.race ? static_cast<s_event*>(c.ev) : nullptr);
        EXPECT_EQ(c.ev->is_side(), c.side ? static_cast<s_event*>(c.ev) : nullptr);
        EXPECT_EQ(c.ev->is_daily(), c.daily ? static_cast<s_event*>(c.ev) : nullptr);
        EXPECT_EQ(c.ev->is_place(), c.place ? static_cast<s_event*>(c.ev) : nullptr);
    }
}

TEST(StoryModel, TheShippedStoryLoadsWithEveryKindAndReference) {
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    // The message is built only when the load fails, so front() is not reached after a good load;
    // a failed load has to leave at least one error.
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    const s_main* story = content.asset<s_main>("story_root");
    ASSERT_NE(story, nullptr);
    // The counts are pinned to the shipped content, so adding a part, a side event or an opponent
    // means updating them. The ASSERT checks stop the test before a missing object is used or an
    // empty list is indexed.
    ASSERT_EQ(story->story_parts.size(), 2u);
    EXPECT_EQ(story->all_sides.size(), 4u);
    ASSERT_NE(story->race_template, nullptr);
    EXPECT_EQ(story->race_template->standart_opponents.size(), 3u);
    ASSERT_EQ(story->race_template->roadtrips.size(), 1u);
    EXPECT_EQ(story->race_template->roadtrips[0]->parts.size(), 5u);
    // The race template differs here from a new road trip, whose last part wins the trip.
    EXPECT_EQ(story->race_template->roadtrips[0]->last_part_event, s_roadtrip::_last_part_event::repit);
    // The story is read through const pointers, hence the cast before is_place. Each listed place
    // must really be of the place kind.
    for (const s_event* place : story->places) EXPECT_NE(const_cast<s_event*>(place)->is_place(), nullptr) << place->name;
    ASSERT_FALSE(story->dailies.empty());
    EXPECT_NE(story->dailies[0]->is_daily(), nullptr);
    EXPECT_NE(story->arcade, nullptr);
    // Every fin place and cut-scene place is one of the story's places.
    for (const s_part* part : story->story_parts)
        for (const s_event* ev : part->story_part_events) {
            // The cut-scene place is optional. Where one is set, looking it up by name shows that
            // the story lists it, which a filled pointer alone would not prove.
            if (ev->cutscene_place) {
                EXPECT_NE(story->get_place_event(ev->cutscene_place->name), nullptr) << ev->name;
            }
            // The finish place of a road trip follows the same rule: it may be null, but a set one
            // must be found by name.
            for (const s_roadtrip* rt : ev->roadtrips)
                if (rt->fin_place) {
                    EXPECT_NE(story->get_place_event(rt->fin_place->name), nullptr) << rt->name;
                }
        }
    const g_event* target = content.asset<g_event>("ge_skulls20");
    ASSERT_NE(target, nullptr);
    // cut_name is the event's name without its trailing count: ge_skulls20 gives ge_skulls.
    EXPECT_EQ(target->cut_name, "ge_skulls");
}
