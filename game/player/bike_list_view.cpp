/*
 * Holds one cached list of resolved bikes and hands out a reference to it. A call to of() rebuilds
 * the list when the frame, the change counter, or the source list's storage or size differs from
 * the last build. changed() just bumps the counter, so the work waits for the next look.
 */
#include "game/player/bike_list_view.h"

#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/player.h"

namespace bike_list_view {

namespace {
struct view {
    std::vector<bike_in_list> entries;
    const void* list = nullptr;  // the list's storage when the entries were taken
    size_t size = 0;
    std::int64_t frame = -1;
    // seen_changes starts out unequal to changes, so the first look cannot match and resolves the
    // list.
    std::uint64_t changes = 0, seen_changes = ~0ull;
};

view& the_view() {
    static view v = [] {
        view fresh;
        fresh.entries.reserve(64);
        return fresh;
    }();
    return v;
}
}  // namespace

void changed() { ++the_view().changes; }

const std::vector<bike_in_list>& of(player* pl) {
    view& v = the_view();
    if (!pl) {
        v.entries.clear();
        v.seen_changes = ~0ull;
        return v.entries;
    }
    const std::vector<eng::Ref<bike>>& list = pl->bikes_list;
    const std::int64_t frame = eng::Time::frameCount();
    if (v.frame == frame && v.seen_changes == v.changes && v.list == list.data() && v.size == list.size()) return v.entries;
    v.entries.clear();
    for (const eng::Ref<bike>& r : list)
        if (bike* b = r.get()) v.entries.push_back({b, b->transform()});
    v.list = list.data();
    v.size = list.size();
    v.frame = frame;
    v.seen_changes = v.changes;
    return v.entries;
}

}  // namespace bike_list_view
