// The hero's aiming: what the first press in each kind of aim point does, the aiming mode's
// slow motion and clean end, the aim point's distance ahead, and the enemy gun attack with its
// hit or miss, the next shot and the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/bomb_aiming.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// A ride under way; `enter` puts the hero in an aim point of one kind and waits until the
// aiming is fully entered.
struct aiming_ride : ride_world {
    aiming_ride() {
        press(1);
        step(30);
    }
    aim_point* point(const std::string& kind) {
        if (kind == "bomb_aiming") return PL->bomb_aim_point.get();
        if (kind == "jump_aiming") return PL->jump_aim_point.get();
        return PL->gun_aim_point.get();
    }
    aim_point* enter(const std::string& kind) {
        aim_point* ap = point(kind);
        ap->gameObject()->setActive(true);
        for (int i = 0; i < 120 && ap->start_aim_timer < 1; ++i) step();
        return ap;
    }
};

}  // namespace

TEST(HeroAiming, FirstPressFiresTheActionOfTheAimPointsKind) {
    struct row {
        const char* kind;
        float end_aim_timer;
        bool bike_crashed;
    };
    for (const row& c : {row{"gun_aiming", 0.49f, false}, row{"bomb_aiming", 0.49f, false}, row{"jump_aiming", 0.99f, true}}) {
        SCOPED_TRACE(c.kind);
        aiming_ride r;
        aim_point* ap = r.enter(c.kind);
        ASSERT_EQ(r.hero->aimpoint.get(), ap);
        ASSERT_FLOAT_EQ(ap->start_aim_timer, 1);
        EXPECT_NEAR(eng::Time::timeScale(), ap->aiming_time_scale, 1e-4f) << "the mode slows time";
        const int bullets = ap->bullets_count;
        const bool had_bomb = r.hero->BOMB;
        r.press(1);
        EXPECT_FLOAT_EQ(ap->end_aim_timer, c.end_aim_timer);
        EXPECT_EQ(!r.B->bike_RB->isKinematic(), c.bike_crashed);
        const std::string kind = c.kind;
        if (kind == "gun_aiming") {
            EXPECT_EQ(ap->bullets_count, bullets - 1) << "a bullet spent";
            EXPECT_GT(r.hero->shot_hend_phase, 0.9f) << "the recoil runs";
        } else if (kind == "bomb_aiming") {
            EXPECT_TRUE(had_bomb) << "the bomb waits in the hand";
            EXPECT_TRUE(r.hero->ANIM->isPlaying("drop_bomb"));
        } else {
            EXPECT_EQ(r.hero->transform()->parent(), nullptr) << "the rider leaves his bike";
            EXPECT_TRUE(r.hero->ANIM->isPlaying("start_try2capture"));
        }
    }
}

TEST(HeroAiming, APressBeforeTheAimingIsEnteredFiresNothingAndHoldingOnDoesNotFireLater) {
    aiming_ride r;
    aim_point* ap = r.point("gun_aiming");
    ap->gameObject()->setActive(true);
    r.step(5);
    ASSERT_LT(ap->start_aim_timer, 1);
    const int bullets = ap->bullets_count;
    r.press(1, 60);  // held through the whole fade-in
    EXPECT_FLOAT_EQ(ap->start_aim_timer, 1);
    EXPECT_EQ(ap->bullets_count, bullets);
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0);
}

TEST(HeroAiming, TheLastBulletOrNoTargetEndsTheAimingAndTheModeFadesOutCleanly) {
    aiming_ride r;
    aim_point* ap = r.enter("gun_aiming");
    r.press(1);
    ASSERT_FLOAT_EQ(ap->end_aim_timer, 0.49f);
    r.step(60);
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_EQ(r.hero->aimpoint.get(), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    ap->gameObject()->setActive(true);
    ap->bullets_count = 1;
    ap->minus_bullet();
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0.49f) << "no bullets left";
}

TEST(HeroAiming, AShotAtATargetEndsItsHitCooldownAndSpendsTheGauge) {
    aiming_ride r;
    aim_point* ap = r.enter("gun_aiming");
    // The target: a living object ahead of the hero in the player's enemy list.
    eng::GameObject* go = r.world.createObject("target");
    go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{8, 1, 0});
    property life;
    life.count = 2;
    obj* o = go->addComponent<obj>();
    o->life_prop_ID = &life;
    o->ene = true;
    o->culldown = 0.5f;
    r.hero->gun_aimed = o;
    ap->BOMB_AIMING->phase = 0.5f;
    r.PL->gun_shot();
    EXPECT_FLOAT_EQ(o->culldown, 0) << "the hit cooldown ended for the shot";
    EXPECT_LE(life.count, 2);
    EXPECT_FLOAT_EQ(ap->BOMB_AIMING->phase, 0.2f) << "the gauge falls by 0.3";
    EXPECT_FLOAT_EQ(ap->end_aim_timer, 0.49f) << "the target is not in the player's enemy list: none is left";
    r.hero->gun_aimed = nullptr;
    r.world.destroy(go);
    r.step();
}

TEST(HeroAiming, TheAimPointNeverLiesCloserThanFourAndAHalfAhead) {
    aiming_ride r;
    aim_point* ap = r.enter("bomb_aiming");
    r.hero->aim_T = nullptr;
    const float x = r.hero->transform()->position().x;
    r.hero->aim_V3 = r.hero->transform()->position();
    r.hero->control_hero_aiming();
    EXPECT_NEAR(r.hero->aim_V3.x, x + 4.5f, 1e-4f) << "only the clamp moved it";
    EXPECT_EQ(ap->group_name, "bomb_aiming");
}

