// A gun's stats read for the hero: his actual level of a stat (with the bullet cap taken back from
// his upgrades), the damage of a shot, the bullet rows of the HUD, an aim point's counter and the
// shop, and the shop rows of a stat; and the gun aim point loading its bullets from the hero's gun.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/symbols.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/gun_props.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The shipped ride with a gun of the given stats beside the hero's own, and his upgrade and perk
// records at hand.
struct gun_world : ride_world {
    gun_world() {
        gs = G::get(&G::GSTATE);
        ui = G::get(&G::NUI);
        upgrade = hero->PROPS->GET_ID("gun_bullets");
        bullet = G::get(&G::SYM)->bs_single_bullet;
        ui->cur_group = "game";
    }
    gun_props* gun(std::vector<gun_props::_prop> stats) {
        auto* g = world.createObject("gun")->addComponent<gun_props>();
        g->prop = std::move(stats);
        return g;
    }
    // An aim point outside the ride (never enabled, so it takes no aiming of the hero's).
    aim_point* counter_of(int max, int left) {
        eng::GameObject* go = world.createObject("aim");
        go->setActive(false);
        auto* ap = go->addComponent<aim_point>();
        ap->group_name = "gun_aiming";
        ap->max_bullets_count = max;
        ap->bullets_count = left;
        return ap;
    }
    std::string bullets(int n) const {
        std::string s;
        for (int k = 0; k < n; ++k) s += bullet;
        return s;
    }
    game_state* gs = nullptr;
    nui* ui = nullptr;
    property* upgrade = nullptr;
    std::string bullet;
};

const std::string kGreen = "<color=#3DAC90FF>";
const std::string kGold = "<color=#EEC43CFF>";

}  // namespace

TEST(GunProps, TheBulletLevelAddsUpgradesAndPerkAndTakesAnythingAboveNineBackFromTheUpgrades) {
    gun_world r;
    ASSERT_NE(r.upgrade, nullptr);
    gun_props* g = r.gun({{"bullets", 3}, {"power", 2}});
    struct Case {
        float upgrade, perk;
        int level;
        float upgrade_after;
    };
    const Case cases[] = {
        {6, 2, 9, 4},       // 11 bullets: the two above nine come off the upgrades
        {4, 2, 9, 4},       // exactly nine: nothing changes
        {2, 0, 5, 2},
        {1.5f, 2.5f, 7, 1.5f},  // each part rounded, halves to the even side: 3 + 2 + 2
        {20, 0, 9, 6},
    };
    for (const Case& c : cases) {
        r.upgrade->count = c.upgrade;
        r.gs->get_player_perks("bullet").perk_greater = c.perk;
        EXPECT_EQ(g->get_actual_lvl("bullets"), c.level) << c.upgrade << " + perk " << c.perk;
        EXPECT_FLOAT_EQ(r.upgrade->count, c.upgrade_after) << c.upgrade << " + perk " << c.perk;
    }
    r.gs->get_player_perks("bullet").perk_greater = 0;
    r.gs->get_player_perks("damage").perk_greater = 3;
    EXPECT_EQ(g->get_actual_lvl("power"), 5) << "the damage perk adds to the power, the hero has no power upgrade";
    EXPECT_EQ(g->get_actual_lvl("attempts"), -1 + static_cast<int>(r.hero->PROPS->GET_ID("gun_attempts")->count))
        << "a stat the gun lacks starts from -1";
    EXPECT_EQ(g->get_prop("attempts"), -1);
}

TEST(GunProps, AShotsDamageAddsOnlyTheTripsDamageBonusAndTheShopTintsThePowerOnlyThen) {
    gun_world r;
    gun_props* g = r.gun({{"power", 2}});
    game_state::_player_perks& damage = r.gs->get_player_perks("damage");
    // The base value of the perk is the gun's own level already: it never counts a second time.
    damage.standart = 4;
    damage.perk_greater = 0;
    EXPECT_FLOAT_EQ(g->get_power(), 1);
    const std::string bare = nui_controller::print_life(1);
    EXPECT_EQ(g->print_power(true), bare);
    damage.perk_greater = 1;
    EXPECT_FLOAT_EQ(g->get_power(), 1.5f);
    const std::string boosted = nui_controller::print_life(1.5f);
    EXPECT_EQ(g->print_power(true), kGold + boosted + "</color>");
    EXPECT_EQ(g->print_power(false), boosted);
    damage.perk_greater = 0;
    EXPECT_FLOAT_EQ(r.gun({})->get_power(), 0) << "a gun without a power stat does no damage (it never heals)";
}

