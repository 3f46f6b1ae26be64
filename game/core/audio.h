#pragma once
// The sound and music manager; for now only its start call.
#include "engine/core/Behaviour.h"

class audio : public eng::Behaviour {
public:
    void ManualStart() {}
    // Applies the sound and music settings to the sources and the music (they come with the sources).
    void update_audio_enable() {}
};
