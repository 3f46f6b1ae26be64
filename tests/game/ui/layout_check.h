#pragma once
// Looks at one screen as the player sees it, after the canvas laid it out: every button and every
// label lies inside the window, no two click targets overlap, no text runs out of its box, and
// nothing drawn later covers a title or a button. Each fault comes back as one readable line.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/CanvasSystem.h"

namespace eng {
class Canvas;
class GameObject;
}

namespace layout_testing {

struct layout_options {
    // A screen that asks a question over the one below it covers it on purpose.
    bool modal = false;
    // Slack in canvas units for rounding and for the glyph bitmaps' padding.
    float slack = 1.5f;
};

// The faults of the screen under `root` (only what is switched on counts), on `canvas`.
std::vector<std::string> layout_faults(eng::CanvasSystem& system, const eng::Canvas& canvas, eng::GameObject& root,
                                       const layout_options& options = {});
// The same for a screen made of several trees drawn one after another (a screen group and the
// overlays shown with it), in drawing order.
std::vector<std::string> layout_faults(eng::CanvasSystem& system, const eng::Canvas& canvas, const std::vector<eng::GameObject*>& roots,
                                       const layout_options& options = {});

// The labels under `root` that a player cannot read at a glance: smaller than `min_pixels` on
// screen, or with less than `min_contrast` against the picture they stand on (a label over the
// 3D scene alone has nothing fixed to measure against and is left out).
std::vector<std::string> readability_faults(eng::CanvasSystem& system, const eng::Canvas& canvas, eng::GameObject& root,
                                            float min_pixels = 14, float min_contrast = 4.5f);

// The contrast ratio of two colours as the eye weighs them (1 to 21).
float contrast_ratio(eng::Color a, eng::Color b);

}  // namespace layout_testing
