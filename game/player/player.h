#pragma once
// The player controller; for now its start call and the fields the road and the hub read.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class player_achives_controller;
class biker;
class _fader;

class player : public eng::Behaviour {
public:
    bool reverse_ride_mode = false;
    eng::Ref<player_achives_controller> PAC;
    eng::Ref<biker> bikerS;  // the hero rider
    eng::Ref<_fader> FADER;
    void ManualStart() {}

    template <class V> void fields(V& v) { v("reverse_ride_mode", reverse_ride_mode)("PAC", PAC)("bikerS", bikerS)("FADER", FADER); }
};
