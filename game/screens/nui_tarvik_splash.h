#pragma once
// The splash scene's one script. For now it only moves on: the game scene is loaded in its first
// frame (the splash picture, the consent panel and the loading text come with the start screens).
#include "engine/core/Behaviour.h"

class nui_tarvik_splash : public eng::Behaviour {
public:
    float TIMER = 0;  // splash time, advanced by at most 0.02 s per frame

    template <class V> void fields(V& v) { v("TIMER", TIMER); }

    void start() override;
    void update() override;

private:
    bool loading_ = false;
};
