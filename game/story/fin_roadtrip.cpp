#include "game/story/fin_roadtrip.h"

#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/ui/nui_controller.h"

void fin_roadtrip::add_statline_collected_gold(int count) {
    const int before = collected_gold;
    collected_gold += count;
    // A line every ten coins of the ride, so that a log shows the collecting go on.
    if (count > 0 && collected_gold / kCoinsPerLogLine != before / kCoinsPerLogLine) {
        char text[96];
        std::snprintf(text, sizeof text, "coins: %d collected in this ride", collected_gold);
        eng::Log::info(text);
    }
    if (game_state* S = G::get(&G::GSTATE)) S->change_stat_count("gold", static_cast<float>(count));
    // The coins taken in a row add up in one pop-up.
    if (nui_controller* ui = G::get(&G::NUIcontroller)) ui->add_coin_infopart(count);
}

ENG_KIND(fin_roadtrip)
