// The registration of the engine guide's example kind, word for word.
// doc: begin
// game/world/spinner.cpp
#include "game/world/spinner.h"

#include "engine/content/Registration.h"

ENG_KIND(spinner)
// doc: end
