#include "game/story/legacy/story_tools.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/tool_scene.h"
#include "game/ui/nui_controller.h"

namespace story_tools {

G* find_hub() {
    if (G::AME) return G::AME;
    eng::World* world = eng::World::current();
    return world ? world->findComponent<G>(true) : nullptr;
}

int highest_bike_level(const G& hub) {
    int highest = -1;
    const nui_shop* shop = hub.SHOP.get();
    nui_controller* ui = hub.NUIcontroller.get();
    if (shop && ui && shop->subshop.size() > 1 && shop->subshop[1].ITEMS_SG)
        for (const item* it : shop->subshop[1].ITEMS_SG->ITEMS)
            if (it) highest = std::max(highest, ui->get_bike_lvl(it->prefab.get()));
    return highest;
}

int race_level(int part_index, int highest_bike_level) {
    const float L = static_cast<float>(std::max(highest_bike_level, 1));
    return eng::math::roundToInt(eng::math::repeat(static_cast<float>(part_index), L)) + 1;
}

namespace {

// The hub's story, or null (with the reason logged) when the tools cannot run.
s_main* story_of(G* hub, const std::string& op) {
    if (!hub) {
        eng::Log::error(op + ": no hub in the open scene; the save store is left as it was");
        return nullptr;
    }
    if (!hub->STORY) {
        eng::Log::error(op + ": the hub holds no story; the save store is left as it was");
        return nullptr;
    }
    return hub->STORY;
}

void set_flag(const std::string& key, bool on) { OrvoPrefs::SetInt(key, on ? 1 : 0); }

// The story statistics a tool writes, by the name of each record's type, for the part at
// `part_index`; statistics without a record in the progress state are not written.
void write_statistics(G& hub, int part_index, float heroism) {
    const game_state* state = hub.GSTATE.get();
    if (!state) return;
    const int race_lvl = race_level(part_index, highest_bike_level(hub));
    for (const game_state::_player_stats& stat : state->player_stats) {
        if (!stat.type) continue;
        const std::string& type = stat.type->name;
        if (type == "heroism") OrvoPrefs::SetFloat("player_stats_heroism", heroism);
        else if (type == "heroism_lvl") OrvoPrefs::SetFloat("player_stats_heroism_lvl", static_cast<float>(part_index + 1));
        else if (type == "race_lvl") OrvoPrefs::SetFloat("player_stats_race_lvl", static_cast<float>(race_lvl));
    }
}

// Whether a part of the story lists the event.
bool in_story(const s_main& story, const s_event* ev) {
    for (const s_part* P : story.story_parts)
        if (P && std::ranges::find(P->story_part_events, ev) != P->story_part_events.end()) return true;
    return false;
}

void save_now() {
    if (OrvoPrefs* store = OrvoPrefs::_DATA()) store->SaveData(true);
}

}  // namespace
}  // namespace story_tools

void s_event::set_me(bool play, bool fin_cs) {
    (void)play;
    set_me(false, fin_cs, 0);
}

void s_event::set_me(bool play, bool fin_cs, int road_trip) {
    (void)play;
    // The hub is found before anything is wiped: without a story to write, the stored progress stays.
    G* hub = story_tools::find_hub();
    s_main* story = story_tools::story_of(hub, "set_me " + name);
    if (!story) return;
    OrvoPrefs::DeleteAll();
    // An event in no part has nothing before it: every event and race is written as open, not as
    // done, which is what a walk that never meets the event would give.
    const bool found = story_tools::in_story(*story, this);
    bool before = found;
    std::string part_name, event_name;
    for (size_t i = 0; i < story->story_parts.size(); ++i) {
        const s_part* P = story->story_parts[i];
        if (!P) continue;
        for (const s_event* E : P->story_part_events) {
            if (!E) continue;
            if (E == this) {
                part_name = P->name;
                event_name = E->name;
                story_tools::write_statistics(*hub, static_cast<int>(i), 0);
                before = false;
            }
            story_tools::set_flag(P->name + "_" + E->name + "_cutscene_fin", before);
            story_tools::set_flag(P->name + "_" + E->name + "_event_fin", before);
        }
        story_tools::set_flag(P->name + "_race_fin", before);
    }
    if (found) {
        if (fin_cs) OrvoPrefs::SetInt(part_name + "_" + event_name + "_cutscene_fin", 1);
        if (road_trip >= 1) OrvoPrefs::SetInt(part_name + "_" + event_name + "_cur_roadtrip", road_trip);
    } else {
        // No part holds the event, so it has no keys of its own: its cut-scene and road trip are not written.
        eng::Log::warning("set_me " + name + ": the event is in no story part; every event and race is written as open");
    }
    story_tools::save_now();
}

