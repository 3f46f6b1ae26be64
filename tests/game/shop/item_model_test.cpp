// Items, perks, packs and the item-type table: the defaults content relies on, the two kind
// tests, the look-up by name and the draw from a bike level group.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/nui_shop.h"
#include "engine/time/Random.h"
#include "game/shop/item.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/item_type.h"
#include "game/shop/item_type_presets.h"
#include "game/shop/items_race_rewards.h"
#include "game/shop/items_shop_group.h"
#include "tests/support/TestWorld.h"

namespace {

// Assets written with nothing but their kind and name take the defaults content leaves out.
TEST(ItemModel, AssetsLoadedWithoutFieldsTakeTheirDefaults) {
    // All four kinds come from one file and give only kind and name, so each value checked below
    // comes from the classes themselves and not from written content.
    testing_support::TempContent dir;
    dir.write("assets/items.json", R"([
      {"kind": "item", "name": "plain"},
      {"kind": "item_perk", "name": "perk"},
      {"kind": "item_perk_shop", "name": "pack"},
      {"kind": "items_race_rewards", "name": "rewards"}])");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    // A failed load may come without a recorded message, so the empty list is tested before its
    // first entry is read.
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);

    // The perk and the pack are fetched here as plain items: the shared defaults must hold for the
    // derived kinds as well.
    for (const char* name : {"plain", "perk", "pack"}) {
        const item* it = content.asset<item>(name);
        ASSERT_NE(it, nullptr) << name;
        EXPECT_EQ(it->TYPE, nullptr) << name;
        EXPECT_EQ(it->count, 1) << name;
        EXPECT_EQ(it->coin_price, nullptr) << name;
        EXPECT_FALSE(it->story_lock || it->ad_lock || it->open || it->preopen) << name;
        EXPECT_EQ(it->add_lable, "") << name;
    }
    // The derived kinds' own fields need a look-up by the derived type, since the loop's item
    // pointer does not reach them.
    const auto* pack = content.asset<item_perk_shop>("pack");
    EXPECT_EQ(pack->ad_count, 1);
    EXPECT_EQ(pack->pur_count, 1);
    EXPECT_EQ(pack->PERK, nullptr);
    EXPECT_EQ(content.asset<item_perk>("perk")->IPS, nullptr);
    const auto* rewards = content.asset<items_race_rewards>("rewards");
    EXPECT_EQ(rewards->surprize_boxes_culldown_preload, 2);
    EXPECT_EQ(rewards->surprize_boxes_culldown, 2);
    EXPECT_TRUE(rewards->ITEMS.empty());
}

// Each row pairs an object with the exact pointers both tests must return. This proves identity
// and not merely a non-null answer: is_perk() on the perk gives that same perk, while
// is_perk_shop() on it gives null.
TEST(ItemModel, EachKindAnswersOnlyItsOwnCast) {
    item plain;
    item_perk perk;
    item_perk_shop pack;
    const struct {
        item* it;
        item_perk* as_perk;
        item_perk_shop* as_pack;
    } cases[] = {{&plain, nullptr, nullptr}, {&perk, &perk, nullptr}, {&pack, nullptr, &pack}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.it->is_perk(), c.as_perk);
        EXPECT_EQ(c.it->is_perk_shop(), c.as_pack);
    }
}

// Two distinct objects share the name gold, so comparing addresses tells which of them the look-up
// returned.
TEST(ItemTypePresets, GetFindsTheFirstOfAnExactName) {
    item_type gold_a, gold_b, heroism;
    gold_a.name = "gold";
    gold_b.name = "gold";
    heroism.name = "heroism";
    item_type_presets its;
    EXPECT_EQ(its.GET("gold"), nullptr) << "an empty table";
    // The null entry leads the table, so the search has to step over it before it can reach a real
    // name. gold_a stands before gold_b, and that order alone decides which one is found.
    its.all = {nullptr, &heroism, &gold_a, &gold_b};
    EXPECT_EQ(its.GET("gold"), &gold_a) << "the first of two";
    EXPECT_EQ(its.GET("heroism"), &heroism) << "past an empty entry";
    EXPECT_EQ(its.GET("Gold"), nullptr) << "case counts";
    // A prefix is no match: the whole name has to agree.
    EXPECT_EQ(its.GET("gol"), nullptr);
    EXPECT_EQ(its.GET(""), nullptr);
}

TEST(ItemsShopGroup, DrawsFromALevelGroupOrGivesNone) {
    item a, b, c;
    items_shop_group bikes;
    bikes.groups.resize(3);
    bikes.groups[0].ITEMS = {&a};
    bikes.groups[2].ITEMS = {&b, &c};  // group 1 stays empty

    // These are the ways to have nothing to draw: -1 lies below the range, 1 is an empty group
    // inside it, 3 is the first number past the three groups and 99 is far beyond.
    for (int n : {-1, 1, 3, 99}) EXPECT_EQ(bikes.get_rnd_it_from_group(n), nullptr) << n;
    // With a single candidate the random state cannot matter, so no seed is set yet.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bikes.get_rnd_it_from_group(0), &a) << "a group of one";

    // Both items of a larger group come up, and a seed replays the same draws.
    eng::Random::seed(7);
    bool seen_b = false, seen_c = false;
    // The draws are kept in order, so that the replay can be compared one by one and not just by
    // which items appeared.
    std::vector<item*> first;
    for (int i = 0; i < 40; ++i) {
        item* it = bikes.get_rnd_it_from_group(2);
        first.push_back(it);
        seen_b = seen_b || it == &b;
        seen_c = seen_c || it == &c;
    }
    EXPECT_TRUE(seen_b && seen_c);
    // The same seed puts the generator back to its start. Another draw between this line and the
    // loop would shift the whole sequence.
    eng::Random::seed(7);
    for (item* expected : first) EXPECT_EQ(bikes.get_rnd_it_from_group(2), expected);
}

