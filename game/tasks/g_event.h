#pragma once
// A game event as a data asset: its asset name is the event's name in the challenge sink.
#include <string>

#include "engine/core/Asset.h"

class g_event : public eng::Asset {
public:
    // The part of the asset name that is a text identifier: a side event's label shows it
    // localised, followed by the rest of the name. Empty when the whole name is the identifier.
    std::string cut_name;

    template <class V> void fields(V& v) { v("cut_name", cut_name); }
};
