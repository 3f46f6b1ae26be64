// Coins: the pick-up distance, the spin phase and bob, the world-origin shift and coins on a carrier.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/story/fin_roadtrip.h"
#include "game/world/coin.h"
#include "game/world/traffic_truck.h"
#include "tests/game/world/road_world.h"

namespace {

using eng::Vec3;

class Coins : public ::testing::Test {
protected:
    void SetUp() override {
        hero = w.hero_at(0);
        fin = w.t.world().createObject("fin")->addComponent<fin_roadtrip>();
        w.g->FINRT = fin;
    }
    coin* show(Vec3 at, eng::Transform* carrier = nullptr) {
        eng::GameObject* go = w.B->add_coin(at, carrier);
        return go ? go->getComponent<coin>() : nullptr;
    }
    road_testing::road_world w;
    biker* hero = nullptr;
    fin_roadtrip* fin = nullptr;
};

TEST_F(Coins, CollectedOnlyWithinOneUnitOfTheHero) {
    const struct {
        Vec3 at;
        bool collected;
    } cases[] = {{{1, 0, 0}, false}, {{0.99f, 0, 0}, true}, {{0, 0.6f, 0.6f}, true}, {{0, 0.8f, 0.8f}, false}};
    int count = 0;
    for (const auto& c : cases) {
        coin* k = show(c.at);
        ASSERT_NE(k, nullptr);
        w.t.step();
        EXPECT_EQ(!k->gameObject()->activeSelf(), c.collected) << c.at.x << " " << c.at.y << " " << c.at.z;
        if (c.collected) ++count;
        k->gameObject()->setActive(false);
    }
    EXPECT_EQ(fin->get_statline_collected_gold(), count);
}

TEST_F(Coins, NeighboursStartTwentyDegreesApartAndTurnAtOneFiftyPerSecond) {
    w.B->coin_order = 0;
    coin* a = show({5, 0, 0});
    coin* b = show({6, 0, 0});
    EXPECT_FLOAT_EQ(a->posx, 20);
    EXPECT_FLOAT_EQ(b->posx, 40);
    w.t.step(1, 0.1f);
    EXPECT_NEAR(b->posx, 55, 1e-3);
    // Resting place plus a bob of 0.1 * sin(2 * angle).
    EXPECT_NEAR(b->transform()->position().y, 0.1f * std::sin(2 * 55 * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(b->transform()->position().x, 6, 1e-4);

    b->posx = 355;
    w.t.step(1, 0.1f);
    EXPECT_NEAR(b->posx, 10, 1e-3);  // wrapped into 0..360
}

// A free coin far behind the hero turns its angle every frame but writes its transform only when
// it is wanted again: hidden, shifted with the world, reached, or read by a dump. It is then placed
// exactly as a coin that was turned every frame.
TEST_F(Coins, ACoinLeftFarBehindIsPlacedAsIfItHadTurnedAllAlong) {
    auto rotation_bits = [](const coin* k) {
        const eng::Quat q = k->transform()->localRotation();
        return std::array<float, 4>{q.x, q.y, q.z, q.w};
    };
    const struct {
        const char* name;
        std::function<void(coin*)> wanted;
    } cases[] = {
        {"hidden", [](coin* k) { k->gameObject()->setActive(false); }},
        {"shifted with the world", [this](coin* k) {
             w.B->xoffset_max = 0;
             k->Xoffset();
         }},
        {"reached by the hero", [this](coin* k) {
             // Within reach of the ride again: the next frame turns it with the others.
             hero->transform()->setPosition({k->pos.x + 20, 0, 0});
             w.t.step(1, 0.1f);
         }},
        {"read by a dump", [](coin* k) { k->settle(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hero->transform()->setPosition({0, 0, 0});
        coin* behind = show({-100, 0, 2});
        coin* ahead = show({10, 0, 2});
        ASSERT_TRUE(behind && ahead);
        behind->posx = ahead->posx = 40;
        w.t.step(37, 0.1f);
        EXPECT_EQ(behind->posx, ahead->posx);
        EXPECT_NE(rotation_bits(behind), rotation_bits(ahead));  // left unwritten so far

        c.wanted(behind);
        EXPECT_EQ(behind->posx, ahead->posx);
        EXPECT_EQ(rotation_bits(behind), rotation_bits(ahead));
        EXPECT_EQ(behind->transform()->position().y, ahead->transform()->position().y);
        EXPECT_EQ(behind->transform()->position().z, ahead->transform()->position().z);
        behind->gameObject()->setActive(false);
        ahead->gameObject()->setActive(false);
    }
}

TEST_F(Coins, TheCollectedCoinStillTurnsThatFrame) {
    coin* k = show({0.5f, 0, 0});
    const float before = k->posx;
    w.t.step(1, 0.1f);
    EXPECT_FALSE(k->gameObject()->activeSelf());
    EXPECT_NEAR(k->posx, before + 15, 1e-3);
}

TEST_F(Coins, WorldOriginShiftMovesFreeCoinsOnlyAndCarriedCoinsFollow) {
    eng::Transform* carrier = w.t.world().createObject("carrier")->transform();
    carrier->setPosition({20, 0, 0});
    coin* free_coin = show({30, 0, 0});
    coin* riding = show({0, 2, 0}, carrier);
    w.B->xoffset_max = 100;
    free_coin->Xoffset();
    riding->Xoffset();
    EXPECT_FLOAT_EQ(free_coin->pos.x, -70);
    EXPECT_FLOAT_EQ(riding->pos.x, 0);

    carrier->setPosition({25, 0, 1});
    w.t.step();
    EXPECT_NEAR(riding->transform()->position().x, 25, 1e-4);
    EXPECT_NEAR(riding->transform()->position().z, 1, 1e-4);
}

TEST_F(Coins, ACoinTakenFromTheTruckLeavesItsList) {
    traffic_truck* truck = w.t.world().createObject("truck")->addComponent<traffic_truck>();
    w.B->truck = truck;
    coin* k = show({0.2f, 0, 0});
    coin* other = show({9, 0, 0});
    truck->coins = {k->gameObject(), other->gameObject()};
    w.t.step();
    ASSERT_EQ(truck->coins.size(), 1u);
    EXPECT_EQ(truck->coins[0].get(), other->gameObject());
}

}  // namespace

namespace {

// The ride's log says how many coins were collected every ten coins, also when a coin box's
// many coins cross a ten at once; the statistic gets every coin.
TEST(CoinsLog, ALineEveryTenCoinsOfTheRide) {
    road_testing::road_world w;
    fin_roadtrip* fin = w.t.world().createObject("fin")->addComponent<fin_roadtrip>();
    eng::Log::keepLines(20);
    eng::Log::clearKept();
    auto lines = [] {
        std::vector<std::string> out;
        for (const std::string& l : eng::Log::keptLines())
            if (l.find("coins: ") != std::string::npos) out.push_back(l);
        return out;
    };
    for (int i = 0; i < 9; ++i) fin->add_statline_collected_gold(1);
    EXPECT_TRUE(lines().empty());
    fin->add_statline_collected_gold(1);
    fin->add_statline_collected_gold(25);  // a coin box: 35 crosses 20 and 30, one line
    const std::vector<std::string> got = lines();
    eng::Log::keepLines(0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].find("coins: 10 collected in this ride"), std::string::npos);
    EXPECT_NE(got[1].find("coins: 35 collected in this ride"), std::string::npos);
    EXPECT_EQ(fin->get_statline_collected_gold(), 35);
}

}  // namespace
