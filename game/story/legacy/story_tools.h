#pragma once
// The authoring tools that set the story to a chosen point: `s_event::set_me` and
// `s_part::start_race` rewrite the save store so that the next start of the game scene resumes
// there, and `duskrover --tool set-event` / `--tool start-race` run them on the game scene's data,
// built without play, against the data folder's store.
#include <string>
#include <vector>

namespace eng {
class Content;
}
class G;

namespace story_tools {

// The hub the tools work through: the running one, else the first found in the open scene
// (outside play no hub has registered itself). Null without either.
G* find_hub();
// The highest bike level of the shop: the greatest rounded "speed" of the models of the bike
// sub-shop's items (index 1 of the sub-shop list), -1 when there is none.
int highest_bike_level(const G& hub);
// The race level the tools write for the story part at `part_index`: the remainder of the index
// over the highest bike level, plus 1. A highest level below 1 (no bikes, or all at level 0)
// counts as 1, so the answer is then 1.
int race_level(int part_index, int highest_bike_level);

// The tool runs. Each builds `scene` of `content` without starting it, finds the named asset,
// runs the operation on the store of the data folder (eng::Device::dataPath()) and writes it at
// once. `written` receives every stored key with its value, one "key = value" line each, in the
// order written, and `notes` what the author should know (an event in no story part). On
// `refused` nothing was changed (no such asset, no hub with a story in the scene, another copy of
// the game holding the folder); on `write_failed` the store could not reach the device. `error`
// says why.
enum class outcome { done, refused, write_failed };
outcome set_event(eng::Content& content, const std::string& scene, const std::string& event, bool play, bool fin_cs,
               int road_trip, std::vector<std::string>& written, std::vector<std::string>& notes, std::string& error);
outcome start_race(eng::Content& content, const std::string& scene, const std::string& part,
                std::vector<std::string>& written, std::vector<std::string>& notes, std::string& error);

}  // namespace story_tools
