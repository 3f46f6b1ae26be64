#pragma once
// The main camera component; for now only its start call (display set-up).
#include "engine/core/Behaviour.h"

class cam : public eng::Behaviour {
public:
    void ManualStart() {}
};
