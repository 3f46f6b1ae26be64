#include "game/core/soundUnit.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/audio_source_controller.h"

void soundUnit::play(audio_source_controller* ASc, eng::Vec3 pos, eng::Transform* TR) {
    if (!ASc || !ASc->AS) return;
    const float now = eng::Time::unscaledTime();
    if (culldown < 0) return;
    if (culldown > 0 && !(now - TIME > culldown)) return;
    // A unit without variants, or whose chosen variant has no clip, plays nothing and keeps its
    // state, rather than reading past its list.
    if (units.empty()) return;
    int index;
    if (shuffle_playback) {
        index = eng::Random::range(0, static_cast<int>(units.size()));
    } else {
        index = cur_playback + 1;
        if (index >= static_cast<int>(units.size())) index = 0;
    }
    const _units& u = units[static_cast<std::size_t>(index)];
    if (!u.clip) return;
    cur_playback = index;

    ASc->linkTR = TR;
    const eng::Vec3 point = TR ? TR->position() : pos;
    if (ASc->TR) ASc->TR->setPosition(point);

    eng::AudioSource& as = *ASc->AS;
    as.clip = u.clip;
    as.volume = u.volume;
    float pitch = eng::Random::range(u.pitch_min, u.pitch_max);
    if (pitch_culldown > 0) {
        if (now - TIME < pitch_culldown) {
            pitch_culldown_multiply += 1;
            pitch += std::clamp(pitch_culldown_multiply * pitch_culldown_add, 0.0f, 1.0f);
        } else {
            pitch_culldown_multiply = 0;
        }
    }
    as.pitch = pitch;
    as.spatialBlend = spatial;
    ASc->delay = start_delay;
    if (start_delay > 0) as.stop();
    else as.play();
    TIME = now;
}

void soundUnit::play(eng::Vec3 pos) {
    if (audio* a = G::get(&G::AUDIO)) a->play(this, pos, nullptr);
}

void soundUnit::play() {
    eng::Transform* cam = G::get(&G::camT);
    play(cam ? cam->position() : eng::Vec3{});
}

void soundUnit::play(eng::Transform* TR) {
    if (audio* a = G::get(&G::AUDIO)) a->play(this, TR);
}

void soundUnit::reset_time() {
    if (randomize_on_start) {
        if (G* hub = G::AME) units = hub->shuffle_soundUnits(units);
    }
    TIME = 0;
    pitch_culldown_multiply = 0;
    cur_playback = 0;
}

ENG_KIND(soundUnit)
