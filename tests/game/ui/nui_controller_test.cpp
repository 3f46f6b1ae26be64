// The interface controller in the shipped game scene: its ring of info texts on the HUD, the coin
// pop-up of a ride, the transitions through the black fader, the shop button, the way back from
// a ride, the add-coins navigation and the pause on the return from the background.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/symbols.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/coinprice.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/shop/ui/nui_add_coins_manager.h"
#include "game/story/special_place_slider.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_infopart.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The ride, with the screen groups the transitions go to (the scene may not have them all yet).
struct controller_world : ride_world {
    // Missing groups are made first, so they exist when manualStart() and show_group() run. A
    // group the scene already has is left as it is. The closing step lets one frame of the HUD
    // pass before a test begins.
    controller_world() {
        ui = G::get(&G::NUI);
        C = G::get(&G::NUIcontroller);
        hud = G::get(&G::NUIgame);
        eng::Transform* groups = ui->nui_groups_root.get();
        for (const char* name : {"shop", "end_turn_back", "special_place", "main_menu", "fail_roadtrip"})
            if (!world.find("ui/groups/" + std::string(name))) {
                eng::GameObject* go = world.createObject(name);
                go->transform()->setParent(groups, false);
                go->addComponent<nui_group>();
                go->setActive(false);
            }
        ui->manualStart();
        ui->show_group("game");
        step();
    }
    _fader* fader() const { return PL->FADER.get(); }
    // Steps until the fader is black and its action is due (the action runs in the next frame).
    void step_to_black() {
        // The limit of 120 frames makes a fader that stays clear fail the ASSERT instead of
        // looping for good. The loop stops in the frame that raises INVOKE, so the caller still
        // has to step once for the action.
        for (int i = 0; i < 120 && !fader()->INVOKE; ++i) step();
        ASSERT_TRUE(fader()->INVOKE);
    }
    nui* ui = nullptr;
    nui_controller* C = nullptr;
    nui_game* hud = nullptr;
};

TEST(InfoTextsInTheRide, TenTextsOnTheHudInHudUnits) {
    controller_world r;
    ASSERT_EQ(r.C->info_parts.size(), 10u);
    for (const auto& P : r.C->info_parts) {
        ASSERT_TRUE(P && P->GO && P->RT && P->TXT);
        EXPECT_EQ(P->transform()->parent(), r.C->info_part_root.get());
    }
    r.C->add_info_part("hello", 3.0f);
    nui_infopart* P = r.C->info_parts[static_cast<size_t>(r.C->cur_info_part)].get();
    r.step();
    // A HUD unit is 1.6 reference units, the origin the middle of the 1280 x 720 canvas.
    const eng::Vec3 at = r.C->info_part_root->localPosition() + P->local_position();
    eng::Vec2 c[4];
    P->RT->canvasCorners(c);
    const eng::Vec2 middle = (c[0] + c[2]) * 0.5f;
    // A text at (100, 50) in HUD units, for example, has its middle at 640 + 160 = 800 and 360 +
    // 80 = 440 on the canvas.
    EXPECT_NEAR(middle.x, 640 + 1.6f * at.x, 0.01f);
    EXPECT_NEAR(middle.y, 360 + 1.6f * at.y, 0.01f);
}

TEST(InfoTextsInTheRide, AScreenThatHidesThemMovesThemAboveTheScreenAndOneThatShowsThemBringsThemBack) {
    controller_world r;
    r.C->add_info_part("hello", 30.0f);
    nui_infopart* P = r.C->info_parts[static_cast<size_t>(r.C->cur_info_part)].get();
    auto middle_y = [&] {
        eng::Vec2 c[4];
        P->RT->canvasCorners(c);
        return (c[0].y + c[2].y) * 0.5f;
    };
    const struct {
        const char* group;
        bool hides;
    } cases[] = {{"shop", true}, {"pause", false}, {"shop", true}, {"pause", false}};
    for (const auto& c : cases) {
        ASSERT_EQ(r.world.find("ui/groups/" + std::string(c.group))->getComponent<nui_group>()->hide_info, c.hides) << c.group;
        r.ui->show_group(c.group);
        r.step();
        if (c.hides) EXPECT_GT(middle_y(), 720) << c.group << ": out of view";
        else EXPECT_LT(middle_y(), 720) << c.group << ": in view";
    }
}

