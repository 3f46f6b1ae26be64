/*
 * Registers the symbols asset kind, a plain holder of glyph strings.
 */
#include "game/core/symbols.h"

#include "engine/content/Registration.h"

ENG_KIND(symbols)
