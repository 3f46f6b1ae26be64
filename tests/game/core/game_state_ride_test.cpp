// The perks' base values for a road trip come from the hero's bike and gun.
#include <gtest/gtest.h>

#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "tests/game/player/ride_world.h"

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
    gs->set_player_perks_greater("bullet", 3);
    gs->prepare_props();
    for (const auto& c : cases) EXPECT_EQ(gs->get_player_perks(c.name).standart, c.base) << c.name;
    EXPECT_EQ(gs->get_player_perks("bullet").perk_greater, 0);
    ASSERT_NE(r.hero->gunS, nullptr);
    EXPECT_EQ(gs->get_player_perks("bullet").standart, r.hero->gunS->get_actual_lvl("bullets"));
    EXPECT_EQ(gs->get_player_perks("damage").standart, r.hero->gunS->get_actual_lvl("power"));
}
