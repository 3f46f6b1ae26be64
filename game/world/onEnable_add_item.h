#pragma once
// A spawner on a scene object: each time the object is shown it places one randomly chosen
// pick-up at each of its spawn points, one physics step later, small so that it grows in.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class onEnable_add_item : public eng::Behaviour {
public:
    struct _item {
        eng::Ref<eng::Transform> TR;                 // the spawn point
        std::vector<eng::Ref<eng::GameObject>> ITEMS;  // templates to choose from
        template <class V> void fields(V& v) { v("TR", TR)("ITEMS", ITEMS); }
    };
    std::vector<_item> items;
    template <class V> void fields(V& v) { v("items", items); }

    void onEnable() override;
    // Places one item at each spawn point.
    void spawn();

private:
    eng::Routine spawn_next_step();
};