void s_part::start_race() {
    G* hub = story_tools::find_hub();
    s_main* story = story_tools::story_of(hub, "start_race " + name);
    if (!story) return;
    OrvoPrefs::DeleteAll();
    bool before = true;
    int index = -1;
    for (size_t i = 0; i < story->story_parts.size(); ++i) {
        const s_part* P = story->story_parts[i];
        if (!P) continue;
        for (const s_event* E : P->story_part_events) {
            if (!E) continue;
            story_tools::set_flag(P->name + "_" + E->name + "_event_fin", before);
            story_tools::set_flag(P->name + "_" + E->name + "_cutscene_fin", before);
        }
        if (P == this) {
            before = false;
            if (index < 0) index = static_cast<int>(i);
        }
        story_tools::set_flag(P->name + "_race_fin", before);
    }
    if (index >= 0) story_tools::write_statistics(*hub, index, 10000);
    else eng::Log::warning("start_race " + name + ": the part is not in the story; every event and race is written as done, no statistic");
    story_tools::save_now();
}

namespace story_tools {
namespace {

// Builds the scene without starting it and runs `op` against the data folder's store.
outcome run_tool(eng::Content& content, const std::string& scene, const std::function<void()>& op,
              std::vector<std::string>& written, std::string& error) {
    const std::string folder = eng::Device::dataPath();
    std::string why;
    if (eng::Device::lockFolder(folder, &why) == eng::Device::FolderLock::HeldByOther) {
        error = "another copy of the game is using the data folder " + folder + "; nothing was changed";
        return outcome::refused;
    }
    eng::World world;
    if (!build_tool_scene(content, scene, world, error)) return outcome::refused;
    G* hub = find_hub();
    if (!hub || !hub->STORY) {
        error = "scene \"" + scene + "\" has no hub with a story; nothing was changed";
        return outcome::refused;
    }
    OrvoPrefs* store = OrvoPrefs::_DATA();
    if (!store) {
        error = "scene \"" + scene + "\" has no save store; nothing was changed";
        return outcome::refused;
    }
    // Outside play nothing has started the store: give its file the save encoding and read it.
    store->ManualStart();
    op();
    if (!store->flush()) {
        error = "the save store could not be written to " + folder;
        return outcome::write_failed;
    }
    written.clear();
    for (const OrvoPrefs::_data& d : store->DATA) {
        char value[32];
        // The statistics are floats, every story key an integer.
        if (d.name.rfind("player_stats_", 0) == 0) std::snprintf(value, sizeof value, "%g", static_cast<double>(d.F));
        else std::snprintf(value, sizeof value, "%d", d.I);
        written.push_back(d.name + " = " + value);
    }
    return outcome::done;
}

}  // namespace

outcome set_event(eng::Content& content, const std::string& scene, const std::string& event, bool play, bool fin_cs,
               int road_trip, std::vector<std::string>& written, std::vector<std::string>& notes, std::string& error) {
    s_event* ev = content.asset<s_event>(event);
    if (!ev) {
        error = "no event \"" + event + "\" in " + content.root().string();
        return outcome::refused;
    }
    // A road trip the event does not have would be stored as it stands and read back as every
    // road trip ridden.
    const int trips = static_cast<int>(ev->roadtrips.size());
    if (road_trip < 0 || (road_trip > 0 && road_trip >= trips)) {
        error = "--road-trip " + std::to_string(road_trip) + ": the event " + event + " has " + std::to_string(trips) +
                " road trip(s), numbered from 0" + (trips > 0 ? " to " + std::to_string(trips - 1) : std::string());
        return outcome::refused;
    }
    notes.clear();
    return run_tool(
        content, scene,
        [&] {
            if (!in_story(*find_hub()->STORY, ev))
                notes.push_back("the event " + event + " is in no story part: every event and race is open, no statistic written");
            ev->set_me(play, fin_cs, road_trip);
        },
        written, error);
}

outcome start_race(eng::Content& content, const std::string& scene, const std::string& part,
                std::vector<std::string>& written, std::vector<std::string>& notes, std::string& error) {
    s_part* P = content.asset<s_part>(part);
    if (!P) {
        error = "no story part \"" + part + "\" in " + content.root().string();
        return outcome::refused;
    }
    notes.clear();
    return run_tool(
        content, scene,
        [&] {
            const auto& parts = find_hub()->STORY->story_parts;
            if (std::ranges::find(parts, P) == parts.end())
                notes.push_back("the part " + part + " is not in the story: every event and race is done, no statistic written");
            P->start_race();
        },
        written, error);
}

}  // namespace story_tools
