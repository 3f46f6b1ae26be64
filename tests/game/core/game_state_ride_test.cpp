// The perks for a road trip: base values from the hero's bike and gun, bonuses cleared, and the
// road trip's starting perks.
#include <gtest/gtest.h>

#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/shop/item_perk.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "tests/game/player/ride_world.h"

// Checks how prepare_props sets up the perks for a ride, where standart holds the base value and
// perk_greater the bonus on top. The first test writes known counts into the bike's properties and
// compares the bases with them and with the gun's own levels. The second puts a local event in
// place of the current one and checks which bonuses its road trip leaves.
TEST(ProgressOnTheRoad, PreparePropsTakesTheBaseValuesFromTheHerosBikeAndGun) {
    ride_testing::ride_world r;
    game_state* gs = r.g->GSTATE.get();
    properties* bike_props = r.B->PROPS.get();
    ASSERT_NE(gs, nullptr);
    ASSERT_NE(bike_props, nullptr);
    // Counts with fractions, set directly so the limits do not interfere: halves go to the even side.
    struct { const char* name; float count; int base; } cases[] = {
        {"speed", 3.6f, 4}, {"handling", 2.5f, 2}, {"nitro_lvl", 1.2f, 1}};
    for (const auto& c : cases) {
        property* p = bike_props->GET_ID(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        p->count = c.count;
    }
    // A bonus set beforehand, so that the 0 found later shows it was cleared.
    gs->set_player_perks_greater("bullet", 3);
    gs->prepare_props();
    for (const auto& c : cases) EXPECT_EQ(gs->get_player_perks(c.name).standart, c.base) << c.name;
    EXPECT_EQ(gs->get_player_perks("bullet").perk_greater, 0);
    ASSERT_NE(r.hero->gunS, nullptr);
    EXPECT_EQ(gs->get_player_perks("bullet").standart, r.hero->gunS->get_actual_lvl("bullets"));
    EXPECT_EQ(gs->get_player_perks("damage").standart, r.hero->gunS->get_actual_lvl("power"));
}

TEST(ProgressOnTheRoad, PreparePropsClearsEveryBonusThenGivesTheRoadTripsStartingPerks) {
    ride_testing::ride_world r;
    game_state* gs = r.g->GSTATE.get();
    event_controller* events = r.g->EVENT.get();
    ASSERT_NE(events, nullptr);
    ASSERT_GE(gs->player_perks.size(), 2u);
    // Starting from 5 separates the outcomes: a cleared perk reads 0 and the given one 2, where
    // adding without clearing would read 7.
    for (auto& p : gs->player_perks) p.perk_greater = 5;
    item_perk* given = gs->player_perks[1].item_->is_perk();
    ASSERT_NE(given, nullptr);

    s_roadtrip first, second;
    // The entry without a perk must be passed over without harm.
    second.perks_on_start = {{given, 2}, {nullptr, 7}};
    s_event ev;
    ev.roadtrips = {&first, &second};
    // The index counts from 0, so this is the second trip. The first has no starting perks, and
    // picking it by mistake would leave the given perk at 0.
    ev.cur_roadtrip = 1;
    // The event is a local that dies before the ride world, so the old pointer is put back right
    // after each call.
    s_event* before = events->current;
    events->current = &ev;
    gs->prepare_props();
    events->current = before;
    for (const auto& p : gs->player_perks)
        EXPECT_EQ(p.perk_greater, p.item_ == given ? 2.0f : 0.0f) << p.item_->name;

    // Without a running road trip no perk starts raised.
    ev.cur_roadtrip = 2;
    events->current = &ev;
    gs->prepare_props();
    events->current = before;
    // The index 2 is one past the last trip. The perk still held 2 from the call before, so 0
    // means it was cleared again.
    EXPECT_EQ(gs->get_player_perks(given).perk_greater, 0.0f);
}
