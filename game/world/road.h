#pragma once
// A road: the theme it is built in, an optional special place at its end and the sun angle.
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "game/world/theme.h"

class road : public eng::Asset {
public:
    eng::Ref<theme> THEME;
    eng::Ref<eng::GameObject> place;  // template of the special-place object, optional
    float light_angle = 0;

    template <class V> void fields(V& v) { v("THEME", THEME)("place", place)("light_angle", light_angle); }
};
