#pragma once
// The look of an event's button: its icon glyph and colour. Its asset name names the kind; "story",
// "place", "daily" and "daily_waiting" are the names the game tests.
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

class s_event_type : public eng::Asset {
public:
    std::string ico;  // one glyph of the icon font
    eng::Color color = eng::Color::white();
    template <class V> void fields(V& v) { v("ico", ico)("color", color); }
};
