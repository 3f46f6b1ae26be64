// The example kind of the engine guide's "Adding a component kind", word for word; it sits on
// the path the guide names (below tests/docs) so that its include line reads as in the guide.
// doc: begin
// game/world/spinner.h
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

class spinner : public eng::Behaviour {
public:
    float speed = 90;  // degrees per second
    template <class V> void fields(V& v) { v("speed", speed); }
    void update() override { transform()->rotate({0, speed * eng::Time::deltaTime(), 0}); }
};
// doc: end
