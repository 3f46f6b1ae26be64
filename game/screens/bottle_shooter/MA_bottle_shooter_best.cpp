#include "game/screens/bottle_shooter/MA_bottle_shooter_best.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/ui/message.h"

void MA_bottle_shooter_best::action_start(message_window::_message_action& /*MMA*/) {
    message* M = G::get(&G::MESSAGE);
    if (!M) return;
    const int goal = nui_bottle_shooter::daily_goal().value_or(0);
    if (M->TXT) {
        // Written in place: the window's text keeps the room it has for the messages of a ride.
        std::string& out = M->TXT->text;
        out.clear();
        localization::append_text("daily_shot", out);
        out += " \xce\xa7";  // " Χ" (U+03A7)
        append_number(out, goal);
    }
    if (M->ICO) M->ICO->text.clear();
}

ENG_KIND(MA_bottle_shooter_best)
