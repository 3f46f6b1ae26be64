// The second-chance offer after a knock-off with no life left, in the shipped scene: its
// countdown and what ends it, the one extra life of a road trip, trial mode, the developer keys,
// the background taps, the race that stands still behind it, the advertisement and the coins; and
// the slow-down while the hero lies during a strictly timed task.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Kind.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/screens/nui_back_to_bike_ads.h"
#include "game/screens/nui_back_to_bike_timescale.h"
#include "game/services/ad_pur_holder.h"
#include "game/shop/coinprice.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/nui_shop.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_drag_tap.h"
#include "game/ui/nui_infopart.h"
#include "game/world/obj.h"
#include "game/core/properties.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Knocks the hero off with no life left, works the offer through its own buttons and background
// tap, and reads the visible group, the countdown text, the spent-life flag and the logged
// actions. knock_off() brings up the offer or, when no life is to be had, the fail screen;
// press_button() then waits until the offer takes presses. A granted life leads back to the group
// "game", while the countdown or the exit leads to "fail_roadtrip". A frame is a sixtieth of a
// second, which turns the step counts into times. The last test leaves the offer out and watches
// the time scale alone.
const std::string kScreen = "ui/groups/back_to_bike_ads/screen";

// A ride under way on the HUD, an event with one road trip running.
struct offer_ride : ride_world {
    offer_ride() {
        press(1);
        step(30);
        ui = g->NUI.get();
        ui->show_group("game");
        offer = world.find(kScreen)->getComponent<nui_back_to_bike_ads>();
        event.name = "s_event_offer_test";
        event.roadtrips = {&trip};
        g->EVENT->current = &event;
        // The recent events are shared by the whole process, so they are cleared last: neither an
        // earlier test nor the set-up above shows in actions().
        eng::Analytics::clearRecent();
    }
    // The event and its trip are members and die before the base class takes the world down, so
    // the world must let go of the pointer here. The time scale is global and would otherwise stay
    // at 0 for the next test.
    ~offer_ride() {
        g->EVENT->current = nullptr;
        eng::Time::setTimeScale(1);
    }
    // The hero is knocked off with his life used up; the death timer's half second passes.
    void knock_off() {
        // The life has to be gone before KILL(), since the offer belongs to a knock-off with none
        // left.
        hero->OBJ->life_prop_ID->count = 0;
        hero->KILL();
        // 32 frames are 0.53 s, just past the death timer. The offer is then so fresh that it does
        // not take presses yet.
        step(32);
    }
    // An empty child name gives the screen object itself, which carries the background tap.
    eng::GameObject* obj(const std::string& child) const { return world.find(child.empty() ? kScreen : kScreen + "/" + child); }
    bool shown(const std::string& child) const { return obj(child)->activeSelf(); }
    std::string timer_text() const { return offer->timer->text; }
    // The extra-life screen's analytics actions since the fixture started.
    static std::vector<std::string> actions() {
        std::vector<std::string> out;
        for (const auto& e : eng::Analytics::recentEvents())
            if (e.name == "extralife_screen_action")
                for (const auto& [key, value] : e.params)
                    if (key == "action") out.push_back(value);
        return out;
    }
    // A press as a player makes it: once the offer has appeared.
    void press_button(const std::string& child) {
        // Gives up after 60 frames, and stops early if the offer closes. The click is sent in
        // either case, and no frame passes when the offer already takes presses.
        for (int i = 0; i < 60 && offer->isActiveAndEnabled() && !offer->takes_presses(); ++i) step();
        obj(child)->getComponent<eng::Button>()->onClick.invoke();
    }

    nui* ui = nullptr;
    nui_back_to_bike_ads* offer = nullptr;
    // The event holds a plain pointer to the trip below and the world holds one to the event, so
    // the fixture must stay where it was built.
    s_event event;
    s_roadtrip trip;
};

// The caller's list owns the task and the game gets a bare pointer. The list is declared after the
// world and dies first, so a test must clear the task slots before it ends. The kind is stamped by
// hand before the task is handed out as its base type.
task* make_task(std::vector<std::unique_ptr<task>>& keep, const std::string& name, bool strict) {
    auto t = std::make_unique<task_simple>();
    eng::KindInfo::stamp(t.get(), eng::kindOf<task_simple>());
    t->name = name;
    t->strict_start_end = strict;
    keep.push_back(std::move(t));
    return keep.back().get();
}

}  // namespace

