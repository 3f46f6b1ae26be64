#pragma once
// The analytics reporter; nothing yet.
#include "engine/core/Behaviour.h"

class FlurryStart : public eng::Behaviour {
public:
};
