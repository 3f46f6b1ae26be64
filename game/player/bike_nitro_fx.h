#pragma once
// The nitro flame of a bike. Its show_phase (0..1) is the game's measure of nitro use: it rises
// at 2 per second in frames the bike asks for the flame and falls at 1 per second otherwise. The
// flame's shape, texture scroll and start sound come later.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class bike;

class bike_nitro_fx : public eng::Behaviour {
public:
    eng::Ref<bike> BIKE;
    float show_phase = 0;
    bool hide = true;

    template <class V> void fields(V& v) { v("BIKE", BIKE)("show_phase", show_phase)("hide", hide); }

    // The bike burns nitro this frame: the flame (switched off by a crash) is shown again.
    void show();
    void update() override;
    void onDisable() override;
};
