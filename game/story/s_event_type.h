#pragma once
// The kind of a story event (its asset name is the kind's: "place" for place events) and its colour.
#include "engine/core/Asset.h"
#include "engine/math/Color.h"

class s_event_type : public eng::Asset {
public:
    eng::Color color = eng::Color::white();
    template <class V> void fields(V& v) { v("color", color); }
};
