#pragma once
// Web links; nothing yet.
#include "engine/core/Behaviour.h"

class web_links_controller : public eng::Behaviour {
public:
};
