#pragma once
// The hero's shield: shows the charges of the shield perk (at most 3) as parts orbiting a ring
// above the hero's bike, with trails spinning about it; its object is active exactly while a
// charge is left. Every change of the count flashes the screen; a lost charge also plays the
// crash sound and ends the hero's spin-out. The player takes it from the pool ring "shield".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class shield : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;  // the shield's own object, carrying the parts
    eng::Ref<eng::Transform> TR;   // the ring's root, placed above the hero's bike
    int shields_count = 3;         // the charges shown
    std::vector<eng::Ref<eng::Transform>> shields;  // one part per possible charge
    std::vector<eng::Ref<eng::Transform>> trails;   // spin about the root

    template <class V> void fields(V& v) {
        v("GO", GO)("TR", TR)("shields_count", shields_count)("shields", shields)("trails", trails);
    }

    // Takes the count from the perk (rounded, cut to 3 in the perk as well) and shows it.
    void update_shields();
    // Orbits the parts, spins the trails and places the ring at the hero's bike.
    void lateUpdate() override;
    // The next update_shields counts every charge as new.
    void onDisable() override { shields_count = 0; }
};
