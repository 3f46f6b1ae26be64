#pragma once
// A sound asset with its variants; for now only its data (playback comes with the audio manager).
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace eng {
class Transform;
}

class soundUnit : public eng::Asset {
public:
    // One variant of the sound.
    struct _units {
        bool enable = true;
        std::string clip;  // the clip's name
        float volume = 1;
        float pitch_min = 1;
        float pitch_max = 1;
        template <class V> void fields(V& v) {
            v("enable", enable)("clip", clip)("volume", volume)("pitch_min", pitch_min)("pitch_max", pitch_max);
        }
    };
    std::vector<_units> units;
    float spatial = 1;
    template <class V> void fields(V& v) { v("units", units)("spatial", spatial); }

    // Plays the unit following a transform (silent until the pooled sources exist).
    void play(eng::Transform* /*TR*/) {}
};
