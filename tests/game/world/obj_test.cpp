// The living object: damage and heal through change_life, the hit cooldown on real time, the
// hero's shield charges, and the player's registries.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

// A hit sets culldown to about 1 s, and further damage is refused until it reaches 0, so every
// later damage check here depends on how many frames were stepped since the last accepted hit.
TEST(LivingObject, DamageStartsARealTimeCooldownThatIgnoresFurtherHits) {
    ride_world r;
    obj& O = *r.hero->OBJ;
    const float life = O.life_prop_ID->count;
    EXPECT_FALSE(O.change_life(0, "nothing")) << "a zero change never applies";
    EXPECT_TRUE(O.change_life(-1, "test"));
    EXPECT_FALSE(O.change_life(-1, "test")) << "the second hit of the frame is ignored";
    EXPECT_FLOAT_EQ(O.life_prop_ID->count, life - 1);
    EXPECT_TRUE(O.less_life_culldown);
    // At time scale 0.1 the cooldown still runs on real time: about 1 s of frames ends it.
    eng::Time::setTimeScale(0.1f);
    // 30 frames of 1/60 s take 0.5 off the cooldown; at time scale 0.1, scaled time would have
    // taken off only 0.05.
    r.step(30);
    EXPECT_NEAR(O.culldown, 0.5f, 0.02f);
    r.step(31);
    EXPECT_EQ(O.culldown, 0);
    EXPECT_TRUE(O.change_life(-1, "test"));
    eng::Time::setTimeScale(0);
    EXPECT_FALSE(O.change_life(1, "heal")) << "paused: nothing changes";
    eng::Time::setTimeScale(1);
    EXPECT_TRUE(O.change_life(1, "heal"));
    // No frame ran since the last hit, so this is still that hit's cooldown, and the heal was
    // accepted while it was running.
    EXPECT_GT(O.culldown, 0.9f) << "a heal starts no cooldown of its own";
}

TEST(LivingObject, ShieldChargesAbsorbDamageButNotHealsOrZeroChanges) {
    ride_world r;
    obj& O = *r.hero->OBJ;
    game_state::_player_perks* shield = r.g->GSTATE->player_perks_shield;
    ASSERT_NE(shield, nullptr);
    shield->perk_greater = 2;
    const float life = O.life_prop_ID->count;
    // Half a point of damage costs a whole charge: charges count hits, not the amount of damage.
    O.change_life(-0.5f, "test");
    O.change_life(0, "test");
    EXPECT_EQ(shield->perk_greater, 1) << "damage used one charge; the zero change none";
    EXPECT_FLOAT_EQ(O.life_prop_ID->count, life) << "the charge absorbed the hit";
    r.step(61);
    EXPECT_NEAR(O.culldown, 0.1f, 1e-6f) << "held at 0.1 while charges remain";
    O.change_life(1, "heal");
    EXPECT_EQ(shield->perk_greater, 1) << "a heal never burns a charge";
    // The cooldown still stands at 0.1 here, yet the hit takes the last charge, so the held value
    // does not keep the shield from working.
    O.change_life(-1, "test");
    EXPECT_EQ(shield->perk_greater, 0);
    EXPECT_FLOAT_EQ(O.life_prop_ID->count, life);
    r.step(61);
    EXPECT_TRUE(O.change_life(-1, "test")) << "without charges, after the cooldown, damage applies";

    // A hero already at 0 keeps his charges.
    O.set_life(0);
    shield->perk_greater = 1;
    r.step(61);
    EXPECT_FALSE(O.change_life(-1, "test"));
    EXPECT_EQ(shield->perk_greater, 1);
}

TEST(LivingObject, LivingObjectsEnterTheRegistriesOnceAndLeaveOnDisable) {
    ride_world r;
    obj* O = r.hero->OBJ.get();
    // Counts matches instead of stopping at the first one, so a double registration would show as
    // 2.
    auto count = [&] {
        int n = 0;
        for (auto& e : r.PL->objs) n += e.get() == O;
        return n;
    };
    EXPECT_EQ(count(), 1);
    O->reset();
    EXPECT_EQ(count(), 1) << "no duplicate registration";
    O->setEnabled(false);
    EXPECT_EQ(count(), 0);
    O->setEnabled(true);
    EXPECT_EQ(count(), 0) << "entered one physics step after the enable";
    r.step();
    EXPECT_EQ(count(), 1);
}
