#pragma once
// The print kinds of the state labels that print settings and plain text: the four settings
// flags, a literal or localised caption, colour and size tags, spaces and line breaks, a price,
// the application's version. The ride's kinds are in NPSC_kinds_ride.h, the shop's in
// NPSC_kinds_shop.h.
#include "game/ui/nui_pl_state_controller_action.h"

// High detail: its glyph over the frame-rate text, dimmed red when off.
NPSC_KIND(NPSC_HD_status)
// Sound, music: the "on" glyph, or the "off" glyph dimmed red.
NPSC_KIND(NPSC_sound_status)
NPSC_KIND(NPSC_music_status)
// The localised word "shadows" over a tick, or dimmed red over a cross.
NPSC_KIND(NPSC_shadows_status)
// STR1 localised with BOOL1, else as it stands.
NPSC_KIND(NPSC_lable)
// A line break.
NPSC_KIND(NPSC_return)
// A colour tag: "</color>" with BOOL1, else the opening tag of the hex colour STR1.
NPSC_KIND(NPSC_color)
// A size tag: "</size>" with BOOL1, else the opening tag of size INT1.
NPSC_KIND(NPSC_size)
// INT1 spaces for 1 to 19; 20 for anything else.
NPSC_KIND(NPSC_space)
// What is left of a retired perk line.
NPSC_KIND(NPSC_perk)
// The application's version.
NPSC_KIND(NPSC_version)
// The value of the coin price COINPRICE; "-NONE-" without one.
NPSC_KIND(NPSC_price)
// The shop's item count, never filled in: "0/0".
NPSC_KIND(NPSC_shop_items_stat)
