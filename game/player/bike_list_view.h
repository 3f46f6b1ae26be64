#pragma once
// The bikes on the road (the player's bikes_list) as plain pointers with their transforms, in the
// list's order, for the loops in which a bike looks at every other bike each frame (the autopilot's
// crowding test, bikes pushed apart, a rider lying in the way). The list's handles are resolved
// once a frame, and again whenever a bike enters or leaves the list, instead of once per pair.
//
// Positions are not kept: they change during the frame (each bike moves in its own update and
// pushes a bike it touches aside), so a loop reads them from the transforms as it goes. The order
// is the list's: the loops change what they look at as they go (a crowding re-plan steers by each
// bike in turn, a pushed-apart bike is skipped by the rest), so the same bikes seen in another
// order would ride otherwise.
#include <vector>

class bike;
class player;
namespace eng {
class Transform;
}

struct bike_in_list {
    bike* B;
    eng::Transform* T;
};

namespace bike_list_view {

// The live bikes of pl's bikes_list, in order (empty without a player).
const std::vector<bike_in_list>& of(player* pl);
// A bike entered or left the list: the next look resolves it again.
void changed();

}  // namespace bike_list_view