TEST(InfoTextsInTheRide, CoinsRiddenThroughShowOneGrowingCoinText) {
    controller_world r;
    const eng::Vec3 h = r.hero->transform()->position();
    // The coins lie at the hero's position and 0.1 and 0.2 beside it, near enough for a single
    // step to collect all three.
    for (int i = 0; i < 3; ++i) ASSERT_NE(r.BLD->add_coin(h + eng::Vec3{0.1f * i, 0, 0}), nullptr);
    r.step();
    nui_infopart* coin = r.C->cur_coin_infopart.get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->TXT->text, "<size=35>+" + G::get(&G::SYM)->coin + "3</size>");
    int on = 0;
    for (const auto& P : r.C->info_parts) on += P->is_on();
    EXPECT_EQ(on, 1);
}

TEST(FaderTransitions, EachSwitchesItsScreenInTheFrameAfterFullBlack) {
    struct Case {
        const char* what;
        std::function<void(controller_world&)> call;
        const char* group;
    };
    const std::vector<Case> cases = {
        {"shop from the main menu", [](controller_world& r) { r.C->press_mmenu2shop(); }, "shop"},
        {"any group", [](controller_world& r) { r.C->fader2group("pause"); }, "pause"},
        {"leaving a place", [](controller_world& r) { r.C->exit_from_place(); }, "end_turn_back"},
        {"leaving the shop for the ride", [](controller_world& r) { r.C->press_exit_shop(); }, "game"},
        {"leaving the shop for the main menu",
         [](controller_world& r) {
             // press_exit_shop() goes back to last_group. Writing it here turns the same call
             // towards the main menu, while the case above keeps the group shown before the shop,
             // "game".
             r.ui->last_group = "main_menu";
             r.C->press_exit_shop();
         },
         "main_menu"},
    };
    for (const Case& c : cases) {
        controller_world r;
        // The start screen has to differ from the target, or the switch could not be seen: the
        // shop is entered from the main menu, the rest start in the shop. std::string makes this a
        // comparison of characters and not of pointers.
        r.ui->show_group("shop" == std::string(c.group) ? "main_menu" : "shop");
        const std::string before = r.ui->cur_group;
        c.call(r);
        r.step_to_black();
        EXPECT_EQ(r.ui->cur_group, before) << c.what << ": nothing yet at full black";
        r.step();
        EXPECT_EQ(r.ui->cur_group, c.group) << c.what;
        // An action that stayed armed would run again within these 30 frames; they also give the
        // fader time to clear and switch its object off.
        r.step(30);
        EXPECT_EQ(r.ui->cur_group, c.group) << c.what << ": once";
        EXPECT_FALSE(r.fader()->gameObject()->activeSelf()) << c.what << ": the screen clears";
    }
}

TEST(FaderTransitions, LeavingTheShopForTheRideTellsThePlaceAtOnceAndLeavingAPlaceKeepsBorrowedBikes) {
    {
        // The block ends this world before m is built below, because both worlds are reached
        // through the same G entries.
        controller_world r;
        r.ui->show_group("shop");
        r.hud->shop2place = false;
        // The flag is cleared first and no step follows, so it can only have been set by the call
        // itself.
        r.C->press_exit_shop();
        EXPECT_TRUE(r.hud->shop2place) << "before the fader is black";
        EXPECT_FALSE(r.fader()->INVOKE);

        r.PL->ignore_bikes_to_owners = false;
        r.C->exit_from_place();
        EXPECT_TRUE(r.PL->ignore_bikes_to_owners) << "at once";
    }
    controller_world m;
    m.ui->show_group("main_menu");
    m.ui->show_group("shop");
    m.hud->shop2place = false;
    m.C->press_exit_shop();
    m.step_to_black();
    m.step();
    EXPECT_FALSE(m.hud->shop2place) << "back to the main menu: no place arrival";
}

