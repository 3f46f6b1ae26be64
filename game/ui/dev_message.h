#pragma once
// Developer switch behind `duskrover --message NAME`: once the hero has ridden for `delay`
// seconds, shows the message preset NAME over him, following his aiming point, and switches itself
// off. Not game logic: a way to see a preset laid out and following without the script that
// would show it.
#include <string>

#include "engine/core/Behaviour.h"

class dev_message : public eng::Behaviour {
public:
    std::string preset;
    float delay = 2;
    float ridden = 0;

    template <class V> void fields(V& v) { v("preset", preset)("delay", delay)("ridden", ridden); }

    void update() override;
};
