// The shop's tabs, race button and perk buttons on the shipped scene: the bike and gun tabs' sizes
// frame by frame (with the jump on deselection) and the marker, the tab presses, the race offer by
// bike level and speed limit with its change-only updates, and the perk buttons' held counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/game_state.h"
#include "game/shop/item_perk.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/shop/ui/nui_shop_bike_btn.h"
#include "game/shop/ui/nui_shop_gun_btn.h"
#include "game/shop/ui/nui_shop_perk_btn.h"
#include "game/shop/ui/nui_shop_race_btn.h"
#include "game/shop/ui/nui_shop_tab.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "tests/game/shop/shop_ui_world.h"

using shop_testing::shop_ui_world;

namespace {

// The base builds the scene, then the template is added, then the three rects are looked up in it.
// Member initialisers run in the order of declaration and rect() reads tabs, so tabs must stay
// above bike, gun and marker.
struct tabs_world : shop_ui_world {
    eng::GameObject* tabs = add_ui("shop_tabs");
    eng::RectTransform* rect(const std::string& path) const {
        return tabs->transform()->find(path)->gameObject()->getComponent<eng::RectTransform>();
    }
    eng::RectTransform* bike = rect("bike");
    eng::RectTransform* gun = rect("gun");
    eng::RectTransform* marker = rect("marker");
    // Expected sizes are taken from the game's own blend curve, so the tests fix the phase of each
    // frame and the end sizes, and a reshaped curve needs no new numbers here.
    float b(float phase) const { return g->curves.blend.evaluate(phase); }
};

void expect_rect(const eng::RectTransform* rt, eng::Vec2 size, eng::Vec2 pos) {
    EXPECT_NEAR(rt->sizeDelta.x, size.x, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta.y, size.y, 1e-3f);
    EXPECT_NEAR(rt->transform()->localPosition().x, pos.x, 1e-3f);
    EXPECT_NEAR(rt->transform()->localPosition().y, pos.y, 1e-3f);
}

}  // namespace

TEST(ShopTabs, BikeThenGunTabSizesFrameByFrameWithTheJumpOnDeselection) {
    tabs_world w;
    const float dt = 0.025f;  // a quarter of the 0.1 s opening per frame
    w.open("subshop_bike");
    // The phase is 0.25 per frame, so frame 4 reaches 1. Frame 5 would give 1.25 and is clamped,
    // which checks that a fully open tab holds its size.
    for (int f = 1; f <= 5; ++f) {
        SCOPED_TRACE("bike selected, frame " + std::to_string(f));
        w.step(1, dt);
        const float b = w.b(std::min(1.0f, 0.25f * f));
        expect_rect(w.bike, {92.6f + 100 * b, 54.6f + 10 * b}, {-160 - 50 * b, 21.6f});
        // The marker takes the selected tab's position and is 6 wider and 25.3 higher than it,
        // while the gun tab stays at its closed 92.6 by 54.6.
        expect_rect(w.marker, {92.6f + 100 * b + 6, 54.6f + 10 * b + 25.3f}, {-160 - 50 * b, 21.6f});
        expect_rect(w.gun, {92.6f, 54.6f}, {30, 21.6f});
    }

    // The bike tab was left at phase 1 by the five frames above, and the rows below count down
    // from there.
    w.open("subshop_gun");
    struct row {
        float bike_phase, gun_phase;
    };
    // Both phases move by a quarter per frame in opposite directions, so their sum stays 1. The
    // repeated last row checks that neither tab runs past its end.
    const std::vector<row> rows = {{0.75f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 1}, {0, 1}};
    for (size_t f = 0; f < rows.size(); ++f) {
        SCOPED_TRACE("gun selected, frame " + std::to_string(f + 1));
        w.step(1, dt);
        const float bb = w.b(rows[f].bike_phase), gb = w.b(rows[f].gun_phase);
        // The bike tab's height drops to the closed row at once; its width shrinks over the phase.
        expect_rect(w.bike, {92.6f + 100 * bb, 54.6f}, {-160 - 50 * bb, 21.6f});
        // The gun tab opens upwards: its y rises by 40 over the phase, half of the 80 it gains in
        // height, and its width does not change.
        expect_rect(w.gun, {92.6f, 54.6f + 80 * gb}, {30, 21.6f + 40 * gb});
        // The marker belongs to the gun tab from the first frame, at x 30 and with its width of
        // 92.6 + 6 = 98.6; it does not slide over from the bike tab.
        expect_rect(w.marker, {98.6f, 54.6f + 80 * gb + 25.3f}, {30, 21.6f + 40 * gb});
    }
    auto* gun_btn = w.gun->gameObject()->getComponent<nui_shop_gun_btn>();
    EXPECT_TRUE(gun_btn->npsc2_big->gameObject()->activeSelf());
    EXPECT_FALSE(gun_btn->npsc2_small->gameObject()->activeSelf());

    // Left for the perks: the gun tab's height and place jump to the closed row, the marker takes
    // its leaving size, and the labels swap back.
    w.open("subshop_perks");
    w.step(1, dt);
    // One closing frame takes the gun tab from phase 1 to 0.75. Only the factors change to those
    // of the closed row: 10 instead of 80 for the height and 20 instead of 40 for y.
    const float gb = w.b(0.75f);
    expect_rect(w.gun, {92.6f, 54.6f + 10 * gb}, {30, 21.6f + 20 * gb});
    EXPECT_NEAR(w.marker->sizeDelta.x, 98.6f, 1e-3f);
    // 79.9 is the closed height 54.6 plus the marker's 25.3. The tab's remaining 10 * gb is not
    // added, so the marker does not follow the shrinking tab.
    EXPECT_NEAR(w.marker->sizeDelta.y, 79.9f, 1e-3f);
    EXPECT_FALSE(gun_btn->npsc2_big->gameObject()->activeSelf());
    EXPECT_TRUE(gun_btn->npsc2_small->gameObject()->activeSelf());
}