TEST(ShopButton, OpenOnlyOnTheHerosOwnBikeRidingAlone) {
    controller_world r;
    eng::GameObject* go = r.world.createObject("shop_btn");
    r.C->btn_shop_bt = go->addComponent<eng::Button>();
    r.C->btn_shop_txt = go->addComponent<eng::Text>();
    const symbols& S = *G::get(&G::SYM);
    struct Case {
        const char* what;
        biker* owner;
        biker* passenger;
        bool open;
    };
    // The hero doubles as the passenger, so the second case differs from the first in BACKBIKER
    // alone. In the third OWNER is null, which counts as a bike that is not the hero's.
    for (const Case c : {Case{"own bike, alone", r.hero, nullptr, true}, Case{"with a passenger", r.hero, r.hero, false},
                         Case{"a borrowed bike", nullptr, nullptr, false}}) {
        r.B->OWNER = c.owner;
        r.B->BACKBIKER = c.passenger;
        r.C->start_shop_btn();
        EXPECT_EQ(r.C->btn_shop_bt->interactable, c.open) << c.what;
        EXPECT_EQ(r.C->btn_shop_txt->text, c.open ? S.bike : S.locked) << c.what;
    }
}

TEST(LeavingTheRide, BackToThePlaceAndToTheFailScreenCloseTheMessageWindow) {
    for (bool immediately : {false, true}) {
        controller_world r;
        message* M = G::get(&G::MESSAGE);
        special_place_slider* slider = G::get(&G::SPSLIDER);
        slider->skip_roadtrips_autostart = false;
        M->GO->setActive(true);
        r.ui->show_group("pause");
        if (immediately) r.C->game_to_main_menu(true);
        else r.C->game_to_main_menu();
        EXPECT_FALSE(M->GO->activeSelf());
        EXPECT_TRUE(slider->skip_roadtrips_autostart);
        // These frames give either form of the call, with and without the argument, time to
        // finish. Both end in the "game" group, not in a main menu as the name suggests.
        r.step(60);
        EXPECT_EQ(r.ui->cur_group, "game") << "a fresh ride from the place";
    }
    controller_world r;
    message* M = G::get(&G::MESSAGE);
    M->GO->setActive(true);
    r.C->arcade_to_fail_screen();
    EXPECT_FALSE(M->GO->activeSelf());
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip");
}

TEST(BackFromTheBackground, TheRidePausesUnlessAScriptHoldsThePlayer) {
    struct Case {
        const char* group;
        bool frozen;
        bool paused;  // the notice: going away (true) or coming back (false)
        const char* after;
    };
    // The first row is the one that pauses. The others each change one thing: the buttons are
    // disabled, the notice is for going away, or another screen than the ride is shown.
    for (const Case c : {Case{"game", false, false, "pause"}, Case{"game", true, false, "game"},
                         Case{"game", false, true, "game"}, Case{"shop", false, false, "shop"}}) {
        controller_world r;
        if (r.hud->holdable_btns.empty()) {
            eng::GameObject* go = r.world.createObject("holdable");
            r.hud->holdable_btns.push_back(go->addComponent<eng::Button>());
        }
        r.ui->show_group(c.group);
        // Done after show_group(), so that the state the case asks for is the last one set before
        // the notice.
        r.hud->enable_holdable(!c.frozen);
        r.world.applicationPause(c.paused);
        EXPECT_EQ(r.ui->cur_group, c.after) << c.group << (c.frozen ? ", frozen" : "") << (c.paused ? ", going away" : "");
    }
}

