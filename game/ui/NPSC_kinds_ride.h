#pragma once
// The print kinds of the state labels that print the ride and the player's progress: coins, the
// hero's lives, nitro, bombs and gun level, heroism, the arcade's best level and challenges, and
// the current event's description.
#include "game/ui/nui_pl_state_controller_action.h"

// The player's coins; with BOOL1 the bare number, else after the coin glyph.
NPSC_KIND(NPSC_coins)
// The hero's life row: a heart per point of life up to the maximum (full, half or empty), then
// the raised slots beyond it, then the progress toward the next raise in quarters.
NPSC_KIND(NPSC_lives)
// The hero bike's nitro in percent (after the nitro glyph unless BOOL1); nothing without nitro.
NPSC_KIND(NPSC_nitro)
// The hero's bombs (after the bomb glyph unless BOOL1); nothing without bombs.
NPSC_KIND(NPSC_bombs)
// The hero gun's bullet level after the gun glyph; nothing while he aims his gun.
NPSC_KIND(NPSC_bullets)
// The progress statistic "heroism_lvl".
NPSC_KIND(NPSC_heroismLVL)
// The best arcade level reached, or the text saying there is none yet.
NPSC_KIND(NPSC_best_arcade_lvl)
// The HUD line of arcade challenge INT1 (the goal on its own line with BOOL1).
NPSC_KIND(NPSC_challange)
// The level (from 1) of arcade challenge INT1.
NPSC_KIND(NPSC_challange_lvl)
// The description of the event the place menu has selected (in its cut-scene), of the current
// event, or on the finish screen of a ridden arcade event also its level.
NPSC_KIND(NPSC_cur_ev_description)
