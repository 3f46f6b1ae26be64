#pragma once
// A bike's sounds: the engine loop with its level, and the one-shot start, stop, back-wheel and
// jump units.
#include "engine/core/Asset.h"

namespace eng {
class AudioClipAsset;
}

class soundUnit;

class bike_sound_scheme : public eng::Asset {
public:
    // loop sound
    eng::AudioClipAsset* engine_loop = nullptr;
    float engine_loop_vol = 1;
    // single sound
    soundUnit* engine_start = nullptr;
    soundUnit* engine_end = nullptr;
    soundUnit* back_wheel = nullptr;
    soundUnit* jump = nullptr;

    template <class V> void fields(V& v) {
        v("engine_loop", engine_loop)("engine_loop_vol", engine_loop_vol)("engine_start", engine_start)
         ("engine_end", engine_end)("back_wheel", back_wheel)("jump", jump);
    }
};
