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
#include "game/ui/message_window.h"
#include "game/world/road_builder.h"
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

// The first of the ramps laid for the plane's jump: those right before the finale's message.
int first_plane_ramp(const task_combat::combat_phase& phase) {
    const auto& pool = phase.MAIN_POOL;
    for (size_t j = 0; j < pool.size(); ++j) {
        if (!pool[j].MW1 || pool[j].MW1->name != "ep1fin_kiwi") continue;
        size_t k = j;
        while (k > 0 && pool[k - 1].GO1) --k;
        return static_cast<int>(k);
    }
    return -1;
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
    r.press(1);  // the first press starts the ride
    r.BLD->GAME_START = true;
    r.g->TASK->start_task("combat_king_boss");
    ASSERT_NE(r.g->COMBAT(), nullptr);
    // The fight itself is not the point here: once the king runs, the script goes to the plane,
    // and once the plane has joined, to the finale.
    ASSERT_TRUE(ride_until(r, [&] { return phase_of(r) == "fight"; }, 30)) << phase_of(r);
    r.g->COMBAT()->goto_phase("plane");
    ASSERT_EQ(phase_of(r), "plane");
    r.g->COMBAT()->goto_phase("finale");
    ASSERT_EQ(phase_of(r), "finale");

    // The lesson stops time until both halves are held; they are held over its ramps and let go
    // when the plane's ramps are laid.
    ASSERT_TRUE(ride_until(r, [&] { return eng::Time::timeScale() == 0; }, 30));
    const task_combat* C = r.g->COMBAT();
    const int plane_ramps = first_plane_ramp(C->combat_phases[static_cast<size_t>(C->cur_phase)]);
    ASSERT_GT(plane_ramps, 0);
    const auto plane_ramps_laid = [&] { return r.g->COMBAT()->cur_action >= plane_ramps; };
    ASSERT_TRUE(ride_until(r, plane_ramps_laid, 20, true));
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
    ASSERT_TRUE(ride_until(r, [&] { return logged("the king is beaten") > 0; }, 20));
    EXPECT_EQ(logged("finale: the bike falls onto the king's head"), 1);
}
