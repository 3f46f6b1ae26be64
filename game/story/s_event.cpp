#include "game/story/s_event.h"

#include "engine/content/Registration.h"
#include "game/story/s_event_type.h"
#include "game/story/s_roadtrip.h"

s_roadtrip* s_event::get_cur_roadtrip() const {
    if (cur_roadtrip < 0 || cur_roadtrip >= static_cast<int>(roadtrips.size())) return nullptr;
    return roadtrips[cur_roadtrip];
}

std::string s_event::get_lable() const { return name; }

ENG_KIND(s_event)
