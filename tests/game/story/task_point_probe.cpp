/*
 * Registers the probe as a kind that eng::kindOf can find.
 */
#include "tests/game/story/task_point_probe.h"

#include "engine/content/Registration.h"

ENG_KIND(task_point_probe)
