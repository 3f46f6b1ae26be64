/*
 * Registers the story_part kind, including the asset types its fields point to.
 */
#include "game/story/legacy/story_part.h"

#include "engine/content/Registration.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/story/legacy/world_state.h"
#include "game/tasks/task.h"

ENG_KIND(story_part)
