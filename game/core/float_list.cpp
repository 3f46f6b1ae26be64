/*
 * Looks up a price by index, where an index past either end reads the nearest element.
 */
#include "game/core/float_list.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"

int float_list::get_price(int N) const {
    if (ints.empty()) return null_int;
    return ints[eng::math::clamp(N, 0, static_cast<int>(ints.size()) - 1)];
}

ENG_KIND(float_list)
