#pragma once
// The place screens; nothing yet.
#include "engine/core/Behaviour.h"

class nui_special_place : public eng::Behaviour {
public:
};
