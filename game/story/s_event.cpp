#include "game/story/s_event.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event_type.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"

s_roadtrip* s_event::get_cur_roadtrip() const {
    if (cur_roadtrip < 0 || cur_roadtrip >= static_cast<int>(roadtrips.size())) return nullptr;
    return roadtrips[cur_roadtrip];
}

std::string s_event::label_text(const std::string& ID) {
    if (ID.find('$') == std::string::npos) return localization::text(ID);
    std::string literal = ID;
    std::erase(literal, '$');
    return literal;
}

std::string s_event::get_lable() const {
    if (const s_roadtrip* rt = get_cur_roadtrip(); rt && !rt->descriptionID.empty()) return label_text(rt->descriptionID);
    std::string label = label_text(descriptionID);
    const int trips = static_cast<int>(roadtrips.size());
    if (trips <= 1) return label;
    nui* ui = G::get(&G::NUI);
    const std::string group = ui ? ui->cur_group : std::string();
    if (group == "special_place") return label;
    // While the finish screen of a road trip shows, the trip counts as done.
    int n = cur_roadtrip;
    if (const fin_roadtrip* fin = G::get(&G::FINRT); group == "fin_roadtrip" && fin && fin->appear) ++n;
    // Once the finish has booked the last trip, the counter would run past the end ("4/3").
    n = std::min(n, trips);
    return label + " " + std::to_string(n) + "/" + std::to_string(trips);
}

ENG_KIND(s_event)
