#pragma once
// An enemy (the king boss); nothing yet.
#include "engine/core/Behaviour.h"

class ene_king : public eng::Behaviour {
public:
};
