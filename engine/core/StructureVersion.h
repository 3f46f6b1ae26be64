#pragma once
// A count of changes to the shape of the object trees: an object made, destroyed, switched on or
// off, re-parented or moved among its siblings, a component added or destroyed. Systems that keep
// a flattened view of some trees (the interface's layout list) rebuild it only when it moved.
#include <cstdint>

namespace eng {

std::uint64_t structureVersion();
void structureChanged();

}  // namespace eng
