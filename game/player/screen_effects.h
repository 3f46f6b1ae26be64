#pragma once
// Full-screen coloured flashes (hub field SCREENFX): one at a time, each a preset asked for by
// name or given directly, on real time unless the preset asks for game time.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "game/player/screen_effects_preset.h"

class screen_effects : public eng::Behaviour {
public:
    std::vector<screen_effects_preset*> se_presets;  // the presets that can be asked for by name
    screen_effects_preset* se_preset = nullptr;      // the one shown last
    eng::Material* additive_mat = nullptr;
    eng::Ref<eng::Image> IM;
    eng::Ref<eng::GameObject> GO;
    bool live_dbg = false;
    float phase = 0;

    template <class V> void fields(V& v) {
        v("se_presets", se_presets)("se_preset", se_preset)("additive_mat", additive_mat)("IM", IM)("GO", GO)
         ("live_dbg", live_dbg)("phase", phase);
    }

    // The first preset of that name; a name no preset has does nothing.
    void show_se(const std::string& name);
    void show_se(screen_effects_preset* preset);
    // The last preset again.
    void show_se();
    void update() override;

    template <class M> static void methods(M& m) {
        m("show_se", static_cast<void (screen_effects::*)(const std::string&)>(&screen_effects::show_se));
    }
};