TEST(BackToBikeOffer, CountsDownFromFiveOnRealTimeAndShowsTheFailScreenWhenItRunsOut) {
    offer_ride r;
    r.knock_off();
    ASSERT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_EQ(r.timer_text(), "5") << "5.49 reads 5";
    EXPECT_EQ(r.offer->timer->color, r.offer->cRED);
    EXPECT_TRUE(r.shown("btn_ad"));
    EXPECT_TRUE(r.shown("btn_coin"));
    EXPECT_FALSE(r.shown("btn_trial"));
    EXPECT_FALSE(r.shown("exit")) << "no choice made yet";

    // Real time runs even while the world stands still; counted from the set-up's 5.49 s.
    eng::Time::setTimeScale(0);
    // Some frames have already run since the offer opened; setting the time again makes the frame
    // sums below exact.
    r.offer->timer_time = nui_back_to_bike_ads::countdown_seconds;
    r.step(60);  // 4.49 s left
    EXPECT_EQ(r.timer_text(), "4");
    // The text rounds to the nearest second, so it changes at the half: 3.506 still reads 4 and
    // 3.473 reads 3.
    r.step(59);  // 3.506 s left
    EXPECT_EQ(r.timer_text(), "4");
    r.step(2);  // 3.473
    EXPECT_EQ(r.timer_text(), "3");
    // 328 frames in all take 5.467 s off 5.49. The 0.023 s left are more than one frame and less
    // than two, so the next two frames end the countdown.
    r.step(207);  // 0.023
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_TRUE(r.actions().empty());
    r.step(2);
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip");
    EXPECT_FLOAT_EQ(r.offer->timer_time, 0);
    EXPECT_EQ(r.timer_text(), "0");
    EXPECT_EQ(r.actions(), std::vector<std::string>{"timer_end"});
    EXPECT_FALSE(r.PL->extralife_used);
}

TEST(BackToBikeOffer, TakesNoPressBeforeItHasBeenUpHalfASecond) {
    offer_ride r;
    r.knock_off();
    ASSERT_EQ(r.ui->cur_group, "back_to_bike_ads");
    // A tap meant for the road lands on the offer as it opens: none of its buttons answers.
    for (const char* button : {"btn_ad", "btn_coin", "exit"}) {
        // Invoked directly, because press_button() would wait until the press is accepted.
        r.obj(button)->getComponent<eng::Button>()->onClick.invoke();
        EXPECT_FALSE(r.offer->stop_timer) << button;
    }
    const float left = r.offer->timer_time;
    r.obj("")->getComponent<nui_drag_tap>()->on_tap.invoke();
    EXPECT_FLOAT_EQ(r.offer->timer_time, left) << "nor the background";
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_TRUE(r.actions().empty());
    // One frame more than the appearing time, so rounding cannot leave the offer just short of it.
    r.step(nui_back_to_bike_ads::appear_seconds * 60 + 1);
    r.obj("btn_ad")->getComponent<eng::Button>()->onClick.invoke();
    EXPECT_TRUE(r.offer->stop_timer) << "once it has appeared the press is taken";
    EXPECT_EQ(r.actions(), std::vector<std::string>{"press_ad"});
}

TEST(BackToBikeOffer, BackgroundTapsTakeASecondButNeverEndTheCountdownByThemselves) {
    struct Case {
        float left, after;
    };
    // A tap takes one second but stops at 0.1: 1.05 would leave 0.05 and is lifted to 0.1. The
    // floor also raises a time already below it, so 0.05 becomes 0.1.
    const Case cases[] = {{3.2f, 2.2f}, {1.05f, 0.1f}, {0.05f, 0.1f}, {0.1f, 0.1f}};
    offer_ride r;
    r.knock_off();
    r.step(nui_back_to_bike_ads::appear_seconds * 60 + 1);  // the offer has appeared
    for (const Case& c : cases) {
        r.offer->timer_time = c.left;
        r.obj("")->getComponent<nui_drag_tap>()->on_tap.invoke();  // the screen itself is the tap area
        EXPECT_NEAR(r.offer->timer_time, c.after, 1e-5f) << c.left;
    }
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    // The last case left 0.1 s. Five frames are too few to use it up and seven are enough.
    r.step(5);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads") << "0.1 s is six frames";
    r.step(2);
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip");
}

