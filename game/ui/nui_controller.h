#pragma once
// The user-interface controller; nothing yet.
#include "engine/core/Behaviour.h"

class nui_controller : public eng::Behaviour {
public:
};
