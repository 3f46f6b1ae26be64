/*
 * Advances the phase only when ManualUpdate is called, in unscaled seconds.
 */
#include "game/ui/nui_lose_game.h"

#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

void nui_lose_game::ManualUpdate() {
    if (phase < 0) return;
    // 3 is past the limit of 2, so this same call ends at -1.
    if (phase > 0.25f && eng::Input::getMouseButtonDown(0)) phase = 3;
    phase += eng::Time::unscaledDeltaTime();
    if (phase > 2) phase = -1;
}

ENG_KIND(nui_lose_game)
