#pragma once
// The gun-aiming markers of the HUD: while the hero aims his gun (with the slow motion fully in)
// each target of his aim point gets a marker over its aiming point showing its life as a row of
// hearts; a change of the row replays the end of the marker's animation as a little jolt. A
// target's marker hides once the target is dead; targets past the last marker get none.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class RectTransform;
class Text;
}
class nui_part;
class aim_point;

class ga_aims : public eng::Behaviour {
public:
    // One marker: its object, canvas rectangle, animation and heart text.
    struct _aim {
        eng::Ref<eng::GameObject> GO;
        eng::Ref<eng::RectTransform> RT;
        eng::Ref<nui_part> NP;
        eng::Ref<eng::Text> TXT;
        template <class V> void fields(V& v) { v("GO", GO)("RT", RT)("NP", NP)("TXT", TXT); }
    };

    std::vector<_aim> AIMS;  // one per target index, in the aim point's target order
    _aim target;             // a further marker, kept off

    template <class V> void fields(V& v) { v("AIMS", AIMS)("target", target); }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // How much the marker's animation is set back when its hearts change.
    static constexpr float kJolt = 0.75f;

private:
    // The hero's aim point while the markers may show (slow motion fully in), else null.
    static aim_point* shown_aim_point();
    void show_marker(_aim& m, const aim_point& ap, size_t i);
};
