#pragma once
// The ride HUD; nothing yet.
#include "engine/core/Behaviour.h"

class nui_game : public eng::Behaviour {
public:
};
