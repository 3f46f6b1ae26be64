/*
 * Steps a phase towards 1, tinting the strips from the gradient at that point, and then switches
 * its own object off.
 */
#include "game/ui/nui_edge_glow.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"

void nui_edge_glow::restart() {
    phase = 0;
    // The strips still hold the colour of the last finish, so they are tinted before the object
    // comes on.
    tint(0);
    gameObject()->setActive(true);
}

void nui_edge_glow::tint(float t) {
    const eng::Color c = color.evaluate(t);
    for (const auto& im : IMS)
        if (im) im->color = c;
}

void nui_edge_glow::update() {
    phase += speed * (unscaled_time ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime());
    if (phase >= 1) {
        // Done: nothing is left to draw or to step.
        tint(1);
        gameObject()->setActive(false);
        return;
    }
    tint(phase);
}

ENG_KIND(nui_edge_glow)
