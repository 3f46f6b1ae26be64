// The shop's message actions and the add-coins panel in the shipped game scene: buying the
// inspected item for coins, the coin-pack offer for a shortfall, the name label, the sub-shop
// button, and which ways to coins the add-coins panel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/shop/actions/MA_open_purchase_gold_item.h"
#include "game/shop/actions/MA_shop_buy_item.h"
#include "game/shop/actions/MA_shop_varlock_btn.h"
#include "game/shop/actions/MA_start_subshop.h"
#include "game/shop/coinprice.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/shop/ui/nui_add_coins_manager.h"
#include "game/story/arcade.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_infopart.h"
#include "tests/game/player/ride_world.h"

namespace {

// The ride with the shop's groups at hand and the bike sub-shop open on the shipped bike "bike_dune".
struct shop_world : ride_testing::ride_world {
    // Groups the scene lacks are added before manualStart runs, so the interface starts with them
    // in place. The recorded analytics are cleared last, which keeps events from this setup out of
    // the counts a test reads.
    shop_world() {
        ui = G::get(&G::NUI);
        shop = G::get(&G::SHOP);
        GS = G::get(&G::GSTATE);
        M = G::get(&G::MESSAGE);
        eng::Transform* groups = ui->nui_groups_root.get();
        // A bare group is made just for a name that has no object under ui/groups, so a group from
        // the scene is kept with its content.
        for (const char* name : {"shop", "map", "subshop_char", "subshop_bike", "subshop_perks", "subshop_gun"})
            if (!world.find("ui/groups/" + std::string(name))) {
                eng::GameObject* go = world.createObject(name);
                go->transform()->setParent(groups, false);
                go->addComponent<nui_group>();
            }
        ui->manualStart();
        inspector = shop->SUBSHOP_ITEM_INSPECTOR.get();
        dune = content.asset<item>("bike_dune");
        eng::Analytics::clearRecent();
    }
    // The recent events are static and outlive the world, so they are dropped here as well as at
    // the start. Without this, a purchase in one case would still be counted in the next.
    ~shop_world() { eng::Analytics::clearRecent(); }
    float coins() const { return GS->get_stat_count("gold"); }
    void set_coins(float v) { GS->set_stat_count("gold", v); }
    // Adds one for each recent event whose name matches exactly, so a test can tell "reported
    // once" from "reported twice" and not just from "never".
    int reported(const std::string& event) const {
        int n = 0;
        for (const auto& e : eng::Analytics::recentEvents()) n += e.name == event;
        return n;
    }
    // Reads the part at the controller's current index, so it must be called after an info has
    // been shown and before another one moves that index.
    std::string last_info() const {
        const nui_controller* C = G::get(&G::NUIcontroller);
        return C->info_parts[static_cast<size_t>(C->cur_info_part)]->TXT->text;
    }
    nui* ui = nullptr;
    nui_shop* shop = nullptr;
    game_state* GS = nullptr;
    message* M = nullptr;
    nui_subshop_item_inspector* inspector = nullptr;
    item* dune = nullptr;
    // The empty action handed to button_action. It hides the step() inherited from the ride world,
    // so tests on this struct pass it as an argument and do not advance frames through it.
    message_window::_message_action step;
};

TEST(ShopBuyItem, PaysGrantsAndSavesOnceOrRemembersTheShortfall) {
    // The bike costs 600: 600 coins leave 0 and 1000 leave 400, while 599.5 is half a coin short
    // and must stay untouched.
    const struct {
        float coins;
        bool bought;
        float left;
    } cases[] = {{600, true, 0} /* exact coins */, {1000, true, 400}, {599.5f, false, 599.5f}, {0, false, 0},
                 // Coins that are not a number (a damaged save) never buy.
                 {std::numeric_limits<float>::quiet_NaN(), false, std::numeric_limits<float>::quiet_NaN()}};
    for (const auto& c : cases) {
        // A purchase leaves the bike open, so each case builds its own world, and the assertions
        // below check that the bike starts locked at a price of 600.
        shop_world r;
        ASSERT_TRUE(r.dune && r.dune->coin_price);
        ASSERT_EQ(r.dune->coin_price->value, 600);
        ASSERT_FALSE(r.dune->open);
        r.ui->show_group("shop");
        r.shop->start_subshop("subshop_bike");
        // Set after start_subshop, so that a selection made while the sub-shop opens cannot
        // replace the item under test.
        r.shop->inspected_item = r.dune;
        r.set_coins(c.coins);
        MA_shop_buy_item buy;
        buy.button_action(r.step);
        EXPECT_EQ(r.dune->open, c.bought) << c.coins << " coins";
        // NaN is unequal to everything, itself included, so a float comparison would fail even
        // when the coins were left alone.
        if (std::isnan(c.left)) EXPECT_TRUE(std::isnan(r.coins()));
        else EXPECT_FLOAT_EQ(r.coins(), c.left) << c.coins << " coins";
        EXPECT_EQ(r.reported("buy4coins"), c.bought ? 1 : 0);
        if (c.bought) {
            // The key is the sub-shop's name, an underscore and the item's name, so renaming
            // either one would lose saved purchases.
            EXPECT_EQ(OrvoPrefs::GetInt("subshop_bike_bike_dune"), 1) << "the shop keys are saved";
            const std::string info = r.last_info();
            const localization* LOC = G::get(&G::LOC);
            EXPECT_EQ(info, "<size=30>\n" + LOC->find_string("inf_purchased") + "\n</size>" + LOC->find_string("bike_dune") + "\n");
            EXPECT_FALSE(r.M->GO->activeSelf()) << "the message window is hidden";
            // The bike is open now: a second press charges nothing.
            r.set_coins(700);
            // 700 coins would cover the price of 600 again, so an unchanged balance shows that the
            // open item is refused, not that the coins ran short.
            buy.button_action(r.step);
            EXPECT_FLOAT_EQ(r.coins(), 700);
            EXPECT_EQ(r.reported("buy4coins"), 1);
        } else {
            // This memory is what MA_open_purchase_gold_item later reads to work out how many
            // coins are missing.
            EXPECT_EQ(r.shop->get_pregold_item(), r.dune) << "remembered as what the coins were short for";
            ASSERT_NE(r.M->current, nullptr);
            EXPECT_EQ(r.M->current->name, "not_enough_money");
        }
    }
}

TEST(ShopBuyItem, AnItemWithoutACoinPriceIsNotBoughtHere) {
    shop_world r;
    item gift;
    gift.name = "gift_bike";
    // The item has no coin_price, so the 5000 coins cannot be the reason for the refusal. It is
    // not remembered as a shortfall either, since there is no amount to fall short of.
    r.shop->inspected_item = &gift;
    r.set_coins(5000);
    MA_shop_buy_item().button_action(r.step);
    EXPECT_FALSE(gift.open);
    EXPECT_FLOAT_EQ(r.coins(), 5000);
    EXPECT_EQ(r.shop->get_pregold_item(), nullptr);
}

// Coin packs of 100, 300 and 1000 coins at indexes 0, 1 and 2 of the inspector's offer list.
struct offer_world : shop_world {
    offer_world() {
        for (int count : {100, 300, 1000}) {
            auto p = std::make_unique<item_perk_shop>();
            p->name = "pack_" + std::to_string(count);
            p->pur_count = count;
            packs.push_back(std::move(p));
        }
        // The wanted item costs 500, so the shortfall in a test is 500 minus the coins: 250 coins
        // leave 250 missing.
        set_list({0, 1, 2});
        price.value = 500;
        wanted.name = "wanted";
        wanted.coin_price = &price;
    }
    // The numbers are indexes into packs, so {2, 0, 1} lists 1000, 100 and 300 coins. The
    // inspector gets plain pointers while packs keeps ownership.
    void set_list(std::vector<int> order) {
        inspector->IPSs.clear();
        for (int i : order) inspector->IPSs.push_back(packs[static_cast<size_t>(i)].get());
    }
    std::string offered() {
        // Cleared before the press, so that an offer left from the previous case cannot pass for a
        // new one and "none" really means nothing was chosen.
        inspector->cur_item = nullptr;
        MA_open_purchase_gold_item().button_action(step);
        return inspector->cur_item ? inspector->cur_item->name : "none";
    }
    std::vector<std::unique_ptr<item_perk_shop>> packs;
    coinprice price;
    item wanted;
};

TEST(OpenPurchaseGoldItem, OffersTheFirstPackPastTheFirstThatCoversTheShortfall) {
    offer_world r;
    r.ui->show_group("shop");
    r.shop->start_subshop("subshop_bike");
    r.shop->set_pregold_item(&r.wanted);
    eng::GameObject* pregold_btn = r.world.createObject("pregold_btn");
    // Starts hidden, so the check after the loop proves that the presses showed it.
    pregold_btn->setActive(false);
    r.shop->pregold_item_BTN = pregold_btn;
    // The search begins at index 1. With 120 coins, 380 are missing: 300 is too few, so 1000 is
    // offered. With 499.5 coins half a coin is missing and the pack of 100 would do, but it stands
    // at index 0 and pack_300 is offered.
    const struct {
        float coins;
        const char* offered;
    } cases[] = {{250, "pack_300"} /* 250 missing */, {120, "pack_1000"} /* 380 missing */, {200, "pack_300"} /* exactly covered */,
                 {499.5f, "pack_300"}, {-600, "none"} /* 1100 missing: no pack covers it */};
    for (const auto& c : cases) {
        r.set_coins(c.coins);
        EXPECT_EQ(r.offered(), c.offered) << c.coins << " coins";
    }
    EXPECT_EQ(r.shop->cur_subshop_name(), "subshop_perks") << "the offer opens the perk sub-shop over the shop";
    EXPECT_TRUE(pregold_btn->activeSelf()) << "the pre-gold button is shown";

    // Only the first entry would cover the 500 missing: it is never offered.
    r.set_list({2, 0, 1});
    // Past index 0 there are just the packs of 100 and 300, and both fall short of 500.
    r.set_coins(0);
    EXPECT_EQ(r.offered(), "none");

    // A remembered item sold for no coins leaves nothing to choose, and nothing breaks.
    r.set_list({0, 1, 2});
    r.wanted.coin_price = nullptr;
    EXPECT_EQ(r.offered(), "none");
    r.shop->set_clear_pregold();
    EXPECT_EQ(r.offered(), "none") << "nothing remembered";
}

TEST(OpenPurchaseGoldItem, ARememberedAmountLogsEachTryAndRaisesTheInspector) {
    offer_world r;
    r.ui->show_group("game");
    r.shop->start_subshop("subshop_bike");
    // Here an amount is remembered instead of an item, and the shortfall is taken from it in the
    // same way: 400 - 50 = 350. The pack of 300 fails and the pack of 1000 covers it, which makes
    // two tries.
    r.shop->set_pregold_coinprice_value(400);
    r.set_coins(50);  // 350 missing: the pack at index 2
    // Both settings must be in place before the press, or the lines about the tries would not be
    // there to count.
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
    eng::Log::keepLines(50);
    const std::string offered = r.offered();
    int tries = 0;
    for (const std::string& line : eng::Log::keptLines()) tries += line.find("pregold_coinprice") != std::string::npos;
    // The log is shared by the whole test program, so keeping lines is switched off and the level
    // raised once the lines are counted, ahead of the expectations.
    eng::Log::keepLines(0);
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    EXPECT_EQ(offered, "pack_1000");
    EXPECT_EQ(tries, 2) << "indexes 1 and 2 were tried";
    EXPECT_EQ(r.shop->cur_subshop_name(), "subshop_bike") << "outside the shop the sub-shop stays";
    EXPECT_TRUE(r.inspector->gameObject()->activeInHierarchy()) << "the inspector is raised over the screen";
}

TEST(ShopLabelsAndSubShops, TheNameLabelSaysTheInspectedItemAndTheButtonOpensItsSubShop) {
    shop_world r;
    r.shop->inspected_item = r.dune;
    // A known text is put in first, so the item's name can only have come from action_start.
    r.M->TXT->text = "before";
    MA_shop_varlock_btn label;
    label.action_start(r.step);
    EXPECT_EQ(r.M->TXT->text, G::get(&G::LOC)->find_string("bike_dune"));
    label.button_action(r.step);
    EXPECT_EQ(r.M->TXT->text, G::get(&G::LOC)->find_string("bike_dune")) << "a press does nothing";

    // The action itself says which sub-shop to open: MA_start_subshop takes the name from STR1.
    r.step.STR1 = "subshop_gun";
    MA_start_subshop().button_action(r.step);
    EXPECT_EQ(r.shop->cur_subshop_name(), "subshop_gun");
}

TEST(AddCoinsPanel, ShowsThePaidWaysAndTheArcadeOnlyDuringALevelOrOnTheMap) {
    // Either a current level or the map is enough for the arcade way. With no level, neither the
    // game screen nor the shop shows it.
    const struct {
        const char* level;
        const char* group;
        bool arcade_paid;
    } cases[] = {{"arcade_lvl_1", "game", true}, {"", "map", true}, {"", "game", false}, {"", "shop", false}};
    for (const auto& c : cases) {
        shop_world r;
        // The level and the group are set before add_group opens the panel, because the panel's
        // choice depends on both.
        G::get(&G::ARCADE)->cur_id = c.level;
        r.ui->show_group(c.group);
        eng::GameObject* panel = r.world.find("ui/groups/add_coins/panel");
        auto* A = panel->getComponent<nui_add_coins_manager>();
        ASSERT_TRUE(A && A->arcade_holder && A->arcade_paid_holder && !A->paid.empty());
        // The holder and the paid ways start in the opposite state to the expected one, so the
        // checks below pass only if opening the panel sets them.
        A->arcade_holder->setActive(true);
        for (auto& go : A->paid) go->setActive(false);
        r.ui->add_group("add_coins");
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_EQ(A->arcade_paid_holder->activeSelf(), c.arcade_paid) << "level \"" << c.level << "\" in " << c.group;
        EXPECT_FALSE(A->arcade_holder->activeSelf());
        for (auto& go : A->paid) EXPECT_TRUE(go->activeSelf());
        A->btn_earn_in_arcade();
        EXPECT_FALSE(panel->activeSelf());
    }
}

}  // namespace