TEST(AddCoins, TheOverlayOverTheRideOffersCoinsAndClosesWithItsButton) {
    controller_world r;
    eng::GameObject* overlay = r.world.find("ui/groups/add_coins/panel");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeSelf());
    // A million is more than the player has, so the answer is false, and the same call opens the
    // overlay as a side effect.
    EXPECT_FALSE(r.g->coins_availability(1000000));
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(r.ui->cur_group, "game") << "shown over the current group";
    r.step();
    for (const char* label : {"panel/title", "panel/get_coins/label", "panel/close/label"}) {
        const std::string text = r.world.find("ui/groups/add_coins/" + std::string(label))->getComponent<eng::Text>()->text;
        EXPECT_FALSE(text.empty() || text[0] == '$') << label << ": " << text;
    }
    const auto& get = r.world.find("ui/groups/add_coins/panel/get_coins")->getComponent<eng::Button>()->onClick.calls;
    ASSERT_EQ(get.size(), 1u);
    // The panel's own component passes the press on to the controller's add-coins navigation.
    EXPECT_EQ(get[0].target.get(), static_cast<eng::Object*>(overlay->getComponent<nui_add_coins_manager>()));
    EXPECT_EQ(get[0].method, "press_get_coins");
    r.world.find("ui/groups/add_coins/panel/close")->getComponent<eng::Button>()->onClick.invoke();
    EXPECT_FALSE(overlay->activeSelf());
}

// The perk shop's inspector with four packs: the first (a free one) and three of 100, 200 and 500.
struct coins_world : controller_world {
    // The inspector holds plain pointers, while packs owns the items and keeps them alive for as
    // long as the test runs. Sub-shops are added when the scene lacks them. Starting in the bike
    // sub-shop makes a later move to the perks visible.
    coins_world() {
        shop = G::get(&G::SHOP);
        inspector = world.createObject("inspector")->addComponent<nui_subshop_item_inspector>();
        shop->SUBSHOP_ITEM_INSPECTOR = inspector;
        for (const char* name : {"subshop_bike", "subshop_perks"}) {
            bool listed = false;
            for (const auto& s : shop->subshop) listed = listed || s.name == name;
            if (!listed) shop->subshop.push_back({name, nullptr});
        }
        const std::pair<const char*, int> made[] = {{"pack_free", 0}, {"pack_100", 100}, {"pack_200", 200}, {"pack_500", 500}};
        for (const auto& [name, count] : made) {
            auto p = std::make_unique<item_perk_shop>();
            p->name = name;
            p->pur_count = count;
            inspector->IPSs.push_back(p.get());
            packs.push_back(std::move(p));
        }
        shop->start_subshop("subshop_bike");
    }
    // Runs before the world is torn down, so the shop is not left pointing at the inspector made
    // here.
    ~coins_world() { shop->SUBSHOP_ITEM_INSPECTOR = nullptr; }
    item_perk_shop* pack(int i) const { return packs[static_cast<size_t>(i)].get(); }
    std::string shown() const { return inspector->cur_item ? inspector->cur_item->name : "none"; }
    nui_shop* shop = nullptr;
    nui_subshop_item_inspector* inspector = nullptr;
    std::vector<std::unique_ptr<item_perk_shop>> packs;
};

