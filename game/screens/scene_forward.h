#pragma once
// A scene that only passes on: in its first frame it loads the named scene (its save store's
// changes written first). The first scene that is not the language screen goes through one.
#include <string>

#include "engine/core/Behaviour.h"

class scene_forward : public eng::Behaviour {
public:
    std::string scene;  // the scene loaded next

    template <class V> void fields(V& v) { v("scene", scene); }

    void update() override;

private:
    bool done_ = false;
};
