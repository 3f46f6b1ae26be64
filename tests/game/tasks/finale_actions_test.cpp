// The finale drop onto the king's head, and the special mode a script gives a combatant; the
// hand-over of the finale's message step that comes before the drop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/enemies/ene_king.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/ui/actions/ma_ep1fin_kiwi.h"
#include "game/ui/message.h"
#include "game/world/obj.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// A king standing still beside the road with his head point `head_y` above his root; the
// component is off so that nothing but the tested step moves him.
ene_king* add_king(action_world& w, Vec3 root, float head_y) {
    eng::GameObject* go = w.world.createObject("king");
    go->transform()->setPosition(root);
    auto* k = go->addComponent<ene_king>();
    eng::GameObject* head = w.world.createObject("head_aim", go->transform());
    head->transform()->setLocalPosition({0.5f, head_y, 0.25f});
    k->head_aimTR = eng::Ref<eng::Transform>(head->transform());
    k->TR = eng::Ref<eng::Transform>(go->transform());
    k->setEnabled(false);
    task_combat::_npc rec;
    rec.name = "king";
    rec.NPC = eng::Ref<npc>(k);
    w.C()->NPCS.push_back(rec);
    return k;
}

// The state the message step leaves the bike in: riding over, crashes ignored, motion model off.
void hand_over(bike* B) {
    B->ignor_crash = true;
    B->ignor_crash_falling = true;
    B->setEnabled(false);
}

// A script whose first phase waits and whose phase "ep1fin" runs the drop, then the probe.
void start_finale(action_world& w) {
    ACT wait = w.rec(w.kind("CA_wait"));
    wait.FLT1 = 1000;
    w.start({action_world::make_phase({wait}, "ride"),
             action_world::make_phase({w.rec(w.kind("CA_fin1ep")), w.rec(w.probe("after"))}, "ep1fin")});
}

float scale_of(const bike* B) { return B->transform()->localScale().x; }

}  // namespace

TEST(FinaleDrop, TheBikeFallsOntoTheHeadBouncesShrinksBackAndTheRoadShakes) {
    action_world w;
    start_finale(w);
    ASSERT_NE(w.C(), nullptr);
    const Vec3 root{w.bike_pos().x - 19, 0, 0};
    ene_king* k = add_king(w, root, 10);
    hand_over(w.B);
    w.C()->goto_phase("ep1fin");

    const Vec3 head = k->head_aimTR->position();
    EXPECT_NEAR(w.B->transform()->position().y, root.y + 25, 1e-4f);
    EXPECT_NEAR(w.B->transform()->position().x, head.x, 1e-4f);
    EXPECT_NEAR(w.B->transform()->position().z, head.z, 1e-4f);
    EXPECT_FLOAT_EQ(scale_of(w.B), 2);

    // It falls 20 a second: the first frame below head + 0.5 is the impact.
    const int expected = static_cast<int>(std::ceil((root.y + 24.5f - head.y) / 20 / action_world::frame_dt()));
    int frames = 0;
    while (w.C()->timer == 0 && frames < 200) {
        w.step();
        ++frames;
    }
    EXPECT_NEAR(frames, expected, 1);
    ASSERT_NE(w.B->bike_RB.get(), nullptr);
    EXPECT_FALSE(w.B->bike_RB->isKinematic()) << "it bounces off as a free body";
    EXPECT_FLOAT_EQ(scale_of(w.B), 2) << "still doubled in the first second";

    // Shrinks between 1 s and 2 s after the impact.
    while (w.C()->timer < 1.5f) w.step();
    EXPECT_NEAR(scale_of(w.B), 2 - (w.C()->timer - 1), 1e-4f);
    EXPECT_FALSE(w.B->enabled());
    EXPECT_TRUE(action_probe::starts().empty());

    for (int i = 0; i < 60 && action_probe::starts().empty(); ++i) w.step();
    ASSERT_EQ(action_probe::names(), std::vector<std::string>{"after"});
    EXPECT_FLOAT_EQ(scale_of(w.B), 1);
    EXPECT_TRUE(w.B->enabled()) << "the bike rides on its own again";
    EXPECT_FALSE(w.B->ignor_crash);
    EXPECT_FALSE(w.B->ignor_crash_falling);
}