TEST(AddCoins, InTheShopThePerkSubShopShowsTheFirstPackThatCoversTheAmount) {
    coins_world r;
    r.ui->show_group("shop");
    // Info messages have to pass for the pack's name to be caught, so the level is lowered around
    // the call and the last 20 lines are kept for the search below.
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
    eng::Log::keepLines(20);
    // Going up the list, 0 and 100 are below 150 and 200 is the first that reaches it.
    r.C->press_add_coins_btn_VAL(150);
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    EXPECT_EQ(r.shop->cur_subshop_name(), "subshop_perks");
    EXPECT_EQ(r.shown(), "pack_200");
    bool logged = false;
    for (const std::string& line : eng::Log::keptLines()) logged = logged || line.find("pack_200") != std::string::npos;
    eng::Log::keepLines(0);
    EXPECT_TRUE(logged) << "the pack's name is logged";

    // The rows run in order, as each starts from the pack the last one left. A VAL above 0 is the
    // amount; otherwise the price is; with neither, the next pack follows. So {0, -5} steps from
    // 200 to 500, and {100, -5} falls back to the price and finds 100.
    const struct {
        int price;  // a coin price, 0 for none
        int VAL;
        const char* shown;
    } cases[] = {{0, 100, "pack_100"}, {0, 501, "pack_100"} /* none covers it: no change */, {400, 0, "pack_500"},
                 {0, 0, "pack_free"} /* on from the last to the first */, {0, 0, "pack_100"},
                 {400, 150, "pack_200"} /* the amount asked wins over the price */, {0, -5, "pack_500"}, {100, -5, "pack_100"}};
    // Starting at the pack of 200 shows that the search begins at the head of the list: the first
    // row has to go back to 100.
    r.inspector->cur_item = r.pack(2);
    for (const auto& c : cases) {
        coinprice price;
        price.value = c.price;
        r.C->press_add_coins_btn_CP_VAL(c.price ? &price : nullptr, c.VAL);
        EXPECT_EQ(r.shown(), c.shown) << "price " << c.price << ", amount " << c.VAL;
    }
}

TEST(AddCoins, WithoutAnAmountAnUnlistedPackGivesWayToAnyPackAndAnEmptyListToNothing) {
    coins_world r;
    std::set<std::string> seen;
    // The pick is random here. With even odds a given pack is missed 40 times with a chance of
    // 0.75^40, about 1 in 100,000, so the set is practically sure to be full.
    for (int i = 0; i < 40; ++i) {
        // Without this the second round would step on to the next pack instead of picking any.
        r.inspector->cur_item = nullptr;
        r.C->press_add_coins_btn();
        seen.insert(r.shown());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"pack_free", "pack_100", "pack_200", "pack_500"}));

    r.inspector->IPSs.clear();
    r.inspector->cur_item = nullptr;
    r.C->press_add_coins_btn();
    r.C->press_add_coins_btn_VAL(10);
    EXPECT_EQ(r.shown(), "none");
}

TEST(AddCoins, FromAPlaceTheFaderOpensThePerkShopAtAPackPastTheFirst) {
    const struct {
        int packs;
        std::set<std::string> may_show;
    } cases[] = {{4, {"pack_100", "pack_200", "pack_500"}}, {1, {"pack_free"}},
                 // No coin pack to offer: the inspector keeps the pack the item wheel shows.
                 {0, {"none", "perk_pack_speed"}}};
    for (const auto& c : cases) {
        coins_world r;
        // Cuts the list from its end: 1 keeps just the free pack, 0 none. The list holds four to
        // begin with, so no null entries are added.
        r.inspector->IPSs.resize(static_cast<size_t>(c.packs));
        std::set<std::string> seen;
        for (int round = 0; round < (c.packs > 1 ? 12 : 1); ++round) {
            r.ui->show_group("special_place");
            r.inspector->cur_item = nullptr;
            // The amount of 100 does not settle the pack on this way: any of those past the first
            // is accepted.
            r.C->press_add_coins_btn_VAL(100);
            EXPECT_EQ(r.shown(), "none") << "nothing before the fader is black";
            r.step_to_black();
            r.step();
            EXPECT_EQ(r.ui->cur_group, "shop");
            EXPECT_EQ(r.shop->cur_subshop_name(), "subshop_perks");
            seen.insert(r.shown());
            // Lets the fader clear, so that the next step_to_black() waits for a new fade and does
            // not meet the old one.
            r.step(30);
        }
        // What was seen has to lie within may_show; the reverse is not asked, as a random choice
        // may miss a pack in 12 rounds.
        for (const std::string& name : seen) EXPECT_EQ(c.may_show.count(name), 1u) << name << " of " << c.packs << " packs";
    }
}

}  // namespace
