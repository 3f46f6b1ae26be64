#pragma once
// The settings screen; nothing yet.
#include "engine/core/Behaviour.h"

class nui_settings : public eng::Behaviour {
public:
};
