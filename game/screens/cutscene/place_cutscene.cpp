/*
 * Registers the script asset, the request for one, and the clip and face kinds with the engine;
 * there is no other logic here.
 */
#include "game/screens/cutscene/place_cutscene.h"

#include "engine/animation/AnimationClip.h"
#include "engine/content/Registration.h"
#include "game/core/soundUnit.h"
#include "game/player/screen_effects_preset.h"
#include "game/shop/coinprice.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/story/legacy/world_state.h"
#include "game/story/s_npc.h"
#include "game/tasks/task.h"
#include "game/ui/message_window.h"

ENG_KIND(place_cutscene)
ENG_KIND(request_place_cutscene)
ENG_KIND(cs_aniclip)
ENG_KIND(cs_face)
