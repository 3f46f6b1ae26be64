#include "tests/game/player/ride_world.h"

#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/world/car.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/s_event.h"
#include "game/world/car.h"
#include "game/tasks/task_controller.h"
#include "game/world/road_builder.h"

namespace ride_testing {

ride_world::ride_world() {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::Random::seed(1);
    eng::Input::reset();
    // Every ride is seen on the default 1280x720 screen, whatever size an earlier test's window had.
    eng::Screen::reset();
    // Every ride starts from fresh progress: what an earlier test of this process saved (stored
    // property counts, perks) stays out of it.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(eng::Device::dataPath()) / "save.dat", ec);
    EXPECT_TRUE(content.load(diag));
    world.setContent(&content);
    world.system<eng::InputSystem>();
    EXPECT_TRUE(world.loadSceneNow("game"));
    g = world.find("G")->getComponent<G>();
    // No road task lays anything on this road: the standard scheme is put aside before the start
    // draws the road task list from it (a test that wants it puts it back: standard_scheme).
    if (task_controller* TASK = g->TASK.get()) {
        standard_scheme = TASK->ts_standart;
        TASK->ts_standart = nullptr;
    }
    step();  // the scene's start: the hero is loaded and the ride reset
    // The motel's welcome plays its first visit by itself whenever a place's screen shows, until
    // it is watched; the rides start past it (a test of the visit clears the mark again).
    if (s_event* welcome = content.asset<s_event>("msg_welcome")) welcome->cutscene_finished = true;
    PL = g->PL.get();
    BLD = g->BLD.get();
    BLD->special_build_scheme = "shop";  // straight and level from here on
    // No middle barrier on this road: a test rides down the centre line, and where a barrier
    // would stand depends on every random draw before it.
    if (BLD->middec_GO) BLD->middec_GO->setActive(false);
    BLD->middec_GO = nullptr;
    // And no traffic: a car in the hero's lane brakes or stops him, which the ride tests do not
    // measure (the traffic tests have a world of their own).
    G::get(&G::DBG)->disable_traffic = true;
    for (auto& ring : G::get(&G::POOL)->pool)
        for (auto& copy : ring.GOS)
            if (copy && copy->getComponent<car>()) copy->setActive(false);
    PL->reset_game("test", true);
    hero = PL->bikerS.get();
    B = hero ? hero->BIKE.get() : nullptr;
    EXPECT_NE(B, nullptr);
    step(2);  // the living objects register one physics step after their enable
}

ride_world::~ride_world() {
    eng::Time::setTimeScale(1);
    eng::Input::reset();
}

void ride_world::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.step(dt);
}

void ride_world::press(float side, int frames) {
    for (int i = 0; i < frames; ++i) {
        PL->player_btn(side);
        step();
    }
}

void ride_world::press_both(int frames) {
    for (int i = 0; i < frames; ++i) {
        PL->player_btn(-1);
        PL->player_btn(1);
        step();
    }
}

eng::Vec3 ride_world::bike_pos() const { return B->transform()->position(); }
eng::Vec3 ride_world::centre_at_bike() const { return g->line_pos(bike_pos().x); }

}  // namespace ride_testing