TEST(GunProps, AnAimPointsCounterLeavesOutTheFiredBulletsAndReadsADashWhenSpent) {
    gun_world r;
    gun_props* g = r.gun({{"bullets", 3}});
    r.gs->get_player_perks("bullet").perk_greater = 2;
    r.upgrade->count = 1;
    aim_point* ap = r.counter_of(5, 3);
    EXPECT_EQ(g->print_bullets(ap), kGreen + r.bullets(3) + "</color>" + r.bullets(1)) << "two of five fired";
    EXPECT_EQ(g->skip_print_bullets, 0);
    EXPECT_EQ(g->cur_aimpoint.get(), ap);
    EXPECT_EQ(g->print_bullets(nullptr), kGreen + r.bullets(5) + "</color>" + kGold + r.bullets(1) + "</color>")
        << "the HUD's row after a counter leaves nothing out";
    EXPECT_EQ(g->cur_aimpoint.get(), nullptr);
    ap->bullets_count = 0;
    EXPECT_EQ(g->print_bullets(ap), kGreen + "-</color>");
    // More fired than the gun's own bullets: the green part is empty, the upgrades stay.
    ap->bullets_count = 1;
    ap->max_bullets_count = 9;
    EXPECT_EQ(g->print_bullets(ap), kGreen + "</color>" + r.bullets(1));
    // Written into a counter's own text, the row replaces whatever the text held.
    std::string counter = kGreen + r.bullets(5) + "</color>";
    g->print_bullets(ap, counter);
    EXPECT_EQ(counter, kGreen + "</color>" + r.bullets(1));
    ap->bullets_count = 0;
    g->print_bullets(ap, counter);
    EXPECT_EQ(counter, kGreen + "-</color>");
}

TEST(GunProps, ABulletRowCapsTheUpgradesFirst) {
    gun_world r;
    gun_props* g = r.gun({{"bullets", 3}});
    r.gs->get_player_perks("bullet").perk_greater = 2;
    r.upgrade->count = 6;
    r.ui->cur_group = "shop";
    EXPECT_EQ(g->print_bullets(nullptr), r.bullets(5 + 4)) << "the six upgrades come down to four before they are printed";
    EXPECT_FLOAT_EQ(r.upgrade->count, 4);
}

TEST(GunProps, TheShopRowsOfAStatNeverWriteAnEmptyColour) {
    gun_world r;
    gun_props* g = r.gun({{"bullets", 2}, {"power", 0}});
    r.upgrade->count = 2;
    const std::string L = "\xce\x89";
    EXPECT_EQ(g->get_shop_string("bullets"), "Bullets\n" + L + L + L + L + L) << "three of the gun's, two upgrades";
    EXPECT_EQ(g->get_shop_string("bullets", "FF0000FF"), "<color=#FF0000FF>" + L + L + L + "</color>" + L + L);
    EXPECT_EQ(g->get_shop_string("power", "FF0000FF"), "<color=#FF0000FF>" + L + "</color>") << "no power upgrade";
    EXPECT_EQ(g->get_shop_string("accuracy", "FF0000FF"), "<color=#FF0000FF></color>") << "a stat the gun lacks: no glyph of its own";
    EXPECT_EQ(g->get_shop_string("bullets", ""), L + L + L + L + L) << "no colour: untinted";
    for (const std::string& s : {g->get_shop_string("bullets"), g->get_shop_string("bullets", "")})
        EXPECT_EQ(s.find("<color=#>"), std::string::npos) << s;
}

TEST(GunProps, TheGunAimPointLoadsItsBulletsFromTheHerosGunAndPrintsItsCounter) {
    gun_world r;
    ASSERT_NE(r.hero->gunS, nullptr);
    aim_point* ap = r.PL->gun_aim_point.get();
    eng::Text* counter = r.world.createObject("counter")->addComponent<eng::Text>();
    ap->gun_bullets_counter = counter;
    r.upgrade->count = 1;
    const int own = r.hero->gunS->get_prop("bullets");
    ASSERT_GT(own, 1) << "the hero's gun carries bullets";
    ap->gameObject()->setActive(true);
    EXPECT_EQ(ap->bullets_count, own + 1);
    EXPECT_EQ(ap->max_bullets_count, own + 1);
    EXPECT_EQ(counter->text, kGreen + r.bullets(own) + "</color>" + r.bullets(1));
    ap->minus_bullet();
    EXPECT_EQ(counter->text, kGreen + r.bullets(own - 1) + "</color>" + r.bullets(1)) << "the shot bullet is left out";
    ap->gameObject()->setActive(false);
}
