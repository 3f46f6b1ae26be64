#pragma once
// The condition of the jump and repeat actions: one test of a record's REPIT_TYPE over the
// current combat. Each of the three kinds tests only some of the values; a value that the asking
// kind does not test never holds for it, so the action goes on with the next one.
#include "game/tasks/task_combat.h"

// The kind that asks: the jump by index, the jump by name, the repetition of the phase.
enum class flow_asker { goto_phase, goto_phase_name, repit };

// Whether the record's condition holds in combat C for the kind `asker`.
bool repit_condition_holds(flow_asker asker, const task_combat::combat_action& ACT, const task_combat& C);
