#pragma once
// Texts in the selected language; for now only the call that prepares the tables.
#include "engine/core/Behaviour.h"

class localization : public eng::Behaviour {
public:
    void forceAwake() {}
};