TEST(BackToBikeOffer, TheAdvertGrantsOneLifeARoadTripAndTheSecondKnockOffFailsAtOnce) {
    offer_ride r;
    r.knock_off();
    ad_pur_holder* AD = r.g->ADPUR.get();
    r.press_button("btn_ad");
    EXPECT_EQ(r.timer_text(), nui_back_to_bike_ads::infinity);
    EXPECT_TRUE(r.offer->stop_timer);
    EXPECT_TRUE(r.shown("exit"));
    EXPECT_EQ(AD->rewarded_trigger, "get extralife");
    r.step(60 * 6);  // longer than the countdown: it stands while the advertisement runs
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    // The result arrives from outside the offer; until then the countdown stays stopped, and the
    // life is granted only on success.
    AD->show_result(true);
    r.step(40);
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_TRUE(r.PL->extralife_used);
    EXPECT_GT(r.hero->OBJ->life_prop_ID->count, 0);
    EXPECT_TRUE(r.B->bike_RB->isKinematic()) << "back on the bike";
    EXPECT_EQ(r.actions(), std::vector<std::string>{"press_ad"});

    r.step(30);
    r.knock_off();
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip") << "one extra life per road trip";

    // Endless attempts let the offer come again.
    r.PL->btn_back_to_bike();
    r.g->DBG->arcade_infinity_attempts = true;
    r.step(30);
    r.knock_off();
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    r.g->DBG->arcade_infinity_attempts = false;
}

TEST(BackToBikeOffer, AFailedAdvertLeavesTheFrozenOfferAndItsExitToTheFailScreen) {
    offer_ride r;
    r.knock_off();
    r.press_button("btn_ad");
    r.step(40);
    r.g->ADPUR->show_result(false);
    // A full second shows that the failed advertisement neither grants the life nor starts the
    // countdown again.
    r.step(60);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_FALSE(r.PL->extralife_used);
    // The bike's body is kinematic while the hero rides it, so false means he is still off the
    // bike.
    EXPECT_FALSE(r.B->bike_RB->isKinematic());
    r.press_button("exit");
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip");
}

TEST(BackToBikeOffer, ARoadTripWithoutExtraLifeShowsTheFailScreenAtOnceAndSetsNothingMore) {
    offer_ride r;
    r.trip.extralife_enable = false;
    // A value the set-up would not choose: had the countdown been started, it would stand near
    // 5.49 instead.
    r.offer->timer_time = 0.7f;
    std::vector<std::unique_ptr<task>> keep;
    r.g->TASK->clear_slots();
    // Takes the list's own tasks of that name out, so that none stands beside the one started
    // next. Null entries stay in the list.
    std::erase_if(r.g->TASK->tasks_list, [](const task* t) { return t && t->name == "racing"; });
    r.g->TASK->start_holded_task(make_task(keep, "racing", false));
    r.knock_off();
    EXPECT_EQ(r.ui->cur_group, "fail_roadtrip");
    EXPECT_FALSE(r.PL->extralife_used) << "whatever the flag";
    EXPECT_FLOAT_EQ(r.offer->timer_time, 0.7f) << "the countdown of a hidden offer is not set";
    EXPECT_TRUE(r.actions().empty());
    r.g->TASK->clear_slots();
}

TEST(BackToBikeOffer, TrialModeOffersTheFreeLifeWithoutACountdownAndComesAgain) {
    offer_ride r;
    // Set before the knock-off, because the offer picks its buttons and its countdown when it
    // opens.
    r.event.game_trial_mode = true;
    r.knock_off();
    ASSERT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_EQ(r.timer_text(), nui_back_to_bike_ads::infinity);
    EXPECT_EQ(r.offer->timer->color, r.offer->cGREEN);
    EXPECT_TRUE(r.shown("btn_trial"));
    EXPECT_FALSE(r.shown("btn_ad"));
    EXPECT_FALSE(r.shown("btn_coin"));
    // Eight seconds are well past the 5.49 of the normal countdown.
    r.step(60 * 8);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads") << "no countdown";
    EXPECT_EQ(r.timer_text(), nui_back_to_bike_ads::infinity);
    r.press_button("btn_trial");
    // Checked without a step in between: the free life is granted by the press itself, with no
    // advertisement to wait for.
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_FALSE(r.PL->extralife_used) << "a free life spends nothing";
    EXPECT_EQ(r.actions(), std::vector<std::string>{"(trial)_press_add_extralife"});
    r.step(30);
    r.knock_off();
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
}

