#include "game/player/_fader.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"

void _fader::set_alpha(float a) {
    if (IM) IM->color = {0, 0, 0, a};
}

void _fader::show(std::function<void()> action) {
#ifndef NDEBUG
    // A pending action that a new fade replaces never runs: worth knowing while developing.
    if (EV) eng::Log::warning("fader: a new fade replaces an action that has not run");
#endif
    phase = 1;
    set_alpha(0);
    EV = std::move(action);
    gameObject()->setActive(true);
}

void _fader::first_start() {
    phase = -0.001f;
    set_alpha(1 - std::fabs(phase));
    EV = nullptr;
    INVOKE = false;
    gameObject()->setActive(true);
}

void _fader::update() {
    if (INVOKE) {
        // The clearing is set up before the action runs, so that an action that starts a new
        // fade gets it.
        std::function<void()> action = std::move(EV);
        EV = nullptr;
        phase = -0.001f;
        INVOKE = false;
        if (action) action();
    }
    const float before = phase;
    G* g = G::AME;
    phase -= 3 * (g ? g->unscaledDeltaTime() : std::min(eng::Time::unscaledDeltaTime(), 0.025f));
    set_alpha(std::clamp(1 - std::fabs(phase), 0.0f, 1.0f));
    if (before >= 0 && phase <= 0) {
        set_alpha(1);
        INVOKE = true;
    }
    if (phase < -1) gameObject()->setActive(false);
}

ENG_KIND(_fader)
