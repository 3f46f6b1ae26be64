#pragma once
// The authoring tool behind `duskrover --tool autodetect-perks ROADTRIP`: builds the objects of
// the game scene without starting them (no creation callbacks run, so nothing rides, plays or
// saves), which puts the hub and its progress state where the perk look-up finds them, and fills
// the named road trip's roulette list from what the trip holds.
#include <string>
#include <vector>

namespace eng {
class Content;
}

namespace roadtrip_rules_tool {

// Rebuilds the roulette list of the road trip `roadtrip` (an asset of the loaded `content`) with
// the scene `scene` built, and returns the list's perk names in order in `perks`. False with a
// message in `error` when there is no such road trip or the scene cannot be built.
bool autodetect_perks(eng::Content& content, const std::string& scene, const std::string& roadtrip,
                      std::vector<std::string>& perks, std::string& error);

}  // namespace roadtrip_rules_tool
