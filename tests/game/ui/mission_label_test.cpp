// The mission label of the shipped HUD: switched on by an event's start outside a race, coloured
// by the event's type, revealed after its delay and gone after about 3.3 s; an empty title; the
// wait over a pause and the jump to the exit. And the heroism meter up to the race heroism wall.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/ui/nui.h"
#include "game/ui/nui_heroism.h"
#include "game/ui/nui_mission_lable.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The member initialisers look the objects up after ride_world is built and before the constructor
// body uses ui. The destructor runs while that world is still alive, so no started event stays
// behind in the controller.
struct label_world : ride_world {
    label_world() { ui->cur_group = "game"; }
    ~label_world() { EV->current = nullptr; }
    // Starts the shipped arcade test event (not a race) as the developer's --event does.
    void start_arcade_event() {
        s_event* arcade = content.asset<s_event>("arcade_test");
        // A failed ASSERT leaves this helper and not the calling test, so the caller checks on()
        // itself right after.
        ASSERT_NE(arcade, nullptr);
        EV->start_event(arcade);
        // The group is written straight into cur_group and not switched with show_group(), so the
        // label finds the HUD as the current group whatever the start did to it.
        ui->cur_group = "game";
    }
    bool on() const { return L->GO->activeSelf(); }
    float mask_width() const { return L->maskRT->sizeDelta.x; }

    nui* ui = G::get(&G::NUI);
    event_controller* EV = G::get(&G::EVENT);
    nui_mission_lable* L = G::get(&G::MISLABLE);
};

}  // namespace

TEST(MissionLabel, AnEventStartRevealsTheTitleInItsTypeColourAfterADelayAndHidesItAfterAboutThreeSeconds) {
    label_world r;
    ASSERT_NE(r.L, nullptr);
    EXPECT_FALSE(r.on()) << "off at rest";
    r.start_arcade_event();
    ASSERT_TRUE(r.on());
    // A phase below 0 is the delay. At 0.3 a second and 60 steps a second a step adds 0.005: after
    // 1 + 18 steps the phase is -0.005, after 60 more 0.295, and 180 more take it past 1.
    EXPECT_FLOAT_EQ(r.L->phase, -0.1f);
    EXPECT_EQ(r.L->maskRT->sizeDelta, (eng::Vec2{0, 350}));
    EXPECT_EQ(r.L->lableTXT->color, r.EV->current->TYPE->color);
    r.step();
    EXPECT_EQ(r.L->lableTXT->text, r.EV->current->get_lable());
    r.step(18);
    EXPECT_LE(r.L->phase, 0.0f) << "still waiting";
    r.step(60);
    EXPECT_GT(r.mask_width(), 0) << "revealing";
    EXPECT_FLOAT_EQ(r.L->maskRT->sizeDelta.y, 350);
    r.step(60 * 3);
    EXPECT_FALSE(r.on()) << "gone once the phase passes 1";
}

TEST(MissionLabel, ARaceStartLeavesTheLabelOffAndAnEmptyTitleHidesItself) {
    label_world r;
    s_event* race = r.content.asset<s_event>("race_countryside");
    ASSERT_NE(race, nullptr);
    r.EV->start_event(race);
    EXPECT_FALSE(r.on());

    r.L->lableTXT->text = "$";
    // No step follows, so the label has to switch itself off during its own activation. The text
    // must be set first for that.
    r.L->GO->setActive(true);
    EXPECT_FALSE(r.on()) << "an empty localised title reads \"$\"";
}

TEST(MissionLabel, OverAPauseTheLabelWaitsAtItsExitAndExitPauseJumpsThere) {
    label_world r;
    r.start_arcade_event();
    r.step(30);
    r.ui->cur_group = "pause";
    // The pause begins at a phase near 0.05. These 360 steps would add 1.8 and carry it far past
    // 1, so a label that is still on has been held at exit_phase.
    r.step(60 * 6);
    ASSERT_TRUE(r.on());
    EXPECT_FLOAT_EQ(r.L->phase, r.L->exit_phase);
    r.ui->cur_group = "game";
    r.step(25);
    EXPECT_FALSE(r.on()) << "0.1 of phase left, at 0.3 a second";

    r.L->GO->setActive(true);
    r.L->phase = 0.2f;
    r.L->exit_pause();
    EXPECT_FLOAT_EQ(r.L->phase, 0.9f);
    r.L->phase = 0.95f;
    r.L->exit_pause();
    EXPECT_FLOAT_EQ(r.L->phase, 0.95f) << "past the exit it goes on";
}

TEST(HeroismMeter, TheBarFillsUpToTheWallAndPulsesWithTheRacingIconWhenFull) {
    ride_world r;
    eng::GameObject* root = r.world.createObject("meter");
    nui_heroism* H = root->addComponent<nui_heroism>();
    eng::GameObject* bar = r.world.createObject("bar");
    eng::GameObject* icon = r.world.createObject("icon");
    H->valueRT = bar->addComponent<eng::RectTransform>();
    H->valueIM = bar->addComponent<eng::Image>();
    H->racingICO = icon;
    H->heroism_color = {1, 0, 0, 1};
    game_state* S = G::get(&G::GSTATE);
    s_main* story = G::get(&G::STORY);
    EXPECT_FLOAT_EQ(story->get_race_heroism_wall(), 100) << "without story parts";
    s_part own_part;
    story->story_parts = {&own_part};  // the shipped story's parts stand aside

    // The width is 10 + 126 * heroism / wall below the wall, so 99 of 100 gives 134.74, and a
    // fixed 142 from the wall on. Heroism below 0 is drawn as 0.
    const struct { float heroism; int wall; float width; bool full; } cases[] = {
        {0, 100, 10, false},
        {99, 100, 10 + 126 * 0.99f, false},
        {100, 100, 142, true},
        {250, 100, 142, true},
        {-5, 100, 10, false},
        {0, 0, 142, true},  // a wall of 0 or less counts as reached
        {3, -4, 142, true},
    };
    s_part* part = story->last_s_part();
    ASSERT_EQ(part, &own_part);
    for (const auto& c : cases) {
        part->race_heroism_wall = c.wall;
        S->set_stat_count("heroism", c.heroism);
        // The icon starts in the opposite state, so update() has to switch it in each case.
        icon->setActive(!c.full);
        H->update();
        EXPECT_NEAR(H->valueRT->sizeDelta.x, c.width, 1e-3f) << c.heroism << " of " << c.wall;
        EXPECT_FLOAT_EQ(H->valueRT->sizeDelta.y, 15);
        EXPECT_EQ(icon->activeSelf(), c.full) << c.heroism << " of " << c.wall;
        if (!c.full) {
            EXPECT_EQ(H->valueIM->color, H->heroism_color);
        }
    }
    // own_part is a local that dies before the world does, so the story must let go of its address
    // first.
    story->story_parts.pop_back();
}
