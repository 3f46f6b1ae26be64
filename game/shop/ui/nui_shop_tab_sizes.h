#pragma once
// The sizes and places of the shop's bike and gun tabs over their grow phase, and the marker's
// size. Both tabs open or close fully in 0.1 s.
#include <string>

#include "engine/math/Vector.h"

namespace eng {
class RectTransform;
}
class nui_shop;

namespace shop_tabs {

inline constexpr float grow_rate = 10;  // phase per second
// The marker's size as a tab is left, before it reaches the next tab.
inline const eng::Vec2 marker_left_size{98.6f, 79.9f};
inline const eng::Vec2 marker_margin{6, 25.3f};

struct layout {
    eng::Vec2 size;
    eng::Vec2 position;
};
// b is the "blend" curve at the tab's phase.
layout bike_tab(bool selected, float b);
layout gun_tab(bool selected, float b);

// The "blend" curve of the hub at a phase (the phase itself without a hub or curve).
float blend(float phase);
// Whether the shop's current sub-shop is `name`.
bool is_current(const std::string& name);
// Applies one frame of a tab: phase, size and place, the marker; returns whether it is selected.
bool step_tab(const char* subshop, layout (*table)(bool, float), eng::RectTransform* tab, eng::RectTransform* marker,
              bool& old_select, float& phase, float dt);

}  // namespace shop_tabs
