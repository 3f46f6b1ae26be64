// Screen flashes on real and game time, and the fader's frame of full black with its action.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "game/player/_fader.h"
#include "game/player/screen_effects.h"
#include "tests/support/TestWorld.h"

namespace {

// Restores the time scale when the scope ends, also when the test leaves early. The scale is
// static, so without this a case at scale 0 would freeze the game time of the tests after it.
struct time_scale_guard {
    float saved = eng::Time::timeScale();
    ~time_scale_guard() { eng::Time::setTimeScale(saved); }
};

struct flash_world {
    testing_support::TestWorld t;
    screen_effects* SE = nullptr;
    eng::GameObject* flash = nullptr;
    screen_effects_preset plain, scaled_fast;

    // Builds the flash image inactive and wires it to the effects component by hand. The presets
    // are members because se_presets keeps their addresses, so they have to stay in place while
    // the world is used.
    flash_world() {
        t.build(R"([{"name": "se", "components": [{"type": "screen_effects"}], "children": [
            {"name": "flash", "active": false, "components": [{"type": "Image"}]}]}])");
        SE = t.find("se")->getComponent<screen_effects>();
        flash = t.find("se/flash");
        SE->GO = flash;
        SE->IM = flash->getComponent<eng::Image>();
        plain.name = "se_plain";
        plain.color = eng::Gradient({}, {{1, 0}, {0, 1}});  // alpha 1 at the start, 0 at the end;
        scaled_fast.name = "se_scaled";
        scaled_fast.hide_speed = 2;
        // On game time this preset advances by frame time * time scale * 2, while the plain one,
        // left at its defaults, runs on real time.
        scaled_fast.unscaled_time = false;
        SE->se_presets = {&plain, &scaled_fast};
    }
    // Frames of real time `dt` until the flash hides (at most 1000).
    int frames_to_hide(float dt) {
        int n = 0;
        while (flash->activeSelf() && n < 1000) {
            t.step(1, dt);
            ++n;
        }
        // A flash that never hides returns 1000, which fails the comparison with the expected
        // count.
        return n;
    }
};

TEST(ScreenFlash, LastsOneOverItsSpeedOnItsOwnClock) {
    struct Case {
        const char* what;
        const char* preset;
        float time_scale;
        int frames;  // at 0.03 s of real time a frame
    };
    // At 0.03 s a frame, one second needs 33.3 frames, so the flash hides in the 34th. The last
    // case comes to the same number: 0.03 * 0.5 * 2 is again 0.03 of phase a frame.
    for (Case c : {Case{"default at time scale 0 (real time)", "se_plain", 0, 34},
                   Case{"default in slow motion", "se_plain", 0.5f, 34},
                   Case{"speed 2 on game time at time scale 0.5: 1 s of real time", "se_scaled", 0.5f, 34}}) {
        // Declared before the world, so the scale is restored only after the world is gone.
        time_scale_guard guard;
        flash_world w;
        eng::Time::setTimeScale(c.time_scale);
        w.SE->show_se(c.preset);
        EXPECT_TRUE(w.flash->activeSelf()) << c.what;
        EXPECT_EQ(w.frames_to_hide(0.03f), c.frames) << c.what;
    }
}

TEST(ScreenFlash, ColoursByPhaseAndAnUnknownNameLeavesTheRunningFlash) {
    flash_world w;
    w.SE->show_se("se_plain");
    // Ten frames of 0.05 s at speed 1 bring the phase to 0.5.
    w.t.step(10, 0.05f);
    const float phase = w.SE->phase;
    EXPECT_NEAR(phase, 0.5f, 1e-4f);
    // An unknown name changes neither the preset nor the phase, so the running flash goes on as if
    // nothing was asked.
    w.SE->show_se("se_missing");
    EXPECT_EQ(w.SE->se_preset, &w.plain);
    EXPECT_EQ(w.SE->phase, phase);
    w.t.step(1, 0.05f);
    // The alpha is 1 minus the phase. It is 0.5 here and not 0.45, because the colour is set from
    // the phase before this frame's 0.05 is added.
    EXPECT_NEAR(w.SE->IM->color.a, 0.5f, 1e-4f) << "coloured at the phase before it advances";
    // A new flash restarts from phase 0.
    w.SE->show_se(&w.scaled_fast);
    EXPECT_EQ(w.SE->phase, 0);
    EXPECT_EQ(w.SE->se_preset, &w.scaled_fast);
}

