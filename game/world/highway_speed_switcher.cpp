#include "game/world/highway_speed_switcher.h"

#include "engine/content/Registration.h"

void highway_speed_switcher::prepare(const std::string& /*MODE*/) {
    gameObject()->setActive(true);
    monitor_heroxpos = true;
}

ENG_KIND(highway_speed_switcher)
