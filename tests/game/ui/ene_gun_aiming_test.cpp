// The enemy gun-aiming gauge: the swing's start from the hero's sideways speed, the pull back
// past the centre, the on-target window, an end of the gauge making the enemy fire at once,
// fast-forwarded play, the marker's size and follow, and the HUD's own gauge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// A gauge of its own in the shipped ride, with a running combat. The world is stepped once for
// its frame time and then left alone: the gauge's steps are called one by one, and the hero's
// sideways speed is whatever `side` says (his bike's body is swapped for one outside physics).
struct gauge_world : ride_world {
    gauge_world() {
        // The task slot takes ownership; `combat` is a plain pointer that stays valid until the
        // destructor resets the slot.
        combat = new task_combat();
        g->TASK->active_task.reset(combat);
        eng::GameObject* body = world.createObject("side_body");
        // An inactive body is left out of the simulation, so its velocity stays at what `side`
        // last set.
        body->setActive(false);
        side_body = body->addComponent<eng::Rigidbody>();
        ride_body = B->bike_RB;
        B->bike_RB = side_body;
        eng::GameObject* ui = world.createObject("gauge");
        // Kept off while it is wired up, so the step below does not run it and switching it on in
        // `start` is what begins the swing.
        ui->setActive(false);
        ind = ui->addComponent<nui_ene_gun_aiming>();
        mark = world.createObject("mark")->transform();
        mark->setParent(ui->transform(), false);
        aimok = world.createObject("aimok");
        aimok->transform()->setParent(ui->transform(), false);
        ind->aim_point = mark;
        ind->AIMOK = aimok;
        // Simple lines that give scales easy to work out: the position factor falls from 2 at the
        // centre to 1 at an end, and the timer factor rises from 0.5 at 0 to 1 at 2.3.
        ind->x_pos_size = eng::AnimationCurve::linear(0, 2, 1, 1);
        ind->aim_size = eng::AnimationCurve::linear(0, 0.5f, 2.3f, 1);
        step();
        dt = eng::Time::deltaTime();
    }
    ~gauge_world() {
        // The time scale is static and would carry over into later tests. The ride gets its own
        // body back before the world is torn down.
        eng::Time::setTimeScale(1);
        B->bike_RB = ride_body;
        g->TASK->active_task.reset();
    }
    void side(float z) { side_body->setVelocity({0, 0, z}); }
    // The speed has to be set first, because the gauge reads it at the moment it is switched on.
    void start(float z = 0) {
        side(z);
        ind->gameObject()->setActive(true);
    }
    task_combat* combat = nullptr;
    nui_ene_gun_aiming* ind = nullptr;
    eng::Transform* mark = nullptr;
    eng::GameObject* aimok = nullptr;
    eng::Rigidbody* side_body = nullptr;
    eng::Ref<eng::Rigidbody> ride_body;
    float dt = 0;
};

}  // namespace

