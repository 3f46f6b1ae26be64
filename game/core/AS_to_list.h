#pragma once
// Puts an audio source of any object (a template's, say) into the sound manager's mute list while
// the component is enabled, so that the sound setting silences it too.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class AS_to_list : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> AS;
    template <class V> void fields(V& v) { v("AS", AS); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
};
