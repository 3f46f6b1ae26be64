/*
 * Turns the story's progress into ordered JSON, so keys come out in the order they are written
 * here. The parts are walked first and each event met there is remembered by address; the
 * remaining lists then add just the events not yet remembered. Both passes write an event through
 * the same cursor function.
 */
#include "game/story/story_dump.h"

#include <unordered_set>

#include "game/story/s_event.h"
#include "game/story/s_event_race.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"

namespace {

// A null asset becomes JSON null, so the key is still present in the output.
nlohmann::ordered_json name_or_null(const eng::Asset* a) {
    return a ? nlohmann::ordered_json(a->name) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json dump_event_cursor(const s_event& ev) {
    return {{"name", ev.name},
            {"cur_roadtrip", ev.cur_roadtrip},
            {"cur_roadtrip_part", ev.cur_roadtrip_part},
            {"event_finished", ev.event_finished},
            {"new_finished", ev.new_finished},
            {"cutscene_finished", ev.cutscene_finished}};
}

nlohmann::ordered_json dump_story(const s_main& story) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["name"] = story.name;
    out["side_id"] = story.side_id;
    out["cur_part"] = name_or_null(story.cur_s_part());
    // The cursors are read after this look-up, so they include whatever its skip rules changed.
    out["cur_event"] = name_or_null(story.get_cur_event());

    std::unordered_set<const s_event*> listed;
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const s_part* part : story.story_parts) {
        if (!part) continue;
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        for (const s_event* ev : part->story_part_events) {
            if (!ev) continue;
            events.push_back(dump_event_cursor(*ev));
            // Recorded but not tested: an event held by two parts is written under both.
            listed.insert(ev);
        }
        parts.push_back({{"name", part->name}, {"race_finished", part->race_finished}, {"events", std::move(events)}});
    }
    out["parts"] = std::move(parts);

    // Every other event once, in the order the story root lists them.
    nlohmann::ordered_json others = nlohmann::ordered_json::array();
    // The insert succeeds for a new address only, so an event in both messages and places appears
    // once, at its messages position.
    auto add = [&](const s_event* ev) {
        if (ev && listed.insert(ev).second) others.push_back(dump_event_cursor(*ev));
    };
    for (const s_event* ev : story.messages) add(ev);
    add(story.arcade);
    for (const s_event* ev : story.all_sides) add(ev);
    for (const s_event* ev : story.places) add(ev);
    for (const s_event* ev : story.dailies) add(ev);
    add(story.next_daily_msg);
    add(story.race_template);
    add(story.race_low_heroism);
    add(story.race_prize);
    add(story.surprize_ev);
    out["other_events"] = std::move(others);
    return out;
}
