#pragma once
// The print kinds of the state labels that print the shop's showroom and the chosen models: the
// shown bike's properties and level, the shown or the hero's gun, the riders' names and the
// sub-shop icons.
#include "game/ui/nui_pl_state_controller_action.h"

// The shown bike's "handling", "nitro_lvl" and "speed": with BOOL2 the count after the
// property's glyph; with BOOL1 the property bar in the colour of STR1's first six characters;
// else the bar after its localised caption.
NPSC_KIND(NPSC_bikeHAN)
NPSC_KIND(NPSC_bikeNIT)
NPSC_KIND(NPSC_bikeSPD)
// The shown bike's level (bare with BOOL1; else after the level glyph, with a line break when
// BOOL2); nothing in the bike sub-shop, which shows it already.
NPSC_KIND(NPSC_bikeLVL)
// The rider and gun icons; nothing in their own sub-shop.
NPSC_KIND(NPSC_bikerICOshop)
NPSC_KIND(NPSC_gunICOshop)
// "+" and a bullet per bullet a box of the shown gun gives.
NPSC_KIND(NPSC_gunABOX)
// The bullet row of the shown gun with BOOL1, else of the hero's gun.
NPSC_KIND(NPSC_gunBLTS)
// The shown gun's localised name.
NPSC_KIND(NPSC_gunNAME)
// The power row of the shown gun (shop form) with BOOL1, else of the hero's gun.
NPSC_KIND(NPSC_gunPOW)
// The localised name of the shown rider with BOOL1, else of the chosen rider.
NPSC_KIND(NPSC_heroNAME)
