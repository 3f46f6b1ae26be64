#pragma once
// The face switcher of a rider; for now the call that names the face to show.
#include <string>

#include "engine/core/Behaviour.h"

class _faces : public eng::Behaviour {
public:
    void set_face(const std::string& /*name*/) {}
};