TEST(BackToBikeOffer, DeveloperKeysClearTheSpentLifeAndHoldTheCountdownWithTheExitShown) {
    offer_ride r;
    r.g->DBG->enable_hotkeys = true;
    // A spent life would lead straight to the fail screen, so the offer appearing below shows that
    // the keys cleared it.
    r.PL->extralife_used = true;
    r.knock_off();
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_FALSE(r.PL->extralife_used);
    EXPECT_TRUE(r.offer->stop_timer);
    EXPECT_TRUE(r.shown("exit"));
    r.step(60 * 7);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    // Still 5 after seven seconds, so the time was set up but did not run. The endless sign of
    // trial mode is not used here.
    EXPECT_EQ(r.timer_text(), "5");
    r.g->DBG->enable_hotkeys = false;
}

TEST(BackToBikeOffer, DuringARaceTimeStandsStillBehindTheOfferAndRunsOnWhenItGoes) {
    offer_ride r;
    std::vector<std::unique_ptr<task>> keep;
    r.g->TASK->clear_slots();
    std::erase_if(r.g->TASK->tasks_list, [](const task* t) { return t && t->name == "racing"; });
    r.g->TASK->start_holded_task(make_task(keep, "racing", false));
    r.knock_off();
    ASSERT_EQ(r.ui->cur_group, "back_to_bike_ads");
    // The opening of the offer stopped the world. The countdown must not depend on the time scale,
    // or it would stand still as well.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    r.step(60);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    // 5.49 less one second and the few frames since the opening is under 4.5, which reads 4.
    EXPECT_EQ(r.timer_text(), "4") << "the countdown runs on real time";
    r.press_button("btn_ad");
    r.step(40);
    r.g->ADPUR->show_result(true);
    r.step(40);
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    // The slots still point at the task in the local list, which is destroyed before the world.
    r.g->TASK->clear_slots();
}

TEST(BackToBikeOffer, CoinsBuyTheLifeWhenThereAreEnoughElseTheShopRemembersTheSum) {
    offer_ride r;
    game_state* GS = r.g->GSTATE.get();
    const int price = r.g->COINPRICES->get_price("extralife_cost");
    // The sums below rest on this price: 60 is too little, and 130 leaves 30.
    ASSERT_EQ(price, 100);
    message* M = r.g->MESSAGE.get();

    // Coins that are not a number (a damaged save) never buy.
    GS->set_stat_count("gold", std::numeric_limits<float>::quiet_NaN());
    r.knock_off();
    r.press_button("btn_coin");
    // NaN compares false both ways, so a purchase guarded only by a "too few coins" check would go
    // through. It does not equal itself either, hence isnan.
    EXPECT_TRUE(std::isnan(GS->get_stat_count("gold")));
    EXPECT_FALSE(r.PL->extralife_used);

    GS->set_stat_count("gold", 60);
    // The first press has already stopped the countdown, yet the offer stays open and its coin
    // button still answers.
    r.press_button("btn_coin");
    EXPECT_FLOAT_EQ(GS->get_stat_count("gold"), 60) << "no coins taken";
    // The shop keeps the full price, not the 40 coins that are missing.
    EXPECT_EQ(r.g->SHOP->get_pregold_coinprice_value(), 100);
    ASSERT_TRUE(M->current && M->GO->activeSelf());
    EXPECT_EQ(M->current->name, "not_enough_money");
    EXPECT_TRUE(r.offer->stop_timer);
    EXPECT_TRUE(r.shown("exit"));
    r.step(3);
    EXPECT_EQ(M->pos_to_zero, 0) << "the coin message stays in view over the offer";
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_FALSE(r.PL->extralife_used);
    M->show("boss_msg");
    r.step();
    // One frame is enough: the offer checks the current message as it runs and spares the one
    // about coins.
    EXPECT_GT(M->pos_to_zero, 0) << "any other message is moved out of view";

    GS->set_stat_count("gold", 130);
    r.press_button("btn_coin");
    EXPECT_FLOAT_EQ(GS->get_stat_count("gold"), 30);
    EXPECT_FLOAT_EQ(OrvoPrefs::GetFloat("player_stats_gold"), 30) << "the statistics are saved";
    for (const auto& perk : GS->player_perks) {
        if (perk.item_) {
            EXPECT_TRUE(OrvoPrefs::HasKey("player_perks_" + perk.item_->name)) << "and the perks";
        }
    }
    // Looks for a part that is active now, since a hidden one may still carry an old text. No
    // frame has passed since the press, so its timer still has the full 2 seconds.
    bool info = false;
    for (const auto& part : r.g->NUIcontroller->info_parts)
        if (part && part->GO && part->GO->activeSelf() && part->TXT->text == "<size=150>+\u03A8</size>\n-\u0398100") {
            info = true;
            EXPECT_EQ(part->TXT->color, r.g->NUIcontroller->info_red);
            EXPECT_FLOAT_EQ(part->timer, 2);
        }
    EXPECT_TRUE(info) << "the life bought and its price float up";
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_TRUE(r.PL->extralife_used);
    // Refused presses are logged too: one for the damaged count, one for the 60 coins and one for
    // the purchase.
    EXPECT_EQ(r.actions(), (std::vector<std::string>{"press_coin", "press_coin", "press_coin"})) << "one a press";
}

