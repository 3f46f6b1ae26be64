/*
 * Each update plays the start or stop sound when the riding state changes, moves the loudness
 * phase toward on or off, and eases the pitch toward pitch_target. Enabling puts the source on the
 * audio object's list and restarts the loop in silence; disabling or destroying takes it off
 * again. The spatial blend set by check_spatialBlend also scales the volume.
 */
#include "game/player/bike_sound_controller.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/soundUnit.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_scheme.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

using eng::math::clamp;
using eng::math::clamp01;

void bike_sound_controller::onEnable() {
    if (audio* a = G::get(&G::AUDIO)) a->ASS_add(AS.get());
    reset();
}

void bike_sound_controller::onDisable() { leave_mute_list(); }
void bike_sound_controller::onDestroy() { leave_mute_list(); }

void bike_sound_controller::leave_mute_list() {
    if (audio* a = G::get(&G::AUDIO)) player::remove(a->ASS, AS.get());
}

void bike_sound_controller::reset() {
    engine_phase = 0;
    engine_on = false;
    if (eng::AudioSource* s = AS.get()) {
        // The loop already runs at volume 0, so starting the engine later is a matter of raising
        // the volume.
        s->volume = 0;
        s->clip = BSC ? BSC->engine_loop : nullptr;
        s->loop = true;
        if (s->clip) s->play();
    }
    engine_pitch = engine_pitch_go = 0.5f;
}

void bike_sound_controller::check_spatialBlend() {
    if (!AS) return;
    player* pl = G::get(&G::PL);
    const bool hero = pl && pl->bikerS && BIKE && pl->bikerS->BIKE.get() == BIKE.get();
    AS->spatialBlend = hero ? 0.0f : 1.0f;
}

float bike_sound_controller::pitch_target() const {
    const bike* b = BIKE.get();
    const player* pl = G::get(&G::PL);
    const float n = pl && pl->normal_bike_speed > 0 ? pl->normal_bike_speed : 1.0f;
    const eng::Vec3 v = b && b->OBJ ? b->OBJ->veloc : eng::Vec3{};
    // At normal speed without sideways motion base is 1: the pitch is 1 with old_land set, 1.5
    // without it, and 1.525 when back_wheel_hold is 0.3 (0.75 * 0.7 + 1).
    const float base = v.x / n - 0.02f * std::fabs(v.z);
    if (b && b->old_land) {
        if (b->back_wheel_hold > 0.1f && b->back_wheel_hold < 0.8f)  // a wheelie starting
            return clamp(0.75f * clamp01(1 - b->back_wheel_hold) + base, 0.5f, 5.0f);
        return clamp(base, 0.5f, 1.5f);
    }
    return clamp(base + 0.5f, 0.5f, 1.5f);
}

void bike_sound_controller::update() {
    bike* b = BIKE.get();
    if (!b) return;
    const float dt = eng::Time::deltaTime();
    // A bike whose body is not kinematic counts as not ridden, whatever start_ride says.
    const bool riding = b->start_ride && b->bike_RB && b->bike_RB->isKinematic();
    float rate = -5;
    if (riding) {
        if (!engine_on) {
            if (BSC && BSC->engine_start) BSC->engine_start->play(b->transform());
            engine_on = true;
        }
        // At 5 per second the loudness goes from silent to full, or back, in 0.2 s.
        rate = 5;
    } else if (engine_on) {
        if (BSC && BSC->engine_end) BSC->engine_end->play(b->transform());
        engine_on = false;
    }
    engine_phase = clamp01(engine_phase + rate * dt);
    eng::AudioSource* s = AS.get();
    // A flat source (blend 0) plays at a quarter of the level, a fully placed one (blend 1) at all
    // of it.
    if (s) s->volume = engine_phase * (BSC ? BSC->engine_loop_vol : 1.0f) * (0.75f * s->spatialBlend + 0.25f);
    engine_pitch_go = pitch_target();
    engine_pitch = eng::math::lerp(engine_pitch, engine_pitch_go, 5 * dt);
    // Slow motion lowers the engine; fast forward leaves it as it was.
    const float ts = eng::Time::timeScale();
    if (s && ts < 1.5f) s->pitch = engine_pitch * ts;
}

ENG_KIND(bike_sound_controller)
