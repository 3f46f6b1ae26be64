#pragma once
// The item-type table; nothing yet.
#include "engine/core/Behaviour.h"

class item_type_presets : public eng::Behaviour {
public:
};
