// Step kinds of the script's flow: holds and waits, the branches to other scripts and the end of
// a script. A wait sets something the player's per-frame driver honours before it runs the next
// step; a branch changes the script inside the current call (see next_step).
#include <cmath>

#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/arcade.h"

namespace cutscene_steps {

namespace {

bool autoplay() {
    debug* d = G::get(&G::DBG);
    return d && d->autoplay;
}

std::string script_name(const place_cutscene* c) { return c ? "\"" + c->name + "\"" : "none"; }

}  // namespace

// ---- Holds and waits -------------------------------------------------------------------------

void wait_time(player& p, const step& s, std::string& note) {
    p.hold_timer = s.TIMER;
    note = number(s.TIMER) + " s";
}

void wait_click(player& p, const step&, std::string& note) {
    if (autoplay()) {
        note = "not awaited under autoplay";
        return;
    }
    if (p.wait_click_go) p.wait_click_go->setActive(true);
}

void wait_hiden_btns(player& p, const step& s, std::string& note) {
    if (p.hided_btns) p.hided_btns->setActive(true);
    note = "A " + script_name(s.PLACE_CUTSCENE1) + ", B " + script_name(s.PLACE_CUTSCENE2);
}

void wait_chose_btns(player& p, const step& s, std::string& note) {
    const std::string* ids[2] = {&s.STRING1, &s.STRING2};
    const place_cutscene* targets[2] = {s.PLACE_CUTSCENE1, s.PLACE_CUTSCENE2};
    for (size_t i = 0; i < 2; ++i) {
        const bool shown = !ids[i]->empty();
        const std::string label = shown ? localised(*ids[i]) : std::string();
        if (i < p.chose_btn_txt.size() && p.chose_btn_txt[i]) p.chose_btn_txt[i]->text = label;
        if (i < p.chose_btn_go.size() && p.chose_btn_go[i]) p.chose_btn_go[i]->setActive(shown);
        if (!shown) continue;
        if (!note.empty()) note += " | ";
        note += std::string(i == 0 ? "A" : "B") + " \"" + label + "\" -> " + script_name(targets[i]);
    }
    if (p.chose_btn_root) p.chose_btn_root->setActive(true);
}

// ---- The end of a script ---------------------------------------------------------------------

void exit(player& p, const step&, std::string& note) {
    int leaving = 0;
    // By index: an actor leaving takes itself off the side lists, never off this one.
    for (size_t i = 0; i < p.obj_all.size(); ++i)
        if (nui_cutscene_obj* a = p.obj_all[i].get()) {
            a->hide_this();
            ++leaving;
        }
    if (p.speakBUB) p.speakBUB->clear_request();
    p.exit_timer = 1;
    note = std::to_string(leaving) + " actor(s) leave";
}

void manual_fin_cutscene(player& p, const step&, std::string&) { p.exit_cutscene_event(); }

// ---- Branches --------------------------------------------------------------------------------

void branch(player& p, place_cutscene* target, std::string& note) {
    // A branch to no script, or to one without steps, is an authoring error: taking it would
    // leave the stage up with nothing left to run, so the script goes on instead.
    if (!target) {
        note += "to none: no branch";
        return;
    }
    if (target->EVS.empty()) {
        note += "to \"" + target->name + "\", which has no steps: no branch";
        return;
    }
    p.CUTSCENE = target;
    p.step = 0;
    note += "to \"" + target->name + "\"";
}

void change_cutscene(player& p, const step& s, std::string& note) { branch(p, s.PLACE_CUTSCENE1, note); }

void scene_switcher(player& p, const step& s, std::string& note) {
    if (s.STRING1 != "s12_bottle_shooter") {
        note = "unknown condition \"" + s.STRING1 + "\"";
        return;
    }
    const float score = G::AME ? G::AME->decode(p.bs_score) : p.bs_score;
    note = "score " + std::to_string(static_cast<int>(score)) + " ";
    branch(p, score > 14 ? s.PLACE_CUTSCENE2 : s.PLACE_CUTSCENE1, note);
}

void if_arcade_lvl_more(player& p, const step& s, std::string& note) {
    arcade* A = G::get(&G::ARCADE);
    const int best = A ? A->BESTARCADELVL() : 0;
    note = "best level " + std::to_string(best) + " ";
    if (s.TIMER < static_cast<float>(best)) branch(p, s.PLACE_CUTSCENE1, note);
    else note += "is not above " + number(s.TIMER);
}

}  // namespace cutscene_steps
