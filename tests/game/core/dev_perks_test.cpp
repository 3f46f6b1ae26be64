// The developer switch behind --perk: on the ride's first frame it gives the named perks and
// refreshes the hero, so the shield shows its charges; a name the progress state lacks is skipped.
#include <gtest/gtest.h>

#include "game/core/G.h"
#include "game/core/dev_perks.h"
#include "game/core/game_state.h"
#include "game/player/player.h"
#include "game/player/shield.h"
#include "tests/game/player/ride_world.h"

TEST(DevPerks, GivesThePerksOnceAndTheShieldShowsThem) {
    ride_testing::ride_world r;
    auto* d = r.world.createObject("dev_perks")->addComponent<dev_perks>();
    d->perks = {{"no_such_perk", 2}, {"shield", 2}};
    r.step();
    EXPECT_FALSE(d->enabled()) << "it acts once";
    EXPECT_FLOAT_EQ(r.g->GSTATE->player_perks_shield->perk_greater, 2);
    EXPECT_EQ(r.PL->SHIELD->shields_count, 2);
    EXPECT_TRUE(r.PL->SHIELD->GO->activeSelf());
}
