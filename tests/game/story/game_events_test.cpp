// Game events: the sink that wins or loses the running road trip and clears a combat's requested
// challenge, always answering false; the challenge texts of the HUD and of the finish and progress
// messages; the counting entry of a challenge; and the queue of delayed progress messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/screens/nui_camera.h"
#include "game/story/arcade.h"
#include "game/story/arcade_event_info_controller.h"
#include "game/story/challenge.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_infopart.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The shipped scene riding an event of our own with one road trip; each test authors the trip's
// win and fail events.
struct events_world {
    // r has to stay the first member: the initialisers below read r.g, and members are destroyed
    // in reverse order, so the world outlives the event, the trip and the g_events. The destructor
    // body clears EC->current before any of them goes.
    ride_world r;
    arcade* A = r.g->ARCADE.get();
    nui* ui = r.g->NUI.get();
    event_controller* EC = r.g->EVENT.get();
    s_event event;
    s_roadtrip trip;
    std::vector<std::unique_ptr<g_event>> events;

    events_world() {
        event.name = "ev_test";
        trip.name = "rt_test";
        event.roadtrips = {&trip};
        EC->current = &event;
        ui->show_group("game");
    }
    ~events_world() { EC->current = nullptr; }
    // Trips and combats are given the raw pointer, so each event is allocated on its own and stays
    // put when the vector grows. Two calls with the same name make two separate events.
    g_event* ev(const std::string& name) {
        events.push_back(std::make_unique<g_event>());
        events.back()->name = name;
        return events.back().get();
    }
    // Reads the part at cur_info_part, which is taken for the newest message. A missing part or
    // text reads as an empty string and fails the comparison instead of crashing.
    std::string last_info() const {
        nui_controller* C = r.g->NUIcontroller.get();
        const nui_infopart* P = C->info_parts[static_cast<size_t>(C->cur_info_part)].get();
        return P && P->TXT ? P->TXT->text : std::string();
    }
    float last_info_timer() const {
        nui_controller* C = r.g->NUIcontroller.get();
        // Has no such guard, so it is meant for use after a message has been shown.
        return C->info_parts[static_cast<size_t>(C->cur_info_part)]->timer;
    }
    std::string glyph() const { return r.g->SYM ? r.g->SYM->challenge : std::string(); }
};

std::string loc(const std::string& id) { return localization::text(id); }

}  // namespace

TEST(GameEvents, TheSinkWinsOrLosesTheRoadTripInItsOrderAndAlwaysAnswersFalse) {
    events_world w;
    g_event* win = w.ev("ge_win");
    g_event* fail = w.ev("ge_fail");
    g_event* both_fail = w.ev("ge_win");  // a fail event of the same name as the win event
    const struct Case {
        const char* what;
        bool has_win;
        std::vector<g_event*> fails;
        const char* group_before;
        const char* name;
        const char* group_after;
    } cases[] = {
        {"the win event", true, {fail}, "game", "ge_win", "fin_roadtrip"},
        {"a fail event", true, {fail}, "game", "ge_fail", "fail_roadtrip"},
        {"both win and fail: the win", true, {fail, both_fail}, "game", "ge_win", "fin_roadtrip"},
        {"a name of neither", true, {fail}, "game", "ge_other", "game"},
        {"case counts", true, {fail}, "game", "GE_WIN", "game"},
        {"no win event: never won", false, {fail}, "game", "ge_win", "game"},
        {"an empty fail list: never lost", true, {}, "game", "ge_fail", "game"},
        {"a fail during the finish screen", true, {fail}, "fin_roadtrip", "ge_fail", "fin_roadtrip"},
        {"the win during the fail screen", true, {fail}, "fail_roadtrip", "ge_win", "fail_roadtrip"},
        {"a missing entry of the fail list is passed over", true, {nullptr, fail}, "game", "ge_fail", "fail_roadtrip"},
    };
    for (const Case& c : cases) {
        // One world serves all the cases, so each one sets the win event, the fail list and the
        // starting group anew. Nothing may be left from the case before, whose report may have
        // opened an end screen.
        w.trip.win_by_event = c.has_win ? win : nullptr;
        w.trip.fail_by_events = c.fails;
        w.ui->show_group(c.group_before);
        // Stops the test if the starting screen did not come up, because a case that expects the
        // group to stay would then prove nothing.
        ASSERT_EQ(w.ui->cur_group, c.group_before) << c.what;
        EXPECT_FALSE(w.A->challenge_event(c.name)) << c.what;
        EXPECT_EQ(w.ui->cur_group, c.group_after) << c.what;
    }
    // The asset form reports its name; a missing asset reports nothing.
    w.ui->show_group("game");
    w.trip.win_by_event = win;
    // The cast selects the form that takes an event asset, so that the null goes there and not to
    // the form taking a name.
    EXPECT_FALSE(w.A->challenge_event(static_cast<const g_event*>(nullptr)));
    EXPECT_EQ(w.ui->cur_group, "game");
    EXPECT_FALSE(w.A->challenge_event(win));
    EXPECT_EQ(w.ui->cur_group, "fin_roadtrip");
    // Without a running event nothing is decided.
    w.ui->show_group("game");
    // The trip still has its win event, so the unchanged group shows that it is the missing
    // current event that stops the decision.
    w.EC->current = nullptr;
    EXPECT_FALSE(w.A->challenge_event("ge_win"));
    EXPECT_EQ(w.ui->cur_group, "game");
}

