#include "game/story/s_roadtrip.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/player/screen_effects_preset.h"
#include "game/shop/item.h"
#include "game/shop/item_perk.h"
#include "game/story/s_bike.h"
#include "game/story/offer_draws.h"
#include "game/story/s_event_place.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/ui/message_window.h"
#include "game/world/loot_controller.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/world/theme_atmosphere.h"

void s_roadtrip::seed_generator() {
    if (!seed_road_group) return;
    const s_main* story = G::get(&G::STORY);
    const int groups = story ? static_cast<int>(story->all_roadgroups.size()) : 0;
    if (groups == 0 || std::ranges::find(story->all_roadgroups, nullptr) != story->all_roadgroups.end()) {
        eng::Log::warning("road trip " + name + ": no roads groups to draw its roads from; it keeps its roads");
        return;
    }
    offer_draws::seed(seed);
    roads_group* group = story->all_roadgroups[static_cast<size_t>(offer_draws::draw(0, groups - 1))];
    use_roads_group = group;
    group->cur_road = 0;
    for (_trip_parts& part : parts) {
        part.road_ = group->GETroad();
        part.side = offer_draws::draw(0, 1) == 0 ? _road_side::normal : _road_side::invert;
    }
}

ENG_KIND(s_roadtrip)
