/*
 * Checks authored cut-scene scripts without playing them: each script is judged on its own by the
 * kinds and target slots of its steps, and the findings come back as text lines that the
 * content-wide pass hands on as warnings.
 */
#include "game/screens/cutscene/cutscene_script_check.h"

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/cutscene/place_cutscene.h"

namespace {

using K = place_cutscene::ev_type;

// Kinds after which a script needs no further step: it leaves the stage, continues in another
// script (by itself or by the player's choice), or hands over to the shop.
bool ends_a_script(K k) {
    switch (k) {
    case K::exit:
    case K::change_cutscene:
    case K::scene_switcher:
    case K::if_arcade_lvl_more:
    case K::wait_hiden_btns:
    case K::wait_chose_btns:
    case K::open_shop:
    case K::open_shop_item: return true;
    default: return false;
    }
}

}  // namespace

std::vector<std::string> check_cutscene_script(const place_cutscene& script) {
    std::vector<std::string> out;
    const std::string who = "cutscene \"" + script.name + "\"";
    // Returning here also keeps back() below from running on an empty vector, which is undefined.
    if (script.EVS.empty()) {
        out.push_back(who + " has no steps: playing it leaves the stage up with nothing to run");
        return out;
    }
    const K last = script.EVS.back().TYPE;
    // Only the final step's kind counts: three steps ending in wait_time are reported as step 2,
    // counted from 0 like the player's step log.
    if (!ends_a_script(last))
        out.push_back(who + " ends in step " + std::to_string(script.EVS.size() - 1) + " " +
                      cutscene_steps::kind_name(last) +
                      ", no exit, branch or shop step: the stage stays up after it");
    for (size_t i = 0; i < script.EVS.size(); ++i) {
        const auto& s = script.EVS[i];
        // A final change_cutscene without a target passes the ending test above and is caught
        // here. A scene_switcher is tested only for this STRING1, and then one empty slot of the
        // two is enough.
        const bool missing = (s.TYPE == K::change_cutscene && !s.PLACE_CUTSCENE1) ||
                             (s.TYPE == K::if_arcade_lvl_more && !s.PLACE_CUTSCENE1) ||
                             (s.TYPE == K::scene_switcher && s.STRING1 == "s12_bottle_shooter" &&
                              (!s.PLACE_CUTSCENE1 || !s.PLACE_CUTSCENE2));
        if (missing)
            out.push_back(who + " step " + std::to_string(i) + " " + cutscene_steps::kind_name(s.TYPE) +
                          " has no target script: the branch is not taken");
    }
    return out;
}

void check_cutscene_scripts(const eng::Content& content, eng::Diagnostics& diag) {
    for (const place_cutscene* script : content.assetsOf<place_cutscene>())
        for (std::string& line : check_cutscene_script(*script)) diag.warning(std::move(line));
}
