#pragma once
// Hands the interface this frame's screen size (the canvas system takes the pointers itself).
// Runs in the input phase; the front end adds it to every world it runs, and so do the
// benchmarks that play an input script as the front end does.
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasSystem.h"

namespace app {

class ScreenSizeFeed : public eng::WorldSystem {
public:
    explicit ScreenSizeFeed(eng::World&) {}
    void input(eng::World& world) override {
        if (auto* canvas = world.findSystem<eng::CanvasSystem>())
            canvas->setScreenSize({static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())});
    }
};

}  // namespace app
