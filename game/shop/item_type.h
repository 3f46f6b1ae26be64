#pragma once
// The kind of an item and the name of a statistic: the type "gold" stands for the coins, "heroism"
// for heroism, and so on, by asset name.
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

class soundUnit;

class item_type : public eng::Asset {
public:
    std::string ICO;     // the glyph shown before amounts of this type
    eng::Color helperCOLOR;  // kept as authored, unread
    soundUnit* collect_stat_soundUnit = nullptr;  // played when the finish screen counts this type

    template <class V> void fields(V& v) {
        v("ICO", ICO)("helperCOLOR", helperCOLOR)("collect_stat_soundUnit", collect_stat_soundUnit);
    }
};
