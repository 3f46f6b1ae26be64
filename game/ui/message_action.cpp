/*
 * Matches a screen group's exact name against the step's mask; an empty mask admits every group.
 */
#include "game/ui/message_action.h"

#include <algorithm>

#include "engine/content/Registration.h"

bool message_action::runs_in(const std::string& group) const {
    return nuigroup_mask.empty() || std::find(nuigroup_mask.begin(), nuigroup_mask.end(), group) != nuigroup_mask.end();
}

ENG_KIND(message_action)
