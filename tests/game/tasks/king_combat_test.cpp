// The shipped king's combat on the ride: a finale jump missed (the back wheel let go before the
// plane's ramp) brings new ramps and the plane round again instead of ending the fight, and the
// jump then taken on the back wheel drops the bike onto the king, who is killed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

int logged(const std::string& text) {
    int n = 0;
    for (const std::string& line : eng::Log::keptLines()) n += line.find(text) != std::string::npos;
    return n;
}

std::string phase_of(const ride_world& r) {
    const task_combat* C = r.g->COMBAT();
    if (!C || C->cur_phase < 0 || C->cur_phase >= static_cast<int>(C->combat_phases.size())) return "";
    return C->combat_phases[static_cast<size_t>(C->cur_phase)].name;
}

// Steps (holding both halves, the back wheel, when asked) until `done`, at most `seconds` of
// frames; whether it came.
bool ride_until(ride_world& r, const std::function<bool()>& done, float seconds, bool back_wheel = false) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        if (back_wheel) r.press_both();
        else r.step();
    }
    return done();
}

struct kept_log {
    kept_log() {
        eng::Log::keepLines(50000);
        eng::Log::clearKept();
    }
    ~kept_log() { eng::Log::keepLines(0); }
};

}  // namespace

TEST(KingCombat, AMissedFinaleJumpBringsNewRampsAndTheJumpThenTakenKillsTheKing) {
    ride_world r;
    kept_log log;
    r.g->TASK->start_task("combat_king_boss");
    ASSERT_NE(r.g->COMBAT(), nullptr);
    // The fight itself is not the point here: once the king runs, the script goes to the plane,
    // and once the plane has joined, to the finale.
    ASSERT_TRUE(ride_until(r, [&] { return phase_of(r) == "fight"; }, 30)) << phase_of(r);
    r.g->COMBAT()->goto_phase("plane");
    ASSERT_EQ(phase_of(r), "plane");
    r.g->COMBAT()->goto_phase("finale");
    ASSERT_EQ(phase_of(r), "finale");

    // The lesson stops time until both halves are held; they are held over its ramps only.
    ASSERT_TRUE(ride_until(r, [&] { return eng::Time::timeScale() == 0; }, 30));
    r.press_both(90);
    // The plane's ramp ridden without the back wheel: no hand-over, and the fight goes on with a
    // new attempt instead of the king leaving.
    ASSERT_TRUE(ride_until(r, [&] { return phase_of(r) != "finale"; }, 30));
    EXPECT_EQ(phase_of(r), "finale_again");
    EXPECT_EQ(logged("finale: the hero leaps"), 0);
    ASSERT_NE(r.g->COMBAT(), nullptr) << "the king's combat still runs";
    EXPECT_EQ(r.g->COMBAT()->name, "combat_king_boss");

    // The new attempt held on the back wheel: the plane takes the hero, the bike falls onto the
    // king's head, and his death is reported.
    ASSERT_TRUE(ride_until(r, [&] { return phase_of(r) == "ep1fin"; }, 40, true)) << phase_of(r);
    EXPECT_EQ(logged("finale: the hero leaps"), 1);
    ASSERT_TRUE(ride_until(r, [&] { return logged("king killed") > 0; }, 20));
    EXPECT_EQ(logged("finale: the bike falls onto the king's head"), 1);
}
