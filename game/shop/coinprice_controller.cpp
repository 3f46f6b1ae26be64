/*
 * Finds prices by walking the table in order, so the earlier of two namesakes counts.
 */
#include "game/shop/coinprice_controller.h"

#include "engine/content/Registration.h"

coinprice* coinprice_controller::get_coinprice(const std::string& name) const {
    for (coinprice* p : coinprices)
        if (p && p->name == name) return p;
    return nullptr;
}

int coinprice_controller::get_price(const std::string& name) const {
    const coinprice* p = get_coinprice(name);
    // An authored price may itself be -1; get_coinprice tells that from a missing name.
    return p ? p->value : -1;
}

ENG_KIND(coinprice_controller)