TEST(ShopTabs, EachTabOpensItsSubShopInTabOrder) {
    tabs_world w;
    const std::vector<std::string> order = {"char", "bike", "perks", "gun"};
    std::vector<std::string> tabs;
    // Children without a tab component are passed over, so the collected names give the tabs in
    // their order in the template.
    for (eng::Transform* t : w.tabs->transform()->children())
        if (auto* tab = t->gameObject()->getComponent<nui_shop_tab>()) {
            tabs.push_back(t->gameObject()->name);
            tab->press();
            // The press is checked against the tab's own field, and the next check ties that field
            // to the object's name: the tab "bike" must open "subshop_bike".
            EXPECT_EQ(w.shop->cur_subshop_name(), tab->subshop);
            EXPECT_EQ(tab->subshop, "subshop_" + t->gameObject()->name);
        }
    EXPECT_EQ(tabs, order);
}

// The rule is called directly with plain values, so no world is built. Level 3 at limit 3 shows
// that the limit itself is allowed, and a locked bike is refused even at level 1.
TEST(ShopRaceButton, RacesOnlyAnOpenBikeNotAboveTheSpeedLimit) {
    struct row {
        int level, limit;
        bool open, races;
    };
    const std::vector<row> rows = {
        {3, 3, true, true}, {2, 3, true, true}, {4, 3, true, false}, {3, 3, false, false}, {1, 3, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + " at " + std::to_string(r.limit) + (r.open ? " open" : " locked"));
        EXPECT_EQ(nui_shop_race_btn::can_race(r.level, r.limit, r.open), r.races);
    }
}

