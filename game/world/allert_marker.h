#pragma once
// A threat marker the HUD points at; nothing yet.
#include <string>

#include "engine/core/Behaviour.h"

class allert_marker : public eng::Behaviour {
public:

};
