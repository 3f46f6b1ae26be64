#pragma once
// Engine analytics reports; nothing yet.
#include "engine/core/Behaviour.h"

class analytics : public eng::Behaviour {
public:
};