TEST(GameEvents, ARequestedChallengeIsClearedByItsNameEvenDuringAnEndScreenAndOnlyAPhotoOneHidesThePhotoPrompt) {
    events_world w;
    w.r.g->TASK->active_task = std::make_unique<task_combat>();
    // The controller owns the task and this is a reference into it, so it must not be used once
    // active_task is reset below.
    task_combat& combat = *w.r.g->TASK->active_task->get_task_combat();
    combat.name = "combat_test";
    message* M = w.r.g->MESSAGE.get();
    ASSERT_TRUE(M && M->GO);
    message_window* photo = nullptr;
    for (message_window* p : M->msg_presets)
        if (p && p->name == "take_a_photo") photo = p;
    ASSERT_NE(photo, nullptr) << "the shipped photo prompt";
    // A window outside the presets, enough to be "not the photo prompt". The last case shows the
    // shipped one, so the message is not left pointing at this local when it goes out of scope.
    message_window other;
    other.name = "another_prompt";

    const struct Case {
        const char* what;
        const char* requested;
        message_window* shown;
        const char* group;
        const char* reported;
        bool cleared;
        bool prompt_stays;
    } cases[] = {
        {"a photo challenge with the photo prompt shown", "spec_photo_boss", photo, "game", "spec_photo_boss", true, false},
        {"a photo challenge with another prompt shown", "spec_photo_boss", &other, "game", "spec_photo_boss", true, true},
        {"another challenge with the photo prompt shown", "ch_jump_x3", photo, "game", "ch_jump_x3", true, true},
        {"another name leaves the request", "spec_photo_boss", photo, "game", "spec_photo_jump", false, true},
        {"during the finish screen", "spec_photo_boss", photo, "fin_roadtrip", "spec_photo_boss", true, false},
        {"during the fail screen", "ch_jump_x3", photo, "fail_roadtrip", "ch_jump_x3", true, true},
    };
    for (const Case& c : cases) {
        w.ui->show_group(c.group);
        // The request and the visible prompt are restored for each case, since the one before may
        // have cleared both.
        combat.cur_challange = w.ev(c.requested);
        M->current = c.shown;
        M->GO->setActive(true);
        EXPECT_FALSE(w.A->challenge_event(c.reported)) << c.what;
        EXPECT_EQ(combat.cur_challange == nullptr, c.cleared) << c.what;
        // The prompt goes when three things meet: the reported name is the requested one, it is a
        // photo challenge, and the window shown is the photo prompt. Each of the cases that keep
        // it breaks one of them.
        EXPECT_EQ(M->GO->activeSelf(), c.prompt_stays) << c.what;
        EXPECT_EQ(w.ui->cur_group, c.group) << c.what << ": the screen stays";
    }
    w.r.g->TASK->active_task.reset();
}

TEST(GameEvents, APhotoOfTheRunningTaskWinsARoadTripWonByItsPhotoTag) {
    events_world w;
    w.r.g->TASK->active_task = std::make_unique<task>();
    task& boss = *w.r.g->TASK->active_task;
    boss.name = "boss_test";
    boss.tags = {"boss", "boss"};  // listed twice, reported once
    w.r.BLD->on_road = w.r.BLD->on_road_check_photo_tags;  // near the section's end
    // The name is "spec_photo_" followed by the task's tag. The shot reports it to the sink, which
    // finds it as the trip's win event and opens the finish screen, so this covers the whole path
    // from camera to screen.
    w.trip.win_by_event = w.ev("spec_photo_boss");
    nui_camera* cam = w.r.g->CAMERA.get();
    ASSERT_NE(cam, nullptr);
    cam->shot();
    EXPECT_EQ(w.ui->cur_group, "fin_roadtrip");
    w.r.g->TASK->active_task.reset();
}

