#include "game/shop/coinprice_controller.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice.h"

coinprice* coinprice_controller::get_price(const std::string& name) const {
    for (coinprice* p : prices)
        if (p && p->name == name) return p;
    return nullptr;
}

ENG_KIND(coinprice_controller)
