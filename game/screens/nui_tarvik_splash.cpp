#include "game/screens/nui_tarvik_splash.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

void nui_tarvik_splash::start() { eng::Time::setTimeScale(1); }

void nui_tarvik_splash::update() {
    TIMER += std::clamp(eng::Time::unscaledDeltaTime(), 0.0f, 0.02f);
    if (loading_ || !world()) return;
    loading_ = true;
    eng::Log::info("splash_screen: loading game");
    world()->loadScene("game");
}

ENG_KIND(nui_tarvik_splash)