TEST(GameEvents, ChallengeTextsNameTheGoalAsCountOrTime) {
    events_world w;
    challenge coins, wheelie, signs, bottles;
    coins.name = "ch_collect_coins";
    coins.lvls_count = {50, 120};
    coins.cur_count = 2.5f;
    wheelie.name = "ch_back_wheel_sec";
    wheelie.TYPE = challenge::_challange_type::achive_time_x;
    signs.name = "ch_crash_speed_sign";
    signs.add_lable = "speed_limit";
    signs.short_middle_name = true;  // the label wins over the short name
    signs.lvls_count = {3};
    bottles.name = "shot_the_bottles";
    bottles.short_middle_name = true;
    bottles.lvls_count = {3};
    // The order matters, because the chg_ methods take an index into this list: 0 coins, 1
    // wheelie, 2 signs, 3 bottles.
    w.A->challenges = {&coins, &wheelie, &signs, &bottles};

    EXPECT_EQ(w.A->chg_name_str(0), loc("ch_collect_coins"));
    EXPECT_EQ(w.A->chg_name_str(2), loc("speed_limit") + " " + loc("ch_crash_speed_sign"));
    EXPECT_EQ(arcade::chg_name_str_middle(&signs), loc("speed_limit") + " " + loc("ch_crash_speed_sign"));
    EXPECT_EQ(arcade::chg_name_str_middle(&bottles), loc("shot_the_bottles_short"));
    EXPECT_EQ(arcade::chg_name_str_middle(&coins), loc("ch_collect_coins"));

    const std::string sec = loc("ch_se\xd1\x81"), min = loc("ch_min");
    EXPECT_NE(sec, "$ch_se\xd1\x81") << "the seconds text is keyed with the Cyrillic letter";
    // Below 60 the goal is shown in seconds, and from 60 on it is divided into minutes with at
    // most two decimals and no trailing zeros: 75 / 60 = 1.25, 100 / 60 = 1.666... becomes 1.67,
    // and 600 gives a plain 10.
    const struct {
        float goal;
        std::string want;
    } times[] = {
        {30, "30 " + sec}, {59.5f, "59.5 " + sec}, {60, "1 " + min}, {75, "1.25 " + min},
        {90, "1.5 " + min}, {100, "1.67 " + min}, {600, "10 " + min},
    };
    for (const auto& t : times) {
        wheelie.lvls_count = {t.goal};
        EXPECT_EQ(w.A->chg_time_str(1), t.want) << t.goal;
    }

    wheelie.lvls_count = {75};
    const std::string g = w.glyph();
    // Progress stands before the goal of the current level, here 2.5 of the first goal, 50. The
    // time challenge below shows its goal alone.
    EXPECT_EQ(w.A->chg_str(0, false), g + " " + loc("ch_collect_coins") + " 2.5/50");
    EXPECT_EQ(w.A->chg_str(0, true), g + " " + loc("ch_collect_coins") + "\n<color=#ffffff><size=25>2.5/50</size></color>");
    EXPECT_EQ(w.A->chg_str(1, false), g + " " + loc("ch_back_wheel_sec") + " 1.25 " + min);
    // The challenges are locals declared after w and are destroyed before it, so the arcade must
    // not keep their addresses.
    w.A->challenges.clear();
}

TEST(GameEvents, TheGoalIsTheLevelsOrTheLastOrNothingWithoutGoals) {
    challenge c;
    EXPECT_EQ(c.need_count(), 0) << "no goals: 0, not a read past the list";
    c.lvls_count = {5, 10, 20};
    const struct {
        int lvl;
        float want;
    } cases[] = {{0, 5}, {2, 20}, {3, 20}, {9, 20}, {-1, 20}};
    // A level outside the list on either side takes the last goal: with three goals both 3 and -1
    // give 20.
    for (const auto& k : cases) {
        c.lvl = k.lvl;
        EXPECT_EQ(c.need_count(), k.want) << k.lvl;
    }
}

