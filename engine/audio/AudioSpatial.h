#pragma once
// How a voice sits relative to the listener, shared by every back end so they sound alike.
#include "engine/audio/ListenerState.h"
#include "engine/audio/AudioVoice.h"

namespace eng {

struct AudioPlacement {
    // Voice volume × distance attenuation (blended by the spatial blend), 0 when muted.
    // The listener's master volume is not included.
    float gain = 1.0f;
    // Where the sound comes from in listener space (x right, y up, z forward), unit length.
    // A flat (2D) voice comes from straight ahead; a partly placed one from a direction bent
    // toward ahead by its blend, so its panning is partial too.
    Vec3 direction{0, 0, 1};
};

AudioPlacement placeVoice(const AudioVoice& voice, const ListenerState& listener);

}  // namespace eng
