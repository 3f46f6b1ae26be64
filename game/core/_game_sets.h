#pragma once
// Game settings (sound, music, shadows, detail); nothing yet.
#include "engine/core/Behaviour.h"

class _game_sets : public eng::Behaviour {
public:
};
