#pragma once
// The story's run-time state as JSON for `--dump`: the side number, the current part and event,
// and the cursor of every event the story holds (the story parts' events by part, then the rest).
#include <nlohmann/json.hpp>

class s_event;
class s_main;

nlohmann::ordered_json dump_event_cursor(const s_event& ev);
// Looking up the current event applies its skip rules, as the game's next look-up would.
nlohmann::ordered_json dump_story(const s_main& story);
