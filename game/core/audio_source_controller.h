#pragma once
// The controller of one audio source (each pooled source, the music source): starts a delayed
// sound when its delay has run down and keeps the source on the transform it follows.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class audio_source_controller : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> AS;
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> linkTR;  // followed until played again without one
    float delay = 0;                  // scaled seconds until a delayed sound starts
    bool ignore_add_to_ASlist = false;

    template <class V> void fields(V& v) {
        v("AS", AS)("TR", TR)("linkTR", linkTR)("delay", delay)("ignore_add_to_ASlist", ignore_add_to_ASlist);
    }

    // Neither playing nor waiting for a delayed start.
    bool is_free() const { return delay <= 0 && !(AS && AS->isPlaying()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
