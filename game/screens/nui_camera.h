#pragma once
// The photo camera; nothing yet.
#include "engine/core/Behaviour.h"

class nui_camera : public eng::Behaviour {
public:
};
