/*
 * Registers the price asset and checks the authored prices: each value below 0 gets a warning with
 * its name and amount, while 0 passes.
 */
#include "game/shop/coinprice.h"

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "engine/content/Registration.h"
#include "game/shop/coinprice_controller.h"

void check_coin_prices(const eng::Content& content, eng::Diagnostics& diag) {
    for (const coinprice* price : content.assetsOf<coinprice>())
        if (price->value < 0)
            diag.warning("coin price \"" + price->name + "\" is " + std::to_string(price->value) +
                         ": below 0, so what it prices is not for sale");
}

ENG_KIND(coinprice)
