/*
 * Registers the component, with the headers of both classes it points to.
 */
#include "game/core/debug_obj.h"

#include "engine/content/Registration.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/tasks/task.h"

ENG_KIND(debug_obj)
