#pragma once
// The sound and music manager; for now only its start call.
#include "engine/core/Behaviour.h"

class audio : public eng::Behaviour {
public:
    void ManualStart() {}
};
