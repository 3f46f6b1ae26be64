// The perk-shop inspector in the shipped game scene: its buttons and texts for each way a pack is
// sold, its grants for coins and for an advertisement, and where it stands in the shop and over
// other screens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>

#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/services/ad_pur_holder.h"
#include "game/shop/coinprice.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/item_type.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "tests/game/player/ride_world.h"

namespace {

const std::string AD = "\xCE\x9E";    // the advertisement glyph
const std::string COIN = "\xCE\x98";  // the coin glyph

// The shipped scene with direct pointers to what the tests drive. The two packs belong to the
// loaded content, so a test that needs a changed pack copies it and edits the copy.
struct inspector_world : ride_testing::ride_world {
    inspector_world() {
        ui = G::get(&G::NUI);
        shop = G::get(&G::SHOP);
        GS = G::get(&G::GSTATE);
        eng::Transform* groups = ui->nui_groups_root.get();
        // A scene without a shop group gets an empty one, since the tests show the "shop" screen
        // by name. It has to be in place before manualStart(), so that the start-up already finds
        // it among the groups.
        if (!world.find("ui/groups/shop")) {
            eng::GameObject* go = world.createObject("shop");
            go->transform()->setParent(groups, false);
            go->addComponent<nui_group>();
        }
        ui->manualStart();
        I = shop->SUBSHOP_ITEM_INSPECTOR.get();
        speed = content.asset<item_perk_shop>("perk_pack_speed");
        coins_pack = content.asset<item_perk_shop>("coins_300");
        eng::Analytics::clearRecent();
    }
    float coins() const { return GS->get_stat_count("gold"); }
    void set_coins(float v) { GS->set_stat_count("gold", v); }
    // Counts the recorded events of this name whose "item" parameter has this value. An event with
    // another item adds nothing, so a result of 0 shows that the pack was not reported.
    int reported(const std::string& event, const std::string& item) const {
        int n = 0;
        for (const auto& e : eng::Analytics::recentEvents())
            for (const auto& [k, v] : e.params) n += e.name == event && k == "item" && v == item;
        return n;
    }
    nui* ui = nullptr;
    nui_shop* shop = nullptr;
    game_state* GS = nullptr;
    nui_subshop_item_inspector* I = nullptr;
    item_perk_shop* speed = nullptr;
    item_perk_shop* coins_pack = nullptr;
};

TEST(ItemInspector, LaysOutThePairOrOneButtonWithTheirTextsAndColours) {
    inspector_world r;
    ASSERT_TRUE(r.I && r.speed && r.coins_pack);
    coinprice price;
    price.value = 120;
    // A pack made by hand, so that each way of selling can be switched on alone. It borrows the
    // type of the speed pack because the amount line starts with that type's glyph.
    item_perk_shop pack;
    pack.name = "pack";
    pack.TYPE = r.speed->TYPE;
    pack.ad_count = 2;
    const std::string T = pack.TYPE->ICO;
    // The pair of buttons appears just when a pack has both ad_lock and a price; otherwise the
    // single button serves. An advertisement alone shows ad_count, so the second row reads +2
    // although pur_count is 3. A pur_count of 0 or below drops the amount line and leaves the
    // price, as with 0 and -1. With neither way to buy, an amount is put in front of the text
    // already there.
    const struct {
        bool ad_lock;
        bool priced;
        int pur_count;
        bool pair;
        std::string single, ad, pur;
    } cases[] = {
        {true, true, 3, true, "untouched", "<color=#E14146>+" + T + "2</color>\n" + AD, "<color=#FBC20B>+" + T + "3</color>\n" + COIN + "120"},
        {true, false, 3, false, "<color=#FBC20B>+" + T + "2</color>\n<size=30>" + AD + "</size>", "", ""},
        {false, true, 3, false, "<color=#FBC20B>+" + T + "3</color>\n" + COIN + "120", "", ""},
        {false, true, 0, false, COIN + "120", "", ""},
        {false, true, -1, false, COIN + "120", "", ""},
        {false, false, 4, false, "<color=#FBC20B>+" + T + "4</color>\nuntouched", "", ""} /* sold neither way */,
        {false, false, 0, false, "untouched", "", ""},
    };
    for (const auto& c : cases) {
        pack.ad_lock = c.ad_lock;
        pack.coin_price = c.priced ? &price : nullptr;
        pack.pur_count = c.pur_count;
        // The texts are set to known values before each row, so a text that set_ITEM leaves alone
        // can be told from one it writes. In the first row the single button keeps "untouched",
        // because the pair is shown instead.
        r.I->btnGO_txt->text = "untouched";
        r.I->btnsGO_txt_ad->text = r.I->btnsGO_txt_pur->text = "";
        r.I->set_ITEM(&pack);
        const std::string what = std::string(c.ad_lock ? "ad" : "no ad") + (c.priced ? ", priced" : ", no price") + ", pur_count " + std::to_string(c.pur_count);
        EXPECT_EQ(r.I->btnsGO->activeSelf(), c.pair) << what;
        // Exactly one of the two button groups is active; both on or both off fails.
        EXPECT_NE(r.I->btnGO->activeSelf(), r.I->btnsGO->activeSelf()) << what;
        EXPECT_EQ(r.I->btnGO_txt->text, c.single) << what;
        EXPECT_EQ(r.I->btnsGO_txt_ad->text, c.ad) << what;
        EXPECT_EQ(r.I->btnsGO_txt_pur->text, c.pur) << what;
    }

    // Background colours, description, picture and glyph come from the pack and its perk.
    r.I->set_ITEM(r.speed);
    EXPECT_EQ(r.I->BACK_top->color, r.speed->BACK_top);
    EXPECT_EQ(r.I->BACK_bottom->color, r.speed->BACK_bottom);
    EXPECT_EQ(r.I->BACK_glow->color, r.speed->BACK_glow);
    // The text identifier is "ips_" followed by the pack's name. The next check is needed as well:
    // this one would also pass if the look-up merely handed the identifier back.
    EXPECT_EQ(r.I->description->text, G::get(&G::LOC)->find_string("ips_perk_pack_speed"));
    EXPECT_NE(r.I->description->text, "ips_perk_pack_speed") << "every pack has its description";
    EXPECT_EQ(r.I->PIC->sprite, r.speed->SPRITE);
    EXPECT_EQ(r.I->ICO->text, r.speed->PERK->ICO);
    EXPECT_EQ(r.I->ICO->color, r.speed->PERK->COLOR);
    r.I->set_ITEM(r.coins_pack);
    EXPECT_EQ(r.I->ICO->text, r.coins_pack->TYPE->ICO) << "a coin pack's picture shows the coin glyph";
    // Guards the comparison before it, which two empty glyphs would satisfy too.
    EXPECT_NE(r.I->ICO->text, "");
}

TEST(ItemInspector, ACoinPackBoughtForCoinsTakesThePriceThenAddsItsCoins) {
    inspector_world r;
    coinprice price;
    price.value = 120;
    item_perk_shop pack = *r.coins_pack;  // a coin pack of 300 that is also sold for 120 coins
    pack.coin_price = &price;
    r.I->set_ITEM(&pack);
    r.set_coins(200);
    r.I->press_btn_pur();
    // 200 coins less the price of 120 leave 80, and the pack's 300 bring them to 380.
    EXPECT_FLOAT_EQ(r.coins(), 200 - 120 + 300);
    EXPECT_EQ(r.reported("buy4coins", "coins_300"), 1);
    EXPECT_EQ(r.I->cur_item, &pack) << "the grant keeps the pack shown";

    // Too few coins: remembered for the pre-gold memory, the message says so, nothing changes.
    r.set_coins(119);
    r.I->press_btn_pur();
    EXPECT_FLOAT_EQ(r.coins(), 119);
    EXPECT_EQ(r.shop->get_pregold_item(), &pack);
    // The pack itself is remembered, not a bare price, so the remembered price value stays 0.
    EXPECT_EQ(r.shop->get_pregold_coinprice_value(), 0);
    EXPECT_EQ(G::get(&G::MESSAGE)->current->name, "not_enough_money");
    // Coins that are not a number (a damaged save) never buy.
    r.set_coins(std::numeric_limits<float>::quiet_NaN());
    r.I->press_btn_pur();
    EXPECT_TRUE(std::isnan(r.coins())) << "nothing taken, nothing added";
    EXPECT_EQ(r.reported("buy4coins", "coins_300"), 1);

    // A perk pack adds its pur_count to the held perks; press_btn buys for coins without ad_lock.
    item_perk_shop perks = *r.speed;
    perks.ad_lock = false;
    r.I->set_ITEM(&perks);
    r.set_coins(500);
    // Read before the press because the player may already hold some; the check is on the
    // difference, not on a fixed total.
    const int held = r.GS->get_player_perks_hold("speed");
    r.I->press_btn();
    EXPECT_EQ(r.GS->get_player_perks_hold("speed"), held + perks.pur_count);
    EXPECT_FLOAT_EQ(r.coins(), 500 - static_cast<float>(perks.coin_price->value));
}

TEST(ItemInspector, TheAdvertisementGrantsThePackAskedForAtThePress) {
    inspector_world r;
    ad_pur_holder* holder = G::get(&G::ADPUR);
    ASSERT_NE(holder, nullptr);
    r.I->set_ITEM(r.speed);
    r.I->press_btn();  // ad_lock: the advertisement
    EXPECT_EQ(holder->rewarded_trigger, "shop_get_item: perk_pack_speed");
    // EV is the callback left with the holder for the reward. The test calls it directly further
    // down, so no advertisement has to run to its end.
    ASSERT_TRUE(holder->EV);
    // The player turns to a coin pack before the advertisement ends.
    r.I->set_ITEM(r.coins_pack);
    const int held = r.GS->get_player_perks_hold("speed");
    // A small known amount: if the coin pack now on show were granted by mistake, its 300 coins
    // would be plain to see.
    r.set_coins(10);
    holder->EV();
    // The advertisement grants ad_count, not the pur_count that a purchase for coins gives.
    EXPECT_EQ(r.GS->get_player_perks_hold("speed"), held + r.speed->ad_count);
    EXPECT_FLOAT_EQ(r.coins(), 10) << "the coin pack shown meanwhile is not granted";
    EXPECT_EQ(r.reported("rewarded_ad", "perk_pack_speed"), 1);
    EXPECT_EQ(r.reported("rewarded_ad", "coins_300"), 0);
    EXPECT_EQ(r.I->cur_item, r.coins_pack) << "the panel still shows what it showed";
}

TEST(ItemInspector, StandsInTheShopAtItsPlaceAndOverOtherScreensLeftAndOnTop) {
    inspector_world r;
    ASSERT_TRUE(r.I->TR);
    eng::Transform* TR = r.I->TR.get();
    auto* rt = TR->gameObject()->getComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr);
    // The position and the place among the siblings are read before a screen is shown, so they are
    // the values the panel must return to.
    const float home = rt->anchoredPosition.x;
    const int place = TR->siblingIndex();
    const int last = TR->parent()->childCount() - 1;
    // If the panel were already the last sibling, its own place and the top place would be the
    // same index, and the checks below could not tell them apart.
    ASSERT_LT(place, last) << "the inspector is not the last screen group";
    // The shop comes again after another screen to show that both the shift and the reordering are
    // undone. The shift is measured from the starting position, 200 to the left, so it must not
    // add up from one opening to the next.
    for (const char* screen : {"shop", "roulette_perks", "shop", "game"}) {
        r.ui->show_group(screen);
        r.ui->add_group("subshop_item_inspector");
        const bool in_shop = std::string(screen) == "shop";
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, in_shop ? home : home - 200) << screen;
        EXPECT_EQ(TR->siblingIndex(), in_shop ? place : last) << screen;
        // Closed at the end of each round, so that the next round opens the panel anew over its
        // own screen.
        r.ui->remove_group("subshop_item_inspector");
    }
}

}  // namespace
