#pragma once
// The engine sound of a bike: a looping clip whose volume follows whether the bike is ridden and
// whose pitch follows its speed, with start and stop sounds from the bike's sound scheme. The
// hero's engine is heard flat (2D) and quieter, the others' placed in the world.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class AudioSource;
}

class bike;
class bike_sound_scheme;

class bike_sound_controller : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> AS;
    eng::Ref<bike> BIKE;
    bike_sound_scheme* BSC = nullptr;
    eng::Vec3 old_VEL;
    bool engine_on = false;
    float engine_phase = 0;    // 0..1, loudness
    float engine_pitch = 0.5f;  // before the time scale
    float engine_pitch_go = 0.5f;

    template <class V> void fields(V& v) {
        v("AS", AS)("BIKE", BIKE)("BSC", BSC)("old_VEL", old_VEL)("engine_on", engine_on)("engine_phase", engine_phase)
         ("engine_pitch", engine_pitch)("engine_pitch_go", engine_pitch_go);
    }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    // Silent, engine off, the loop playing from the scheme at pitch 0.5.
    void reset();
    // Two-dimensional for the hero's bike, three-dimensional for the others.
    void check_spatialBlend();
    // The pitch the engine heads for at the bike's current speed and pose.
    float pitch_target() const;

private:
    void leave_mute_list();
};
