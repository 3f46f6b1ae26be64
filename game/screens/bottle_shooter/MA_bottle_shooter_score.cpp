/*
 * Builds both texts of the message window in member strings and assigns each only when it differs
 * from the one shown. Without the hub's message or cutscene object the window is left as it is.
 */
#include "game/screens/bottle_shooter/MA_bottle_shooter_score.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/ui/message.h"

namespace {
void append_int(std::string& out, long v) {
    // The longest 64-bit value takes 20 characters and the closing zero, so it fits.
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%ld", v);
    out.append(buf, static_cast<size_t>(n > 0 ? n : 0));
}
}  // namespace

void MA_bottle_shooter_score::action_update(message_window::_message_action& /*MMA*/) {
    message* M = G::get(&G::MESSAGE);
    const nui_special_place_cutscene* h = G::get(&G::NUIplacecutscene);
    if (!M || !h) return;
    txt_.clear();
    if (h->bs_bullets <= 0) {
        if (const localization* loc = G::get(&G::LOC)) loc->append_string("bs_no_bullets_more", txt_);
        else txt_ = "$bs_no_bullets_more";
    } else if (G::AME && G::AME->SYM) {
        for (int i = 0; i < h->bs_bullets; ++i) txt_ += G::AME->SYM->bs_single_bullet;
    }
    ico_.clear();
    // bs_score is kept coded, so it is decoded before rounding; without a hub it is taken as
    // plain. Score 7 against a goal of 20 gives 7, then a smaller / 20.
    append_int(ico_, std::lround(G::AME ? G::AME->decode(h->bs_score) : h->bs_score));
    ico_ += "<size=30> /";
    append_int(ico_, nui_bottle_shooter::daily_goal().value_or(0));
    ico_ += "</size>";
    if (M->TXT && M->TXT->text != txt_) M->TXT->text = txt_;
    if (M->ICO && M->ICO->text != ico_) M->ICO->text = ico_;
}

ENG_KIND(MA_bottle_shooter_score)
