/*
 * Registers the two components; their bodies are all in the header.
 */
#include "game/ui/nui_placeholders.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/screens/cutscene/place_cutscene.h"

ENG_KIND(nui_proto)
ENG_KIND(nui_map_championship)