TEST(EneGunAiming, SwitchedOnTheMarkerStartsSmallAtTheCentreAndFirstSwingsToTheNegativeSide) {
    gauge_world r;
    // Leftovers of an earlier aiming; switching the gauge on must clear the position, the speed
    // and the marker.
    r.mark->setLocalPosition({120, 7, 3});
    r.ind->X = 120;
    r.ind->vel = 300;
    r.start();
    EXPECT_FLOAT_EQ(r.ind->X, 0);
    EXPECT_FLOAT_EQ(r.ind->vel, 0);
    EXPECT_EQ(r.mark->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(r.mark->localScale(), (eng::Vec3{0.1f, 0.1f, 0.1f}));

    r.ind->vel_lvl = 3;
    r.ind->update();
    // With frames of 1/60 s this is -500 / 60 * 3 = -25, so the first step moves X by about -0.4.
    EXPECT_FLOAT_EQ(r.ind->vel, -500 * r.dt * 3) << "at X 0 the swing heads for -500";
    EXPECT_LT(r.ind->X, 0);
    EXPECT_LT(r.mark->localPosition().x, 0) << "the marker follows";
    // Once on the negative side the pull turns round: the marker swings back past the centre.
    bool back = false;
    // Ends at the first crossing; the limit of 600 steps only keeps a swing that never returns
    // from looping forever.
    for (int i = 0; i < 600 && !back; ++i) {
        r.ind->update();
        back = r.ind->X > 0;
    }
    EXPECT_TRUE(back);
}

TEST(EneGunAiming, TheShotHitsOnlyWithinSixtyFiveOfTheCentreAndTheSignShowsIt) {
    gauge_world r;
    r.start();
    // The limit itself is a miss: 64.9 hits and 65 does not, on either side.
    const struct { float X; bool aimed; } cases[] = {{0, true}, {64.9f, true}, {-64.9f, true}, {65, false}, {-65, false}, {250, false}};
    for (const auto& c : cases) {
        r.ind->X = c.X;
        EXPECT_EQ(r.ind->aimed(), c.aimed) << c.X;
    }
    // The marker eases toward X, a little short of it while on target.
    for (const float X : {40.0f, 150.0f}) {
        r.ind->X = X;
        // Without speed one update hardly moves X, so 40 stays inside the window and 150 outside
        // it.
        r.ind->vel = 0;
        const float before = r.mark->localPosition().x;
        r.ind->update();
        // Read after the update, because the marker eases toward the X of this frame and not the
        // one set above.
        const float now = r.ind->X;
        const bool on = std::fabs(now) < 65;
        EXPECT_EQ(r.aimok->activeSelf(), on) << X;
        const float target = on ? now * 0.85f : now;
        // At 1/60 s the share is 0.25. For an X of 40 the target is 34, so a marker at 0 moves to
        // about 8.5. The cap at 1 keeps a long frame from overshooting.
        const float t = std::min(1.0f, eng::Time::unscaledDeltaTime() * 15);
        EXPECT_NEAR(r.mark->localPosition().x, before + (target - before) * t, 1e-3f) << X;
        EXPECT_EQ(r.mark->localPosition().y, 0);
    }
}

TEST(EneGunAiming, AnEndOfTheGaugeStopsTheSwingAndMakesTheEnemyFireAtOnce) {
    for (const float side : {1.0f, -1.0f}) {
        gauge_world r;
        r.start();
        // One unit short of the end and moving outward: 500 / 60 adds about 8, which would pass
        // 250, so X is held there and the speed dropped.
        r.ind->X = 249 * side;
        r.ind->vel = 500 * side;
        r.combat->attak_culldown = 1;
        r.ind->update();
        EXPECT_FLOAT_EQ(r.ind->X, 250 * side);
        EXPECT_FLOAT_EQ(r.ind->vel, 0);
        EXPECT_FLOAT_EQ(r.combat->attak_culldown, 10000);
        EXPECT_FALSE(r.ind->aimed());
        // The size already uses the new timer value and the full distance, 250 / 250 = 1, so it is
        // worked out after the end was handled.
        EXPECT_FLOAT_EQ(r.mark->localScale().x, r.ind->aim_size.evaluate(10000) * r.ind->x_pos_size.evaluate(1));
    }
}

TEST(EneGunAiming, FastForwardedPlayPushesTheMarkerToTheEndEveryFrame) {
    gauge_world r;
    r.start();
    eng::Time::setTimeScale(2);
    r.ind->update();
    EXPECT_LT(std::fabs(r.ind->X), 250) << "a time scale of 2 is still play";
    eng::Time::setTimeScale(3);
    for (int i = 0; i < 3; ++i) {
        // Back to the centre each round, so every single frame has to push the marker out again.
        r.ind->X = 0;
        r.ind->update();
        // At the end, less the one frame's pull back.
        EXPECT_GE(r.ind->X, 250 - r.dt * 500) << i;
        EXPECT_FALSE(r.ind->aimed());
    }
    // The hero adds 75 * 10 / 60 = 12.5 a frame, more than the pull's largest 500 / 60, about 8.3.
    // X therefore passes 250 and is held, and only reaching the end sets the attack timer.
    r.side(10);
    r.ind->update();
    EXPECT_FLOAT_EQ(r.ind->X, 250) << "pushed past it, the marker stops there";
    EXPECT_FLOAT_EQ(r.combat->attak_culldown, 10000);
}

TEST(EneGunAiming, TheHerosSidewaysSpeedPushesTheMarkerAndAFastStartIsHeldToFiveHundred) {
    for (const float z : {10.0f, -10.0f}) {
        gauge_world r;
        r.start(z);
        // For a speed of 10 the start is -750, not yet limited. The update holds it to -500, and X
        // moves by (-500 + 750) / 60, about 4.2, to the hero's side.
        EXPECT_FLOAT_EQ(r.ind->vel, -75 * z) << "the swing starts from the hero's sideways speed";
        r.ind->update();
        EXPECT_FLOAT_EQ(r.ind->vel, z > 0 ? -500 : 500);
        EXPECT_NEAR(r.ind->X, r.dt * (r.ind->vel + 75 * z), 1e-4f) << "and he still pushes the marker";
    }
}

TEST(EneGunAiming, TheMarkerGrowsWithTheAttackTimerAndShrinksTowardTheEnds) {
    gauge_world r;
    r.start();
    // The end of the timer curve, where its factor is 1, so only the position factor shapes the
    // size.
    r.combat->attak_culldown = 2.3f;
    r.ind->vel = 0;
    r.ind->update();
    const float X = std::fabs(r.ind->X);
    EXPECT_NEAR(r.mark->localScale().x, 1 * (2 - X / 250), 1e-4f);
    r.combat->attak_culldown = 0;
    // Halfway to the end the position factor is 2 - 0.5 = 1.5; with the timer factor at 0.5 the
    // scale comes to about 0.75.
    r.ind->X = 125;
    r.ind->vel = 0;
    r.ind->update();
    EXPECT_NEAR(r.mark->localScale().x, 0.5f * (2 - std::fabs(r.ind->X) / 250), 1e-4f);
}

TEST(EneGunAiming, TheGaugeSwitchesItselfOffWhenItsRiderStopsAiming) {
    gauge_world r;
    biker* enemy = r.world.createObject("enemy")->addComponent<biker>();
    enemy->ene_aiming = true;
    // The gauge looks at its rider's flag in its own update, so clearing the flag takes effect on
    // the next call and not at once.
    r.ind->BIKER = enemy;
    r.start();
    r.ind->update();
    EXPECT_TRUE(r.ind->gameObject()->activeSelf());
    enemy->ene_aiming = false;
    r.ind->update();
    EXPECT_FALSE(r.ind->gameObject()->activeSelf());
}

TEST(EneGunAiming, TheHudsGaugeHasItsMarkerSignCurvesAndArtwork) {
    // The plain ride and not the fixture above, since this checks the HUD's own wiring and curves
    // instead of the test's replacements.
    ride_world r;
    nui_ene_gun_aiming* ind = r.PL->nuiGAME ? r.PL->nuiGAME->ENE_GUN_AIMING.get() : nullptr;
    ASSERT_NE(ind, nullptr);
    EXPECT_FALSE(ind->gameObject()->activeSelf()) << "off until an enemy aims";
    ASSERT_TRUE(ind->aim_point && ind->AIMOK);
    EXPECT_TRUE(ind->aim_point->isChildOf(ind->transform()));
    EXPECT_TRUE(ind->AIMOK->transform()->isChildOf(ind->transform()));
    EXPECT_NE(ind->aim_point->gameObject()->getComponent<eng::RectTransform>(), nullptr);
    // 10000 is the timer value set at an end of the gauge, so the curve must still give a visible
    // size that far out.
    for (const float t : {0.0f, 1.0f, 2.3f, 10000.0f}) EXPECT_GT(ind->aim_size.evaluate(t), 0) << t;
    // 0.26 is 65 / 250, the edge of the on-target window.
    for (const float f : {0.0f, 0.26f, 1.0f}) EXPECT_GT(ind->x_pos_size.evaluate(f), 0) << f;
    // This factor multiplies the pull, so at zero a marker at rest would never start to swing.
    EXPECT_GT(ind->vel_lvl, 0);
}
