#pragma once
// Explosions and area hit forces; nothing yet.
#include "engine/core/Behaviour.h"

class effects : public eng::Behaviour {
public:
};