TEST(BackToBikeOffer, WithoutItsPriceTheCoinButtonSellsNothing) {
    offer_ride r;
    coinprice_controller* prices = r.g->COINPRICES.get();
    // A copy of the pointers, put back at the end so that the controller leaves the test with its
    // full list.
    const std::vector<coinprice*> all = prices->coinprices;
    std::erase_if(prices->coinprices, [](const coinprice* p) { return p && p->name == "extralife_cost"; });
    game_state* GS = r.g->GSTATE.get();
    // More than enough coins, so a refusal can only come from the missing price.
    GS->set_stat_count("gold", 500);
    r.knock_off();
    r.press_button("btn_coin");
    EXPECT_FLOAT_EQ(GS->get_stat_count("gold"), 500);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    EXPECT_FALSE(r.PL->extralife_used);
    EXPECT_TRUE(r.offer->stop_timer) << "frozen with its exit";
    EXPECT_TRUE(r.shown("exit"));
    prices->coinprices = all;
}

TEST(BackToBikeTimescale, BringsTheWorldToAStopWhileTheHeroLiesDuringAStrictTask) {
    struct Case {
        bool strict, lies;
        float scale_after;
    };
    // Each condition alone leaves time running: a strict task with the hero still riding, or a
    // hero on the ground with a task that is not strict.
    const Case cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}};
    for (const Case& c : cases) {
        ride_world r;
        std::vector<std::unique_ptr<task>> keep;
        r.g->TASK->clear_slots();
        r.g->TASK->start_holded_task(make_task(keep, "strict_escort", c.strict));
        if (c.lies) r.hero->KILL();
        // Set after KILL(), so the fall starts from a known 1.
        eng::Time::setTimeScale(1);
        r.step(7);  // 7 * 4 / 60 = 0.47 down
        const float mid = eng::Time::timeScale();
        // At 4 per second the scale reaches 0 after 15 frames, so 16 in all are just past it.
        r.step(9);  // 16 frames: past a quarter second
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.scale_after) << c.strict << c.lies;
        if (c.scale_after == 0) {
            // After 7 frames the scale is 1 - 28/60, about 0.53. Such an even fall needs real
            // time; on scaled time the steps would shrink as the world slows.
            EXPECT_NEAR(mid, 1 - 7 * 4 / 60.0f, 1e-3f);
        }
        r.g->TASK->clear_slots();
        // This test uses the plain ride world, without the offer fixture's destructor, so it
        // resets the global scale itself before the next case.
        eng::Time::setTimeScale(1);
    }
}
