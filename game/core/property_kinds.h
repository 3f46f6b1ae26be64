#pragma once
// The kinds of numeric property. Each differs from the base only in the hooks it overrides; the
// hooks reach the owning object through the list (`PROP`) and its bike, rider or jeep.
#include "game/core/property.h"

// Speed, handling and nitro level of a bike: any change refreshes the bike's derived value.
class prop_bike_handling : public property {
public:
    void if_Add() override;
    void if_Reduce() override;
};

class prop_bike_speed : public property {
public:
    void if_Add() override;
    void if_Reduce() override;
};

class prop_bike_nitro_lvl : public property {
public:
    void if_Add() override;
    void if_Reduce() override;
};

// Nitro on the hero's bike holds scripted combat back while any is left.
class prop_bike_nitro : public property {
public:
    void if_Add() override;
    void if_Min() override;
};

class prop_biker_bombs : public property {
public:
    void if_Add() override;
    void if_Reduce() override;
};

class prop_biker_gun : public property {
public:
    void if_Add() override;
    void if_Reduce() override;
};

class prop_biker_life : public property {
public:
    void if_Add() override;
    void if_Reduce() override;
    void if_Min() override;
};

class prop_biker_poisoned : public property {
public:
    void if_Add() override;
};

class prop_hero_special : public property {};

class prop_jeep_life : public property {
public:
    void if_Reduce() override;
};

class prop_king_life : public property {
public:
    void if_Reduce() override {}
};
