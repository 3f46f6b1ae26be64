/*
 * Sends two custom analytics events. Both build their name through the same helper and carry one
 * parameter, a text looked up when the report is made.
 */
#include "game/services/analytics.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/services/Analytics.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"

ENG_KIND(analytics)

std::string analytics::event_name(const char* suffix) const {
    return std::string(eng::Device::appVersion()) + version_details + suffix;
}

void analytics::report_first_biker() {
    game_state* GSTATE = G::get(&G::GSTATE);
    localization* LOC = G::get(&G::LOC);
    // No game state or no chosen rider gives an empty name, and the event is still sent with
    // whatever text that yields.
    const std::string rider = GSTATE && GSTATE->cur_biker ? GSTATE->cur_biker->name : std::string();
    // Without the localisation a name reads as a missing identifier does: "$" + the name.
    const std::string text = LOC ? LOC->find_string(rider, log_language) : "$" + rider;
    eng::Analytics::logEvent(event_name("_first_biker"), {{"first_biker:", text}});
}

void analytics::report_lang() {
    eng::Analytics::logEvent(event_name("_language"), {{"language", localization::text("lang_short")}});
}

// Expects n of 0 or more: the checks compare the value and take no account of a sign.
std::string analytics::COUNT00(int n) {
    std::string s = std::to_string(n);
    if (n <= 9) return "00" + s;
    if (n <= 99) return "0" + s;
    return s;
}