TEST(GameEvents, ACollectChallengeCountsItsOwnNameToItsGoalAndATimeChallengeIsReachedAtOnce) {
    events_world w;
    challenge coins;
    coins.name = "ch_collect_coins";
    coins.lvls_count = {2};
    EXPECT_FALSE(coins.check_event("ch_skull_shot"));
    // With a goal of 2 the first report shows the progress 1/2 and the second the finished
    // message. A third is turned down, so the count cannot pass the goal.
    EXPECT_TRUE(coins.check_event("ch_collect_coins"));
    EXPECT_EQ(coins.cur_count, 1);
    EXPECT_EQ(w.last_info(), "<size=23><color=#3494C4FF>" + w.glyph() + loc("ch_collect_coins") + "</color>  1/2 \n</size>")
        << "no delay: the progress shows at once";
    EXPECT_TRUE(coins.check_event("ch_collect_coins"));
    EXPECT_EQ(coins.cur_count, 2);
    EXPECT_EQ(w.last_info(), "<color=#3494C4FF><size=40>" + w.glyph() + " " + loc("challange_finished") +
                                 "</size></color>\n<size=25>" + loc("ch_collect_coins") + "\n</size>");
    EXPECT_FLOAT_EQ(w.last_info_timer(), 3);
    EXPECT_FALSE(coins.check_event("ch_collect_coins")) << "reached: no more counting";
    EXPECT_EQ(coins.cur_count, 2);

    challenge wheelie;
    wheelie.name = "ch_back_wheel_sec";
    wheelie.TYPE = challenge::_challange_type::achive_time_x;
    wheelie.lvls_count = {5};
    // The reported name must carry the goal's number at its end: with a goal of 5, neither "sec4"
    // nor the bare name counts. The match on "sec5" sets the progress to 5 in one go.
    EXPECT_FALSE(wheelie.check_event("ch_back_wheel_sec4"));
    EXPECT_FALSE(wheelie.check_event("ch_back_wheel_sec"));
    EXPECT_TRUE(wheelie.check_event("ch_back_wheel_sec5"));
    EXPECT_EQ(wheelie.cur_count, 5) << "the progress becomes the goal";
}

TEST(GameEvents, TheSinkLeavesTheChallengesAlone) {
    events_world w;
    challenge coins;
    coins.name = "ch_collect_coins";
    coins.lvls_count = {1};
    // The list is filled and the name matches a goal of 1, so a sink that did pass reports on to
    // the challenges would move the count.
    w.A->challenges = {&coins};
    EXPECT_FALSE(w.A->challenge_event("ch_collect_coins"));
    EXPECT_EQ(coins.cur_count, 0) << "the counters keep their authored values during a ride";
    w.A->challenges.clear();
}

TEST(GameEvents, DelayedProgressMessagesWaitInTheQueueWhichRunsOnlyWhileSomethingWaits) {
    events_world w;
    arcade_event_info_controller* Q = w.r.g->ARCADE_EV_CONTROLLER.get();
    ASSERT_NE(Q, nullptr);
    // One frame lets the empty queue switch itself off.
    w.r.step();
    EXPECT_FALSE(Q->enabled()) << "nothing waits";
    challenge c;
    c.name = "ch_collect_coins";
    c.lvls_count = {10};
    c.cur_count = 3;
    c.info_culldown = 2;
    // A marker message. Its 30 s outlast the waits of this test, so last_info() changes from
    // "before" when the queue shows something and not because the marker ran out.
    w.r.g->NUIcontroller->add_info_part("before", 30.0f);
    const std::string progress = "<size=23><color=#3494C4FF>" + w.glyph() + loc("ch_collect_coins") + "</color>  3/10 \n</size>";

    Q->request_middle_msg(&c);
    EXPECT_TRUE(Q->enabled());
    w.r.step(60);  // a second later the request comes again: the delay starts anew
    Q->request_middle_msg(&c);
    EXPECT_EQ(Q->requestsCHAL.size(), 1u) << "each challenge waits once";
    int frames = 0;
    // Counts the frames from the second request. Had the first delay gone on running, the message
    // would come after about 60 frames, as one of its two seconds had already passed.
    while (w.last_info() == "before" && frames < 300) {
        w.r.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1) << "one message, 2 s after the second request";
    EXPECT_EQ(w.last_info(), progress);
    EXPECT_FLOAT_EQ(w.last_info_timer(), 2);
    EXPECT_TRUE(Q->enabled()) << "emptied the frame after the last delay ran out";
    w.r.step();
    EXPECT_FALSE(Q->enabled());
    EXPECT_TRUE(Q->requestsCHAL.empty());

    // A challenge completed while it waits gets no progress message.
    w.r.g->NUIcontroller->add_info_part("before", 30.0f);
    // Requested at 3 of 10 and raised to the goal while waiting. 150 frames are 2.5 s, past the
    // delay of 2 s, so the message would have shown by then.
    Q->request_middle_msg(&c);
    c.cur_count = c.need_count();
    w.r.step(150);
    EXPECT_EQ(w.last_info(), "before");
    EXPECT_FALSE(Q->enabled());

    // The ride reset empties the queue.
    c.cur_count = 3;
    Q->request_middle_msg(&c);
    // The reset has to drop the request as well as switch the queue off, and the 150 frames after
    // it confirm that nothing is shown late.
    Q->ManualReset();
    EXPECT_TRUE(Q->requestsCHAL.empty());
    EXPECT_FALSE(Q->enabled());
    w.r.step(150);
    EXPECT_EQ(w.last_info(), "before");
}