TEST(ScreenFlash, DrawsWithTheAdditiveMaterialOnlyWhenThePresetAsksForIt) {
    flash_world w;
    eng::Material add;
    add.blend = eng::MaterialBlend::Additive;
    w.SE->additive_mat = &add;
    // The plain preset keeps its default, which asks for the additive material, so the second call
    // also shows that a material left by an earlier flash is taken off.
    w.scaled_fast.additive_mat = false;
    w.SE->show_se("se_plain");
    EXPECT_EQ(w.SE->IM->material, &add);
    w.SE->show_se("se_scaled");
    EXPECT_EQ(w.SE->IM->material, nullptr) << "the image's own blend";
}

// The fader's object starts inactive, so show() or first_start() has to switch it on before
// stepping the world can advance a fade.
struct fader_world {
    testing_support::TestWorld t;
    _fader* F = nullptr;
    fader_world() {
        t.build(R"([{"name": "fader", "active": false, "components": [{"type": "_fader"}, {"type": "Image"}]}])");
        F = t.find("fader")->getComponent<_fader>();
        F->IM = F->gameObject()->getComponent<eng::Image>();
    }
};

TEST(Fader, RunsTheActionInTheFrameAfterFullBlackThenClears) {
    struct Case {
        float dt;
        int frames_to_black;
    };
    // 50 frames a second: 0.06 of phase a frame; 10 a second: capped at 0.075 a frame.
    for (Case c : {Case{0.02f, 17}, Case{0.1f, 14}}) {
        fader_world w;
        int runs = 0;
        w.F->show([&] { ++runs; });
        EXPECT_EQ(w.F->IM->color.a, 0);
        int frame = 0;
        // INVOKE is set in the frame that reaches full black, and the action waits for the next
        // frame, so one fully black picture comes before it.
        while (!w.F->INVOKE && frame < 100) {
            w.t.step(1, c.dt);
            ++frame;
        }
        EXPECT_EQ(frame, c.frames_to_black) << c.dt;
        EXPECT_EQ(w.F->IM->color.a, 1) << "full black";
        EXPECT_EQ(runs, 0) << "not yet: in the next frame";
        w.t.step(1, c.dt);
        EXPECT_EQ(runs, 1);
        // The frame counter runs on from the darkening, so the limit of 200 covers the whole fade.
        while (w.F->gameObject()->activeSelf() && frame < 200) {
            w.t.step(1, c.dt);
            ++frame;
        }
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(w.F->IM->color.a, 0) << "clear again";
    }
}

TEST(Fader, ANewFadeReplacesThePendingActionWhichNeverRuns) {
    // Called while darkening: the phase restarts at 1 and only the new action runs.
    {
        fader_world w;
        int first = 0, second = 0;
        w.F->show([&] { ++first; });
        w.t.step(5, 1.0f / 60.0f);
        w.F->show([&] { ++second; });
        EXPECT_EQ(w.F->phase, 1);
        // At 60 frames a second the phase moves 0.05 a frame, so 60 frames hold 20 of darkening
        // and 20 of clearing with some to spare.
        w.t.step(60, 1.0f / 60.0f);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
    // Called in the frame full black was reached: the new action runs next frame, no darkening.
    {
        fader_world w;
        int first = 0, second = 0;
        w.F->show([&] { ++first; });
        while (!w.F->INVOKE) w.t.step(1, 1.0f / 60.0f);
        w.F->show([&] { ++second; });
        w.t.step(1, 1.0f / 60.0f);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
#ifndef NDEBUG
    // While developing, the replaced action is reported.
    {
        fader_world w;
        eng::Log::keepLines(50);
        // Lines kept earlier are dropped, so a match can come only from the two calls below.
        eng::Log::clearKept();
        w.F->show([] {});
        w.F->show([] {});
        bool reported = false;
        for (const std::string& line : eng::Log::keptLines()) reported = reported || line.find("replaces an action") != std::string::npos;
        EXPECT_TRUE(reported);
        // Keeping lines is a setting of the log itself and outlives this world, so it is switched
        // off again.
        eng::Log::keepLines(0);
    }
#endif
}

TEST(Fader, TheGameStartsBlackAndClearsInAThirdOfASecond) {
    fader_world w;
    w.F->first_start();
    EXPECT_TRUE(w.F->gameObject()->activeSelf());
    EXPECT_NEAR(w.F->IM->color.a, 0.999f, 1e-4f);
    // 19 frames clear 0.95 of the phase and leave the fader on. 21 frames come to 1.05, past the
    // end.
    w.t.step(19, 1.0f / 60.0f);
    EXPECT_TRUE(w.F->gameObject()->activeSelf()) << "still clearing after 0.32 s";
    w.t.step(2, 1.0f / 60.0f);
    EXPECT_FALSE(w.F->gameObject()->activeSelf());
    EXPECT_EQ(w.F->IM->color.a, 0);
}

}  // namespace