TEST(FinaleDrop, WithoutAKingTheBikeIsGivenBackAndTheScriptGoesOn) {
    action_world w;
    start_finale(w);
    ASSERT_NE(w.C(), nullptr);
    hand_over(w.B);
    w.B->transform()->setLocalScale({2, 2, 2});
    w.C()->goto_phase("ep1fin");
    w.step();
    EXPECT_EQ(action_probe::names(), std::vector<std::string>{"after"});
    EXPECT_FLOAT_EQ(scale_of(w.B), 1);
    EXPECT_TRUE(w.B->enabled());
    EXPECT_FALSE(w.B->ignor_crash);
    EXPECT_FALSE(w.B->ignor_crash_falling);
}

TEST(NpcSetSpecial, ReachesTheFirstLivingOrLifelessRecordAndGoesOnEvenWithoutOne) {
    struct row {
        const char* what;
        float first_life;   // below 0: the first record has no life at all (the plane)
        const char* name;   // the record the step names
        const char* first;  // expected special of the first record, then of the second
        const char* second;
    };
    for (const row r : {row{"a plane without a life", -1, "plane", "fly_2_cam", ""},
                        row{"a living enemy", 3, "plane", "fly_2_cam", ""},
                        row{"a dead one is passed over", 0, "plane", "", "fly_2_cam"},
                        row{"no record of the name", 3, "nobody", "", ""}}) {
        SCOPED_TRACE(r.what);
        action_world w;
        ACT set = w.rec(w.kind("CA_npc_set_special"));
        set.STR1 = r.name;
        set.STR2 = "fly_2_cam";
        ACT wait = w.rec(w.kind("CA_wait"));
        wait.FLT1 = 0.05f;
        w.start({action_world::make_phase({wait, set, w.rec(w.probe("next"))})});
        ASSERT_NE(w.C(), nullptr);
        action_test_npc* a = w.add_npc("plane", r.first_life < 0 ? 1 : r.first_life);
        if (r.first_life < 0) a->OBJ->life_prop_ID = nullptr;
        action_test_npc* b = w.add_npc("plane", 2);
        for (int i = 0; i < 20 && action_probe::starts().empty(); ++i) w.step();
        EXPECT_EQ(action_probe::starts().size(), 1u);
        EXPECT_EQ(a->special, r.first);
        EXPECT_EQ(b->special, r.second);
    }
}

namespace {

// The message step's frame with the plane and king at their offsets behind the hero bike, the
// bike at `speed` and lifted `lift` above the road.
struct finale_hand_over {
    action_world w;
    MA_ep1fin_kiwi step;
    message_window::_message_action MMA;

    // With `with_drop` the phase "ep1fin" starts with the drop, else only with the probe "fin".
    explicit finale_hand_over(bool with_drop = false) {
        if (with_drop) {
            start_finale(w);
        } else {
            ACT wait = w.rec(w.kind("CA_wait"));
            wait.FLT1 = 1000;
            w.start({action_world::make_phase({wait}, "ride"), action_world::make_phase({w.rec(w.probe("fin"))}, "ep1fin")});
        }
        MMA.MA = &step;
    }
    void place(float plane_off, float king_off, float speed, float lift) {
        const Vec3 p = w.bike_pos();
        w.B->transform()->setPosition(p + Vec3{0, lift, 0});
        w.B->OBJ->veloc = {speed, 0, 0};
        const float x = w.B->transform()->position().x;
        auto* plane = w.C()->find_npc("plane", false);
        auto* king = w.C()->find_npc("king", false);
        if (plane && plane->NPC) plane->NPC->transform()->setPosition({x - 7 + plane_off, 10, 0});
        if (king && king->NPC) king->NPC->transform()->setPosition({x - 19 + king_off, 0, 0});
        step.action_update(MMA);
    }
    bool handed_over() const { return !w.B->enabled(); }
};

}  // namespace

