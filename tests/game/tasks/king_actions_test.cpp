// The king's actions on a running combat with the real king from the pool: start and stop, the
// stamping time that runs only at his stamping spot, the leap and sword actions that wait for the
// king to end his attack, and the actions without a king of the name.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/enemies/ene_king.h"
#include "game/player/biker.h"
#include "game/tasks/actions/king_actions.h"
#include "game/world/obj.h"
#include "tests/game/tasks/combat_world.h"

using eng::Vec3;

namespace {

// A combat whose first action is the king action under test and whose second waits for ever,
// with the king entered 3 behind the hero as record "king" (or as `copies` records of him).
struct king_fight : task_testing::combat_world {
    template <class A> task_combat::combat_action& script(const std::string& kind_name) {
        C = combat("king_fight_" + kind_name);
        auto& P = phase(C);
        add(P, make<A>(kind_name)).STR1 = "king";
        add(P, make<CA_test_wait>("wait"));
        return P.MAIN_POOL.front();  // taken after the last add, which may move the records
    }
    ene_king* king() {
        if (!K) {
            K = g->POOL->get("ene_king")->getComponent<ene_king>();
            K->prepare_add(10, -3);
        }
        return K;
    }
    // The king's records join the script, whose running copy starts with them.
    task_combat* run(int copies = 1) {
        king();
        for (int i = 0; i < copies; ++i) {
            task_combat::_npc rec;
            rec.name = "king";
            rec.NPC = K;
            C->NPCS.push_back(rec);
        }
        TASK->start_task(C->name);
        return active();
    }
    float hero_x() const { return hero->transform()->position().x; }
    void place_king(float ahead) {
        Vec3 p = K->TR->position();
        p.x = hero_x() + ahead;
        K->TR->setPosition(p);
        K->OBJ->veloc = Vec3{};
    }
    task_combat* C = nullptr;
    ene_king* K = nullptr;
};

}  // namespace

TEST(KingActions, StartAndStopSetTheRunAndGoOnWhateverTheyFind) {
    struct row {
        const char* what;
        bool run;
        float life;
        const char* name;
        bool moves;
        const char* clip;
    };
    for (const row& c : {row{"start", true, 10, "king", true, "run"}, row{"stop", false, 10, "king", false, "stop_running"},
                         row{"a dead king is left alone", true, 0, "king", false, ""},
                         row{"no king of the name", true, 10, "queen", false, ""}}) {
        SCOPED_TRACE(c.what);
        king_fight w;
        auto& a = w.script<CA_king_start_move>("start_move");
        a.BOOL1 = c.run;
        a.STR1 = c.name;
        ene_king* k = w.king();
        k->start_movement = !c.run && c.life > 0;  // a stop finds him running
        k->OBJ->life_prop_ID->count = c.life;
        k->ANIM->stop();
        task_combat* R = w.run();
        w.step();
        EXPECT_EQ(R->cur_action, 1) << "the script went on";
        EXPECT_EQ(k->start_movement, c.moves);
        if (*c.clip) {
            EXPECT_TRUE(k->ANIM->isPlaying(c.clip));
        } else {
            EXPECT_FALSE(k->ANIM->isPlaying());
        }
    }
}

// A stamping time of 0 ends the action after its first frame, the king already sent stamping.
TEST(KingActions, AStampingTimeOfZeroEndsAfterOneFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        king_fight w;
        w.script<CA_king_attack_steps>("steps").FLT1 = seconds;
        task_combat* R = w.run();
        w.king()->follow_mid_dist();
        w.step();
        EXPECT_EQ(R->cur_action, 1);
        EXPECT_EQ(w.K->run_dist, w.K->aim_dist);
    }
}

// The stamping time runs only within 1 of the stamping spot; two records of the king both count.
TEST(KingActions, TheStampingTimeRunsOnlyAtTheStampingSpot) {
    struct row {
        const char* what;
        float ahead;
        int copies;
        float spent_per_frame;
    };
    for (const row& c : {row{"at his spot", -3, 1, 1}, row{"kept away", -8, 1, 0}, row{"two records", -3, 2, 2}}) {
        SCOPED_TRACE(c.what);
        king_fight w;
        w.script<CA_king_attack_steps>("steps").FLT1 = 5;
        task_combat* R = w.run(c.copies);
        for (int i = 0; i < 30; ++i) {
            w.place_king(c.ahead);
            w.step();
        }
        EXPECT_EQ(R->cur_action, 0) << "still stamping";
        EXPECT_NEAR(R->timer, 5 - c.spent_per_frame * 30 / 60.0f, 0.02f);
    }
}

TEST(KingActions, LeapAndSwordWaitForTheKingToEndHisAttack) {
    for (const char* kind : {"jump", "sword"}) {
        SCOPED_TRACE(kind);
        king_fight w;
        if (std::string(kind) == "jump") w.script<CA_king_attack_jump>("jump");
        else w.script<CA_king_attack_sword>("sword");
        task_combat* R = w.run();
        w.place_king(-30);  // far from his fighting distance: he cannot start
        w.step(60);
        EXPECT_EQ(R->cur_action, 0) << "no time-out";
        EXPECT_EQ(w.K->run_dist, w.K->mid_dist);

        // His attack runs to its end and he asks for the next action.
        const std::string clip = std::string("attack_") + kind;
        w.K->attack_action = true;
        w.K->ANIM->crossFade(clip, 0);
        (*w.K->ANIM)[clip].setNormalizedTime(0.95f);
        w.K->oldNTIMER = 0.9f;
        w.step(2);
        EXPECT_FALSE(w.K->attack_action);
        EXPECT_EQ(R->cur_action, 1);
    }
}

TEST(KingActions, WithoutAKingOfTheNameTheAttacksEndAfterTheirFirstFrame) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        king_fight w;
        auto& a = kind == 0 ? w.script<CA_king_attack_steps>("steps")
                : kind == 1 ? w.script<CA_king_attack_jump>("jump")
                            : w.script<CA_king_attack_sword>("sword");
        a.STR1 = "nobody";
        a.FLT1 = 10;
        task_combat* R = w.run();
        w.step();
        EXPECT_EQ(R->cur_action, 1);
    }
}
