// The coin price table: both look-ups by name, and the prices the game reads from content.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "game/shop/coinprice.h"
#include "game/shop/coinprice_controller.h"
#include "tests/support/TestWorld.h"

namespace {

coinprice make(const char* name, int value) {
    coinprice p;
    p.name = name;
    p.value = value;
    return p;
}

TEST(CoinPrices, LookUpsTakeTheFirstOfANameAndTellAbsentOnes) {
    coinprice first = make("extralife_cost", 100), second = make("extralife_cost", 999), zero = make("free", 0);
    coinprice_controller table;
    EXPECT_EQ(table.get_coinprice("extralife_cost"), nullptr) << "an empty table";
    EXPECT_EQ(table.get_price("extralife_cost"), -1);
    table.coinprices = {nullptr, &first, &second, &zero};

    const struct {
        const char* name;
        coinprice* found;
        int value;
    } cases[] = {
        {"extralife_cost", &first, 100},  // past an empty entry, the first of two
        {"free", &zero, 0},               // a price of 0 is a price
        {"absent", nullptr, -1},          // not 0: callers tell "free" from "missing"
        {"Extralife_cost", nullptr, -1},  // exact names only
        {"", nullptr, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.get_coinprice(c.name), c.found) << c.name;
        EXPECT_EQ(table.get_price(c.name), c.value) << c.name;
    }
    EXPECT_EQ(table.coinprices.size(), 4u) << "look-ups change nothing";
}

TEST(CoinPrices, APriceWrittenWithoutAValueCostsTen) {
    testing_support::TempContent dir;
    dir.write("assets/prices.json", R"([{"kind": "coinprice", "name": "new_price"}])");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    const auto* p = content.asset<coinprice>("new_price");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 10);
    EXPECT_EQ(p->separator, "");
    EXPECT_FALSE(p->controller);
}

// Every price the code asks for by name ships with the game.
TEST(CoinPrices, ThePricesTheCodeNamesShipWithTheGame) {
    eng::Content content(eng::Content::defaultRoot());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    for (const char* name : {"item_perk_single", "extralife_cost", "airbox_coins_lv1", "bs_broken_bottle"}) {
        const auto* p = content.asset<coinprice>(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_GT(p->value, 0) << name;
    }
}

}  // namespace
