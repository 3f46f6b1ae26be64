#pragma once
// Knockable road debris; nothing yet.
#include <string>

#include "engine/core/Behaviour.h"

class phys_garbage : public eng::Behaviour {
public:

};
