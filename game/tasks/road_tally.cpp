/*
 * Adds placements to the tally held by the current task controller and turns that tally into text.
 * The static counters look the tally up on each call, so callers need no instance; the other
 * methods work on the instance itself.
 */
#include "game/tasks/road_tally.h"

#include <cmath>
#include <cstdio>

#include "game/core/G.h"
#include "game/tasks/task_controller.h"

namespace {
road_tally* running_tally() {
    task_controller* TASK = G::get(&G::TASK);
    return TASK ? &TASK->tally : nullptr;
}
}  // namespace

void road_tally::count(kind k) {
    if (road_tally* t = running_tally()) ++t->counts[k];
}

// The difference is signed and the least one is kept: with the camera at 100, items at 160 and 130
// leave 30. Without a camera the item is still counted.
void road_tally::count_at(kind k, float x) {
    road_tally* t = running_tally();
    if (!t) return;
    ++t->counts[k];
    G* g = G::AME;
    if (g && g->camT) {
        const float ahead = x - g->camT->position().x;
        if (ahead < t->nearest_ahead) t->nearest_ahead = ahead;
    }
}

const char* road_tally::kind_name(kind k) {
    // The names follow the order of the enum, so a new kind needs its name at the same position.
    static const char* const names[kind_count] = {
        "cone rows", "coin lines", "barriers", "signs", "ramps", "pavers", "cars",
        "boxes", "box lines", "props", "trucks", "speed signs", "timed obstacles",
        "meteors", "meteor blasts",
        "skulls", "skulls hit", "skulls missed", "skulls burst"};
    return names[k];
}

bool road_tally::empty() const {
    for (int c : counts)
        if (c) return false;
    return true;
}

std::string road_tally::summary() const {
    std::string s;
    for (int k = 0; k < kind_count; ++k) {
        if (!counts[static_cast<size_t>(k)]) continue;
        if (!s.empty()) s += ", ";
        s += kind_name(static_cast<kind>(k));
        s += ' ';
        s += std::to_string(counts[static_cast<size_t>(k)]);
    }
    // The start value 1e9 means that no distance was noted, as when only count ran; then the text
    // ends after the counts.
    if (!s.empty() && nearest_ahead < 1e8f) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "; nearest %.1f ahead of the camera", static_cast<double>(nearest_ahead));
        s += buf;
    }
    return s;
}

void road_tally::reset(const std::string& next_task) {
    counts.fill(0);
    nearest_ahead = 1e9f;
    task_name = next_task;
}
