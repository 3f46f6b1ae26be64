#include "game/screens/bottle_shooter/MA_bottle_shooter_best.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/ui/message.h"

void MA_bottle_shooter_best::action_start(message_window::_message_action& /*MMA*/) {
    message* M = G::get(&G::MESSAGE);
    if (!M) return;
    const localization* loc = G::get(&G::LOC);
    const int goal = nui_bottle_shooter::daily_goal().value_or(0);
    const std::string head = loc ? loc->find_string("daily_shot") : std::string("$daily_shot");
    if (M->TXT) M->TXT->text = head + " \xce\xa7" + std::to_string(goal);  // " Χ" (U+03A7)
    if (M->ICO) M->ICO->text.clear();
}

ENG_KIND(MA_bottle_shooter_best)
