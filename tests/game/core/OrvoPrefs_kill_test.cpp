// A process killed at random moments while it saves: the next start always finds a readable save
// holding the last completed write or the one before, never nothing and never a damaged file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/OrvoPrefs.h"
#include "tests/engine/device/TempDir.h"

namespace {

// A start of the game as far as the store goes: the counter it finds (-1 when the file was bad).
int counter_at_start(std::string* moved_aside) {
    eng::World world;
    auto* store = world.createObject("prefs")->addComponent<OrvoPrefs>();
    store->ManualStart();
    if (store->file().loadResult() == eng::SaveFile::LoadResult::MovedAside ||
        store->file().loadResult() == eng::SaveFile::LoadResult::Unreadable) {
        *moved_aside = store->file().movedAsidePath();
        return -1;
    }
    return store->DATA_GetInt("counter");
}

// The child: counts up from what it found, saving after every step, until it is killed.
[[noreturn]] void save_until_killed() {
    alarm(20);  // never outlives a broken test
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::World world;
    auto* store = world.createObject("prefs")->addComponent<OrvoPrefs>();
    store->ManualStart();
    int c = store->DATA_GetInt("counter");
    for (;;) {
        store->DATA_SetInt("counter", ++c);
        store->DATA_SetString("filler", std::string(static_cast<size_t>(200 + c % 300), 'x'));
        store->SaveData(true);
    }
}

TEST(StoreKilledWhileSaving, TheNextStartHasTheLastCompletedSaveOrTheOneBefore) {
    test::TempDir dir;
    test::ScopedEnv data_dir("DUSKROVER_DATA_DIR", dir.path().c_str());
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int> delay_us(2000, 60000);
    {
        // A first save, made before any child runs (the children inherit its derived key).
        eng::World world;
        auto* store = world.createObject("prefs")->addComponent<OrvoPrefs>();
        store->ManualStart();
        store->DATA_SetInt("counter", 1);
        store->SaveData(true);
    }
    int last = 1;
    for (int round = 0; round < 15; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) save_until_killed();
        usleep(static_cast<useconds_t>(delay_us(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        std::string aside;
        const int found = counter_at_start(&aside);
        ASSERT_GE(found, 0) << "round " << round << ": the save was unreadable and moved to " << aside;
        EXPECT_GE(found, last) << "round " << round << ": progress went back";
        last = found;
    }
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
    RecordProperty("last_counter", last);
}

}  // namespace