TEST(ShopRaceButton, ALockedBikeHidesTheRaceAndTheGlyphChangesOnlyOnAChange) {
    shop_ui_world w;
    // The stat has to be set before the button is added, because the text with its limit of 3 is
    // checked without a frame in between.
    w.g->GSTATE->set_stat_count("race_lvl", 3);
    eng::GameObject* go = w.add_ui("shop_race_btn");
    auto* race = go->getComponent<nui_shop_race_btn>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->descript->text, "Choose a bike for the race. Speed limit <size=20><color=#EEC43C>Ϥ</color>3</size>");
    EXPECT_EQ(race->ICO->text, "<color=#000000>!  </color>");

    // A shown bike with no open item: no race, no warning; a text set meanwhile is not redrawn.
    w.shop->shop_bike = w.world.createObject("no_such_bike");
    // This frame takes in the newly shown bike. It must pass before "kept" is written, since the
    // three later frames are meant to find nothing changed.
    w.step();
    EXPECT_FALSE(race->press2race->activeSelf());
    EXPECT_FALSE(race->speed_danger->activeSelf());
    EXPECT_FALSE(race->bike_quoterbox->activeSelf());
    race->ICO->text = "kept";
    w.step(3);
    EXPECT_EQ(race->ICO->text, "kept");

    go->setActive(false);
    EXPECT_FALSE(race->speed_danger->activeSelf());
}

TEST(ShopPerkButtons, ShowTheHeldCountOrTheBadgeAndOpenTheirPack) {
    shop_ui_world w;
    eng::GameObject* panel = w.world.createObject("inspector");
    // The button's press at the end of the test goes to the shop's inspector, so one has to be in
    // place by then.
    w.shop->SUBSHOP_ITEM_INSPECTOR = panel->addComponent<nui_subshop_item_inspector>();
    eng::GameObject* btns = w.add_ui("shop_perk_btns");
    nui_shop_perk_btn* speed = btns->transform()->find("perk_speed")->gameObject()->getComponent<nui_shop_perk_btn>();
    ASSERT_TRUE(speed && speed->PERK && speed->ipsPERK);
    EXPECT_EQ(speed->PERK->name, "speed");
    EXPECT_EQ(speed->ipsPERK->name, "perk_pack_speed");

    struct row {
        int hold;
        std::string text;
        float alpha;
    };
    // The colour and the glyph are read from the perk, so the expected strings follow its data and
    // only the markup around them is fixed here.
    const std::string H = w.g->colorToHex(speed->PERK->COLOR.to32());
    const std::string glyph = "<color=#" + H + ">" + speed->PERK->ICO + "</color>";
    const std::vector<row> rows = {
        {0, "<color=#15151577>ϴ</color>" + glyph + "<size=25> Ϡ<color=#EEC43B>ϡ</color></size>", 0.5f},
        {4, "ϴ" + glyph + "<size=25>  ͯ4</size>", 1.0f},
        {1, "ϴ" + glyph + "<size=25>  ͯ1</size>", 1.0f},
    };
    game_state* gs = w.g->GSTATE.get();
    for (const row& r : rows) {
        SCOPED_TRACE(r.hold);
        // The call adds to the count, so the difference is passed: going from 4 to the last row's
        // 1 adds -3.
        gs->add_player_perks_hold("speed", r.hold - gs->get_player_perks_hold("speed"));
        ASSERT_EQ(gs->get_player_perks_hold("speed"), r.hold);
        // Refreshes the button directly, so no frame has to be stepped between the new count and
        // the checks.
        speed->ManualUpdate();
        EXPECT_EQ(speed->PERKtxt->text, r.text);
        EXPECT_EQ(speed->description->text, "+Speed");
        EXPECT_FLOAT_EQ(speed->description->color.a, r.alpha);
    }

    // Every perk has its button, each with the pack that sells it.
    int count = 0;
    for (eng::Transform* t : btns->transform()->children())
        if (auto* b = t->gameObject()->getComponent<nui_shop_perk_btn>()) {
            ++count;
            ASSERT_TRUE(b->PERK && b->ipsPERK) << t->gameObject()->name;
            // The link must hold both ways: the pack on the button is the same object that its
            // perk names as its pack.
            EXPECT_EQ(b->PERK->IPS, b->ipsPERK) << t->gameObject()->name;
        }
    EXPECT_EQ(count, 9);

    speed->press_me();
    EXPECT_EQ(w.shop->SUBSHOP_ITEM_INSPECTOR->cur_item, speed->ipsPERK);
}
