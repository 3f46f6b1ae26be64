#pragma once
// The icon-glyph table: one icon-font character per game icon.
#include <string>

#include "engine/core/Asset.h"

class symbols : public eng::Asset {
public:
    std::string life;
    std::string life_half_small;
    std::string gun;
    template <class V> void fields(V& v) { v("life", life)("life_half_small", life_half_small)("gun", gun); }
};
