#pragma once
// A rider; nothing yet.
#include "engine/core/Behaviour.h"

class biker : public eng::Behaviour {
public:
};
