#pragma once
// Hides its object once the hero has left it behind (or once the road has risen above it) and
// raises on_hide, so that pooled road objects go back to their ring by themselves. It looks in
// one frame out of ten only.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class autohide : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;  // its own transform, taken at start
    bool y_check = false;         // also hide when the road centre line rises above the object
    float depth = 10;             // how far the hero must be past the object
    eng::Event on_hide;           // raised each time the object is hidden

    template <class V> void fields(V& v) { v("TR", TR)("y_check", y_check)("depth", depth)("on_hide", on_hide); }

    void start() override;
    void update() override;

private:
    void hide();
};
