#pragma once
// A game event as a data asset: its asset name is the event's name in the challenge sink.
#include "engine/core/Asset.h"

class g_event : public eng::Asset {
public:
    template <class V> void fields(V&) {}
};
