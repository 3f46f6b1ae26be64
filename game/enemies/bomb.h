#pragma once
// A bomb; nothing yet.
#include <string>

#include "engine/core/Behaviour.h"

class bomb : public eng::Behaviour {
public:

};
