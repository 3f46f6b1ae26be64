#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

// The heroism meter: a bar filling with the heroism statistic up to the story's race heroism
// wall. Full, it pulses toward white and shows the racing icon (a race is on offer).
class nui_heroism : public eng::Behaviour {
public:
    eng::Ref<eng::Text> racingTXT;         // the racing caption
    eng::Ref<eng::GameObject> racingICO;   // the racing icon
    eng::Ref<eng::RectTransform> valueRT;  // the bar
    eng::Ref<eng::Image> valueIM;        // the bar's image
    eng::Color heroism_color = eng::Color::white();  // the bar while not full

    template <class V> void fields(V& v) {
        v("racingTXT", racingTXT)("racingICO", racingICO)("valueRT", valueRT)("valueIM", valueIM)("heroism_color", heroism_color);
    }

    static constexpr float kEmptyWidth = 10;
    static constexpr float kAlmostFullWidth = 136;
    static constexpr float kFullWidth = 142;
    static constexpr float kHeight = 15;

    // How full the meter is, 0..1; a wall of 0 or less counts as reached.
    static float fill(float heroism, float wall);

    void update() override;
};
