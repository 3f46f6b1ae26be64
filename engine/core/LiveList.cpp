/*
 * Keeps a list of components sorted by order as they come and go.
 */
#include "engine/core/LiveList.h"

#include <algorithm>

namespace eng {

void LiveListBase::add(Component* c, std::uint64_t order) {
    // Equal orders go after those present: 5 into 3, 5, 8 lands third.
    auto at = std::upper_bound(items_.begin(), items_.end(), order, [](std::uint64_t o, const Item& i) { return o < i.order; });
    items_.insert(at, {c, order});
}

void LiveListBase::remove(Component* c) {
    auto it = std::find_if(items_.begin(), items_.end(), [c](const Item& i) { return i.component == c; });
    if (it != items_.end()) items_.erase(it);
}

}  // namespace eng