// The shipped shop content: every perk is a perk with its pack, the pack sells that perk, and a
// bike, rider or gun item bears the name of the template it shows.
TEST(ItemContent, PerksPacksAndModelsHangTogether) {
    eng::Content content(eng::Content::defaultRoot());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    for (const char* name : {"speed", "handling", "nitro_lvl", "bullet", "damage", "shield", "aim_time", "life", "stability"}) {
        item* it = content.asset<item>(name);
        ASSERT_NE(it, nullptr) << name;
        // The look-up asked only for an item, so this step proves that the asset really is a perk
        // and not a plain item of that name.
        item_perk* perk = it->is_perk();
        ASSERT_NE(perk, nullptr) << name;
        EXPECT_FALSE(perk->ICO.empty()) << name;
        ASSERT_NE(perk->IPS, nullptr) << name;
        // The link runs both ways, perk to pack by IPS and pack to perk by PERK. Coming back to
        // the same object rules out a pack that sells another perk.
        EXPECT_EQ(perk->IPS->PERK, perk) << name;
    }
    for (const char* name : {"bike_rover", "bike_dune", "bike_raven", "biker_hero", "biker_nomad", "biker_ghost", "gun_revolver", "gun_sawed_off"}) {
        const item* it = content.asset<item>(name);
        ASSERT_NE(it, nullptr) << name;
        ASSERT_TRUE(it->prefab) << name;
        EXPECT_EQ(it->prefab->name, name);
        EXPECT_NE(it->TYPE, nullptr) << name;
    }
    // Walking all packs in the content, and not a list of names, means that a newly added pack is
    // checked too.
    for (const item_perk_shop* pack : content.assetsOf<item_perk_shop>()) {
        ASSERT_NE(pack->TYPE, nullptr) << pack->name;
        // Both sides are yes or no and must agree, so one line rejects a gold pack with a perk as
        // well as a pack of another type without one.
        EXPECT_EQ(pack->TYPE->name == "gold", pack->PERK == nullptr) << pack->name << ": a coin pack grants no perk";
    }
}

// The game scene's hub reaches the type table, the price table and the shop's item lists; before
// any progress is saved the starting bike, rider and gun count as open.
TEST(ItemContent, TheGameSceneReachesTypesPricesAndShopLists) {
    // The level is set for the whole log, not for this world, so it is put back to Info once the
    // scene has loaded.
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::Content content(eng::Content::defaultRoot());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("game"));
    eng::Log::setMinimumLevel(eng::LogLevel::Info);

    const item_type_presets* its = G::get(&G::ITS);
    ASSERT_NE(its, nullptr);
    ASSERT_NE(its->gold, nullptr);
    EXPECT_EQ(its->gold->name, "gold");
    EXPECT_EQ(its->heroism->name, "heroism");
    for (const char* name : {"gold", "heroism", "heroism_lvl", "race_lvl", "prize", "surprize", "special", "bike", "rider", "gun", "perk"}) {
        const item_type* t = its->GET(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->ICO.empty()) << name;
    }
    const coinprice_controller* prices = G::get(&G::COINPRICES);
    ASSERT_NE(prices, nullptr);
    // item_perk_single is the price behind the roulette's offer to buy missing perks; without it
    // that offer stays hidden.
    for (const char* name : {"item_perk_single", "extralife_cost", "airbox_coins_lv1", "bs_broken_bottle"})
        EXPECT_GT(prices->get_price(name), 0) << name;

    const nui_shop* shop = G::get(&G::SHOP);
    ASSERT_NE(shop, nullptr);
    // Entries 1 and 2 are read by position below, so three must exist first. The order matters
    // too: the bikes stand at 1 and the perk packs at 2.
    ASSERT_GE(shop->subshop.size(), 3u);
    EXPECT_EQ(shop->subshop[1].name, "subshop_bike");
    ASSERT_NE(shop->subshop[2].ITEMS_SG, nullptr);
    EXPECT_GE(shop->subshop[2].ITEMS_SG->ITEMS.size(), 5u) << "the perk lesson offers the fifth pack";
    for (item* it : shop->subshop[2].ITEMS_SG->ITEMS) EXPECT_NE(it->is_perk_shop(), nullptr) << it->name;
    // An item is closed by default, as the first test shows, so these three must have been opened.
    // bike_dune is the counterexample, which shows that not everything is open.
    for (const char* name : {"bike_rover", "biker_hero", "gun_revolver"}) EXPECT_TRUE(content.asset<item>(name)->open) << name;
    EXPECT_FALSE(content.asset<item>("bike_dune")->open);
}

}  // namespace