TEST(FinaleHandOver, WaitsForThePlaneAndKingBehindAFastAirborneBikeThenGivesItToTheScript) {
    struct row {
        const char* what;
        float plane_off, king_off, speed_minus_normal, lift;
        bool crashed;
        bool hands_over, window_moved_away;
    };
    for (const row r : {row{"both in place", 1.2f, -1.2f, 0, 30, false, true, false},
                        row{"just fast enough", 0, 0, -0.1f, 30, false, true, false},
                        row{"the plane too far back", -1.3f, 0, 0, 30, false, false, true},
                        row{"the king too far ahead", 0, 1.3f, 0, 30, false, false, true},
                        row{"0.2 slow", 0, 0, -0.2f, 30, false, false, true},
                        row{"still on the road", 0, 0, 0, 0, false, false, false},
                        row{"after a crash", 0, 0, 0, 30, true, false, false}}) {
        SCOPED_TRACE(r.what);
        finale_hand_over f;
        ASSERT_NE(f.w.C(), nullptr);
        f.w.add_npc("plane", 1);
        f.w.add_npc("king", 1);
        message* M = f.w.g->MESSAGE.get();
        ASSERT_NE(M, nullptr);
        M->pos_to_zero = 0;
        if (r.crashed) f.w.B->bike_RB->setKinematic(false);
        f.place(r.plane_off, r.king_off, f.w.PL->normal_bike_speed + r.speed_minus_normal, r.lift);
        EXPECT_EQ(f.handed_over(), r.hands_over);
        EXPECT_EQ(M->pos_to_zero > 0, r.window_moved_away);
        if (!r.hands_over) {
            EXPECT_TRUE(action_probe::names().empty()) << "the combat stays in its phase";
            continue;
        }
        EXPECT_TRUE(f.w.B->ignor_crash);
        EXPECT_TRUE(f.w.B->ignor_crash_falling);
        EXPECT_FALSE(f.w.B->start_ride);
        EXPECT_EQ(f.w.B->OBJ->veloc, (Vec3{19, 0, 0}));
        EXPECT_EQ(f.w.PL->camera_mode, "");
        if (M->GO) {
            EXPECT_FALSE(M->GO->activeSelf());
        }
        EXPECT_EQ(action_probe::names(), std::vector<std::string>{"fin"}) << "the combat jumped to ep1fin";
    }
}

TEST(FinaleHandOver, TheLeapOffTheRoadTriggersInItsFirstFrameInTheAir) {
    finale_hand_over f;
    ASSERT_NE(f.w.C(), nullptr);
    f.w.add_npc("plane", 1);
    f.w.add_npc("king", 1);
    const float full = f.w.PL->normal_bike_speed;
    f.place(0, 0, full, 0);
    f.place(0, 0, full, 0);
    EXPECT_FALSE(f.handed_over()) << "lined up but on the road";
    f.place(0, 0, full, 30);
    EXPECT_TRUE(f.handed_over());
    EXPECT_EQ(action_probe::names(), std::vector<std::string>{"fin"});
}

TEST(FinaleHandOver, AMissingCombatantCountsAsInPlaceAndWithoutACombatNothingHappens) {
    // A combat without a plane, without a king or without both has nobody to wait for there: the
    // one present decides, and a present one out of place still holds the hand-over back.
    struct row {
        const char* present;
        float plane_off, king_off;
        bool hands_over;
    };
    for (const row r : {row{"plane", 0, 0, true}, row{"king", 0, 0, true}, row{"", 0, 0, true},
                        row{"plane", -1.3f, 0, false}, row{"king", 0, 1.3f, false}}) {
        SCOPED_TRACE(std::string("present: ") + r.present + " plane off " + std::to_string(r.plane_off) + " king off " +
                     std::to_string(r.king_off));
        finale_hand_over f;
        ASSERT_NE(f.w.C(), nullptr);
        if (*r.present) f.w.add_npc(r.present, 1);
        message* M = f.w.g->MESSAGE.get();
        M->pos_to_zero = 0;
        f.place(r.plane_off, r.king_off, f.w.PL->normal_bike_speed, 30);
        EXPECT_EQ(f.handed_over(), r.hands_over);
        EXPECT_EQ(M->pos_to_zero > 0, !r.hands_over) << "kept out of view only while someone is out of place";
        EXPECT_EQ(action_probe::names(), r.hands_over ? std::vector<std::string>{"fin"} : std::vector<std::string>{});
    }
    {
        finale_hand_over f;
        f.w.add_npc("plane", 1);
        f.w.add_npc("king", 1);
        f.w.C()->find_npc("king", false)->NPC = eng::Ref<npc>();
        f.place(0, 0, f.w.PL->normal_bike_speed, 30);
        EXPECT_FALSE(f.handed_over()) << "a king record without its combatant";
    }
    {
        action_world w;
        ASSERT_EQ(w.C(), nullptr);
        MA_ep1fin_kiwi step;
        message_window::_message_action MMA;
        MMA.MA = &step;
        message* M = w.g->MESSAGE.get();
        M->pos_to_zero = 0;
        w.B->transform()->setPosition(w.bike_pos() + Vec3{0, 30, 0});
        w.B->OBJ->veloc = {w.PL->normal_bike_speed, 0, 0};
        step.action_update(MMA);
        EXPECT_TRUE(w.B->enabled()) << "no combat: nothing";
        EXPECT_EQ(M->pos_to_zero, 0);
    }
}
