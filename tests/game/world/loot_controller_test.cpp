// Loot: cooldowns counted in road sections, the gap after a hand-out, and keeping counts across
// scheme changes.
#include <gtest/gtest.h>

#include "engine/time/Random.h"
#include "game/world/item_box.h"
#include "game/world/loot_controller.h"
#include "tests/support/TestWorld.h"

namespace {

class Loot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.build(R"([
          {"name": "loot", "components": [{"type": "loot_controller"}]},
          {"name": "nitro", "active": false, "components": [{"type": "item_box"}]},
          {"name": "life", "active": false, "components": [{"type": "item_box"}]},
          {"name": "gun", "active": false, "components": [{"type": "item_box"}]}
        ])"));
        L = t.find("loot")->getComponent<loot_controller>();
        nitro = box("nitro");
        life = box("life");
        gun = box("gun");
        eng::Random::seed(7);
    }
    item_box* box(const char* name) { return t.find(name)->getComponent<item_box>(); }
    static loot_controller::_loot entry(item_box* b, int culldown, int need) {
        loot_controller::_loot e;
        e.iBOX = b;
        e.culldown = culldown;
        e.culldown_need = need;
        return e;
    }
    void use(loot_scheme& s) {
        L->ls_standart = &s;
        L->sync_loot_scheme();
    }

    testing_support::TestWorld t;
    loot_controller* L = nullptr;
    item_box* nitro = nullptr;
    item_box* life = nullptr;
    item_box* gun = nullptr;
};

TEST_F(Loot, SectionsAdvanceCooldownsUpToTheirNeed) {
    loot_scheme s;
    s.loots = {entry(nitro, 0, 0), entry(life, 0, 2)};
    use(s);
    // A need of 0 is always ready; the other becomes ready after two section ends and stays at 2.
    ASSERT_TRUE(L->check_available_loot());
    EXPECT_EQ(L->available_loot, 0);
    L->available_loot = -1;
    L->loots[0].culldown = 0;
    for (int i = 0; i < 5; ++i) L->culldown_step();
    EXPECT_EQ(L->loots[0].culldown, 0);
    EXPECT_EQ(L->loots[1].culldown, 2);
}

TEST_F(Loot, HandOutResetsTheKindAndOpensAFiveSecondGap) {
    loot_scheme s;
    s.loots = {entry(nitro, 3, 3)};
    use(s);
    L->loots[0].culldown = 3;
    ASSERT_TRUE(L->check_available_loot());
    EXPECT_EQ(L->get_available_loot(), nitro);
    EXPECT_EQ(L->loots[0].culldown, 0);
    EXPECT_EQ(L->available_loot, -1);
    EXPECT_FLOAT_EQ(L->add_culldown, 5);

    // Ready again at once, yet every check fails during the gap, and a pending choice survives it.
    L->loots[0].culldown = 3;
    L->available_loot = 0;
    t.step(60 * 4, 1.0f / 60);
    EXPECT_FALSE(L->check_available_loot());
    EXPECT_EQ(L->available_loot, 0);
    t.step(60 + 5, 1.0f / 60);
    EXPECT_TRUE(L->check_available_loot());
}

TEST_F(Loot, NoReadyBoxMeansNothingHandedOut) {
    loot_scheme s;
    s.loots = {entry(nitro, 0, 3), entry(life, 0, 2)};
    use(s);
    L->available_loot = 1;
    EXPECT_FALSE(L->check_available_loot());
    EXPECT_EQ(L->available_loot, -1);
    EXPECT_EQ(L->get_available_loot(), nullptr);
    EXPECT_FLOAT_EQ(L->add_culldown, 0);  // nothing handed out, no gap
}

TEST_F(Loot, DrawAmongReadyEntriesOnly) {
    loot_scheme s;
    s.loots = {entry(nitro, 0, 5), entry(life, 0, 0), entry(gun, 0, 0)};
    use(s);
    bool saw[3] = {};
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(L->check_available_loot());
        saw[L->available_loot] = true;
    }
    EXPECT_FALSE(saw[0]);
    EXPECT_TRUE(saw[1] && saw[2]);
}

TEST_F(Loot, SchemeChangesKeepKnownCountsAndRestartDroppedKinds) {
    loot_scheme a;
    a.loots = {entry(nitro, 0, 4), entry(life, 0, 4)};
    use(a);
    L->loots[0].culldown = 3;
    L->loots[1].culldown = 2;
    L->sync_loot_scheme();  // same scheme: every count kept
    EXPECT_EQ(L->loots[0].culldown, 3);
    EXPECT_EQ(L->loots[1].culldown, 2);

    // A scheme naming nitro twice: both entries take nitro's count; its own need applies.
    loot_scheme b;
    b.loots = {entry(nitro, 0, 6), entry(nitro, 0, 1)};
    use(b);
    ASSERT_EQ(L->loots.size(), 2u);
    EXPECT_EQ(L->loots[0].culldown, 3);
    EXPECT_EQ(L->loots[1].culldown, 3);
    EXPECT_EQ(L->loots[0].culldown_need, 6);

    // Back to the first: life was dropped, so it restarts within 0..its scheme culldown (here 0).
    use(a);
    EXPECT_EQ(L->loots[0].culldown, 3);
    EXPECT_EQ(L->loots[1].culldown, 0);

    // A new kind starts anywhere in 0..culldown, both ends reached.
    loot_scheme c;
    c.loots = {entry(gun, 2, 2)};
    bool seen[3] = {};
    for (int i = 0; i < 60; ++i) {
        L->loots.clear();
        use(c);
        ASSERT_GE(L->loots[0].culldown, 0);
        ASSERT_LE(L->loots[0].culldown, 2);
        seen[L->loots[0].culldown] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(Loot, PendingChoiceBeyondARebuiltListHandsOutNothing) {
    loot_scheme a;
    a.loots = {entry(nitro, 0, 0), entry(life, 0, 0), entry(gun, 0, 0)};
    use(a);
    L->available_loot = 2;  // pending from a check before the list shrank
    loot_scheme b;
    b.loots = {entry(nitro, 0, 0)};
    use(b);
    EXPECT_EQ(L->get_available_loot(), nullptr);
    EXPECT_FLOAT_EQ(L->add_culldown, 0);
}

}  // namespace
