#include "game/player/hero_control.h"

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/ui/nui_game.h"

void hero_control::update_middle_x() {
    cam* c = G::get(&G::camS);
    const float width = c && c->resolution.x > 0 ? c->resolution.x : static_cast<float>(eng::Screen::width());
    middle_x = width * 0.5f;
}

void hero_control::update() {
    player* pl = G::get(&G::PL);
    if (!pl) return;
    _game_sets* sets = G::get(&G::SETS);
    const bool pressure = sets && sets->use_3d_touch;
    auto* canvas = gameObject()->world()->findSystem<eng::CanvasSystem>();
    for (const eng::Touch& t : eng::Input::touches()) {
        if (canvas && canvas->isPointerOverUI(t.fingerId)) continue;
        const float strength = pressure ? eng::math::clamp01(t.pressure) : 1.0f;
        pl->player_btn(t.position.x > middle_x ? strength : -strength);
    }
    // The HUD's jump button, held, presses both halves: the bike rides its back wheel and hops
    // what it meets. The interface takes a press after this step, so the halves follow a frame on.
    if (nui_game* hud = G::get(&G::NUIgame); hud && hud->jump_held()) {
        pl->player_btn(-1);
        pl->player_btn(1);
    }
    // The keys press the same two halves.
    using eng::Input;
    if (Input::getKey("left") || Input::getKey("a")) pl->player_btn(-1);
    if (Input::getKey("right") || Input::getKey("d")) pl->player_btn(1);
}

ENG_KIND(hero_control)
