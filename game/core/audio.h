#pragma once
// The sound and music manager; for now its start call and the play requests of the ride, which
// make no sound until the pooled audio sources exist.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace eng {
class AudioSource;
class Transform;
}

class audio : public eng::Behaviour {
public:
    void ManualStart() {}
    // A sound unit by name at a point, or following a transform.
    void play(const std::string& /*name*/, eng::Vec3 /*pos*/) {}
    void play(const std::string& /*name*/, eng::Transform* /*follow*/) {}
    void click() {}
    // The music's aiming filter (1 = off).
    void set_AimMusic(float /*f*/) {}
    // Applies the sound and music settings to the sources and the music (they come with the sources).
    void update_audio_enable() {}

    // The mute list: sources muted together when the sound setting is off. A source joins once.
    std::vector<eng::Ref<eng::AudioSource>> ASS;
    void ASS_add(eng::AudioSource* AS);
};