TEST(HeroAiming, WithoutHeroOrAimPointNothingHoldsOrFiresAndTheAimEnds) {
    aiming_ride r;
    EXPECT_FALSE(r.PL->msg_aim_manual(true)) << "no aim point";
    EXPECT_FALSE(r.PL->altfire());
    r.PL->gun_shot();  // nothing to shoot with: no effect, no crash
    aim_point* ap = r.enter("bomb_aiming");
    r.hero->aimpoint = nullptr;  // the hero left the point
    r.step();
    EXPECT_FALSE(ap->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST(HeroAiming, TheAimingMessageNeverHoldsTheGun) {
    aiming_ride r;
    r.enter("gun_aiming");
    message* M = r.g->MESSAGE.get();
    ASSERT_NE(M, nullptr);
    EXPECT_FALSE(r.PL->msg_aim_manual(false));
}

namespace {

// An enemy rider at the hero's side in a running combat, aiming with the enemy-aim indicator.
struct enemy_attack : ride_world {
    enemy_attack() {
        press(1);
        step(30);
        combat = new task_combat();
        g->TASK->active_task.reset(combat);
        combat->attak_culldown_max = 0.5f;
        eng::GameObject* ui = world.createObject("ene_gun_aiming");
        ind = ui->addComponent<nui_ene_gun_aiming>();
        mark = world.createObject("mark")->transform();
        mark->setParent(ui->transform(), false);
        ind->aim_point = mark;
        PL->nuiGAME->ENE_GUN_AIMING = ind;
        eng::GameObject* e = world.createObject("enemy");
        e->transform()->setPosition(hero->transform()->position() + eng::Vec3{3, 0, 2});
        enemy = e->addComponent<biker>();
        enemy->ene_aiming = true;
        ind->BIKER = enemy;
        step();
    }
    ~enemy_attack() { g->TASK->active_task.reset(); }
    // Runs the enemy's pose until the attack has fired once (or gives up).
    void until_shot() {
        for (int i = 0; i < 200 && enemy->shot_hend_phase == 0 && enemy->ene_aiming; ++i) {
            enemy->control_ene_aiming();
            step();
        }
    }
    task_combat* combat = nullptr;
    nui_ene_gun_aiming* ind = nullptr;
    eng::Transform* mark = nullptr;
    biker* enemy = nullptr;
};

}  // namespace

TEST(EnemyGunAttack, TheShotHitsOnlyWhileTheIndicatorAimsAndTheHeroCanBeHurt) {
    struct row {
        const char* why;
        float mark_x;
        bool ignor_crash;
        bool hit;
    };
    for (const row& c : {row{"aimed", 10, false, true}, row{"dodged: X at 65", 65, false, false},
                         row{"dodged the other way", -80, false, false}, row{"bike ignores crashes", 0, true, false}}) {
        SCOPED_TRACE(c.why);
        enemy_attack r;
        r.mark->setLocalPosition({c.mark_x, 0, 0});
        r.B->ignor_crash = c.ignor_crash;
        r.hero->OBJ->culldown = 0;
        const float life = r.hero->OBJ->life_prop_ID->count;
        r.until_shot();
        ASSERT_GT(r.enemy->shot_hend_phase, 0) << "the shot fired";
        EXPECT_EQ(r.hero->OBJ->life_prop_ID->count < life, c.hit);
        EXPECT_FALSE(r.ind->gameObject()->activeSelf()) << "the indicator hides at the shot";
    }
}

TEST(EnemyGunAttack, AfterTheRecoilTheNextShotIsPreparedAndTheLastEndsTheAttackWithOneRequest) {
    enemy_attack r;
    r.combat->attak_count_max = 2;
    r.until_shot();
    // The recoil lasts 2/3 s of real time.
    for (int i = 0; i < 60 && r.enemy->shot_hend_phase > 0; ++i) {
        r.enemy->control_ene_aiming();
        r.step();
    }
    EXPECT_EQ(r.combat->attak_count, 1);
    EXPECT_TRUE(r.enemy->ene_aiming);
    EXPECT_TRUE(r.ind->gameObject()->activeSelf()) << "shown again for the next shot";
    EXPECT_EQ(r.ind->BIKER.get(), r.enemy);
    EXPECT_FALSE(r.combat->next_action_requested);
    r.until_shot();
    for (int i = 0; i < 60 && r.enemy->ene_aiming; ++i) {
        r.enemy->control_ene_aiming();
        r.step();
    }
    EXPECT_FALSE(r.enemy->ene_aiming);
    EXPECT_EQ(r.combat->attak_count, 0) << "reset_attack";
    EXPECT_FLOAT_EQ(r.combat->attak_culldown, 0);
    EXPECT_TRUE(r.combat->next_action_requested);
}

TEST(EnemyGunAttack, WithoutARunningCombatTheAimEndsWithNoNextAction) {
    enemy_attack r;
    task_combat* gone = r.combat;
    r.g->TASK->active_task.release();
    r.enemy->control_ene_aiming();
    EXPECT_FALSE(r.enemy->ene_aiming);
    EXPECT_FALSE(gone->next_action_requested);
    delete gone;
}
