#pragma once
// The nitro flame of a bike, a scene object of its own that follows the bike. Its show_phase
// (0..1) is the game's measure of nitro use: it rises at 2 per second in frames the bike asks for
// the flame and falls at 1 per second otherwise; at 0 the flame switches itself off. The flame
// bends behind the bike through a trailing point and its texture scrolls with the speed.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Material;
class SkinnedMeshRenderer;
}

class bike;
class soundUnit;

class bike_nitro_fx : public eng::Behaviour {
public:
    ~bike_nitro_fx() override;
    eng::Ref<bike> BIKE;
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> root;        // wobbles about its local y
    eng::Ref<eng::Transform> controller;  // the bendable end
    eng::Ref<eng::SkinnedMeshRenderer> SMR;
    float show_phase = 0;
    eng::Vec3 controller_trail;  // kept 1 behind the flame
    float x_offset = 0;          // texture scroll, 0..1
    bool hide = true;
    float TIME = 0;              // game time of the last start-sound attempt
    int sound_timer = 0;         // late steps until the start-sound attempt
    soundUnit* startFX = nullptr;

    template <class V> void fields(V& v) {
        v("BIKE", BIKE)("TR", TR)("root", root)("controller", controller)("SMR", SMR)("show_phase", show_phase)
         ("controller_trail", controller_trail)("x_offset", x_offset)("hide", hide)("TIME", TIME)
         ("sound_timer", sound_timer)("startFX", startFX);
    }
    template <class M> static void methods(M& m) { m("Xoffset", &bike_nitro_fx::Xoffset); }

    // The bike burns nitro this frame: the flame (switched off by a crash or at phase 0) is shown.
    void show();
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    // Poses the flame at the bike: texture scroll, bend and wobble.
    void update_fx();
    // The world was moved back by the road builder's offset: the trail moves with it.
    void Xoffset();
    // The flame's material, copied from the template's once so that each flame scrolls its own
    // (a pooled rider's flame copies it when the pool is filled).
    eng::Material* own_material();

private:
    std::unique_ptr<eng::Material> material_;
};
