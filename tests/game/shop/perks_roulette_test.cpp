// The perk roulette on the shipped game scene: the slots and their badges, what is offered, the
// taps, the shot and the skip, the ride's start, the settle, the advice pulse, buying missing
// perks, a slot's pack, and the perk button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/shop/coinprice.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/shop/roulette/perk_btn.h"
#include "game/shop/roulette/perks_group.h"
#include "game/shop/roulette/perks_roulette.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui_part.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

namespace {

// A ride world with shortcuts to the objects the roulette works with. The members are initialised
// after the base class, which is why they can read g and content here. Each test builds its own
// world, so holds, coins and the wheel's state do not carry over.
struct roulette_world : ride_testing::ride_world {
    event_controller* EVENT = g->EVENT.get();
    nui* ui = g->NUI.get();
    game_state* GS = g->GSTATE.get();
    perks_roulette* R = g->ROULETTE.get();
    s_event* wheel_event = content.asset<s_event>("ev_wheel_run");

    // This body runs before the base class is torn down, so the teardown no longer finds a current
    // event.
    ~roulette_world() { EVENT->current = nullptr; }
    item_perk* perk(const std::string& name) { return content.asset<item_perk>(name); }
    // Returns the live record by reference: writing to it changes the game state, and a value
    // needed for a later comparison has to be copied first.
    game_state::_player_perks& rec(const std::string& name) { return GS->get_player_perks(name); }
    // Starts the wheel event: the roulette shows; `wait` steps past the first 0.8 s.
    void show(bool wait = true) {
        // A test may have moved the trip index past the end, so it goes back to 0. GAME_START is
        // cleared so that a later true can only come from the ride's start.
        wheel_event->cur_roadtrip = 0;
        BLD->GAME_START = false;
        EVENT->start_event(wheel_event);
        // 60 steps of 1/60 s make one second, which is past the time in which taps are ignored.
        if (wait) step(60);
    }
    // Gives null when the perk got no slot, which can happen whenever more perks are offered than
    // there are slots. The pointer leads into roll_perk itself, so changes through it reach the
    // wheel.
    perks_roulette::_roll_perk* slot_of(const item* IT) {
        for (auto& s : R->roll_perk)
            if (s.IT == IT) return &s;
        return nullptr;
    }
    // A slot without an object counts as hidden.
    int shown_slots() const {
        int n = 0;
        for (const auto& s : R->roll_perk)
            if (s.GO && s.GO->activeSelf()) ++n;
        return n;
    }
    // Holds and levels of the roulette's perks set for a test.
    void set_perk(const std::string& name, int hold, float standart, float limit) {
        // With the bonus back at 0, the level held against the limit is standart alone: 10 of 10
        // is at the limit, 1 of 10 is below it.
        game_state::_player_perks& p = rec(name);
        p.hold = hold;
        p.standart = standart;
        p.perk_greater = 0;
        p.total_limit = limit;
    }
    // Every shown perk can be spun (one held, level below the limit).
    void all_held() {
        // The limit rises only where it leaves no room: a perk at 10 of 10 gets limit 11, while
        // one at 1 of 10 keeps 10. The level itself is not touched.
        for (auto& p : GS->player_perks) {
            p.hold = 1;
            p.perk_greater = 0;
            p.total_limit = std::max(p.total_limit, p.standart + 1);
        }
    }
};

}  // namespace

// Calls set_roll_perk directly on one slot with prepared records, so the text does not depend on
// which perk the draw put there. In these rows the result is false just where the perk is held
// none. That is the case the purchase offer counts, so a full perk that is held still gives true.
TEST(PerksRoulette, SlotBadgesByHoldAndLevel) {
    roulette_world w;
    ASSERT_TRUE(w.R && w.wheel_event);
    w.show();
    perks_roulette::_roll_perk& slot = w.R->roll_perk[0];
    item_perk* speed = w.perk("speed");  // colour F2C230FF, dimmed 30270A99
    struct Case {
        const char* what;
        int hold;
        float standart, limit;
        bool result;
        std::string text;
    };
    // The second and third rows differ only in the hold, 0 against 4. Together they fix the order
    // of the two conditions: an empty stock outweighs a full level, so yellow wins over orange.
    const Case cases[] = {
        {"held 0: dimmed, the yellow badge", 0, 1, 10, false, "<color=#30270A99>Ϥ</color><size=30>Ϡ<color=#EEC43B>ϡ</color></size>"},
        {"held 0 at its limit: still the yellow badge", 0, 10, 10, false, "<color=#30270A99>Ϥ</color><size=30>Ϡ<color=#EEC43B>ϡ</color></size>"},
        {"held at its limit: dimmed, the orange badge", 4, 10, 10, true, "<color=#30270A99>Ϥ</color><size=30>Ϡ<color=#FB770B>ϣ</color></size>"},
        {"one digit: a blank before the count", 3, 1, 10, true, "ϴ<color=#F2C230FF>Ϥ</color><size=15>Ϣ<color=#F2C230FF> 3</color></size>"},
        {"nine", 9, 1, 10, true, "ϴ<color=#F2C230FF>Ϥ</color><size=15>Ϣ<color=#F2C230FF> 9</color></size>"},
        {"ten and more: no blank", 10, 1, 10, true, "ϴ<color=#F2C230FF>Ϥ</color><size=15>Ϣ<color=#F2C230FF>10</color></size>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.set_perk("speed", c.hold, c.standart, c.limit);
        EXPECT_EQ(w.R->set_roll_perk(slot, speed), c.result);
        EXPECT_EQ(slot.IT, speed);
        EXPECT_TRUE(slot.GO->activeSelf());
        EXPECT_EQ(slot.TXT->text, c.text);
    }
    EXPECT_TRUE(w.R->set_roll_perk(slot, nullptr)) << "an empty slot asks nothing to be bought";
    EXPECT_FALSE(slot.GO->activeSelf());
}

// Each row replaces the trip's list and shows the roulette anew. What appears must come from the
// row's source list, without repeats, and fill the expected number of slots.
TEST(PerksRoulette, OffersTheRoadTripsPerksSixAtMostElseEveryPerk) {
    roulette_world w;
    s_roadtrip* trip = w.wheel_event->roadtrips[0];
    // This has to be a copy: the trip's own list is overwritten by each row, while the copy serves
    // as the expected source and is put back at the end.
    const std::vector<item_perk*> authored = trip->_perks_in_roll;
    ASSERT_GT(authored.size(), 6u) << "the wheel event offers more perks than slots";
    struct Case {
        const char* what;
        std::vector<item_perk*> in_roll;
        bool road_trip;
        int shown;
        const std::vector<item_perk*>* from;
    };
    const std::vector<item_perk*> two = {w.perk("speed"), w.perk("life")};
    const std::vector<item_perk*>& every = w.R->all_perks->preks;
    const Case cases[] = {
        {"seven offered: six shown", authored, true, 6, &authored},
        {"two offered: four slots hidden", two, true, 2, &two},
        {"none named: every perk", {}, true, 6, &every},
        // Shown without a current road trip the roulette offers every perk instead of failing.
        {"no road trip: every perk, no skip", authored, false, 6, &every},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trip->_perks_in_roll = c.in_roll;
        w.all_held();
        w.wheel_event->cur_roadtrip = 0;
        w.EVENT->start_event(w.wheel_event);
        // The screen first leaves the roulette, so that it can be shown afresh once the trip index
        // points past the end.
        if (!c.road_trip) {
            w.ui->show_group("game");
            w.wheel_event->cur_roadtrip = 5;  // past its trips: no current road trip
            w.ui->show_group("roulette_perks");
            ASSERT_EQ(w.EVENT->get_cur_roadtrip(), nullptr);
        }
        EXPECT_EQ(w.ui->cur_group, "roulette_perks");
        EXPECT_EQ(w.shown_slots(), c.shown);
        // A set drops duplicates, so its size equals the number of shown slots only if no perk was
        // dealt twice.
        std::set<const item*> seen;
        for (const auto& s : w.R->roll_perk)
            if (s.IT) {
                seen.insert(s.IT);
                EXPECT_NE(std::find(c.from->begin(), c.from->end(), s.IT), c.from->end()) << s.IT->name;
            }
        EXPECT_EQ(static_cast<int>(seen.size()), c.shown) << "each perk once";
        EXPECT_EQ(w.R->skipBTN->activeSelf(), c.road_trip);
    }
    trip->_perks_in_roll = authored;
}

// Follows one wheel from appearing through waiting and spinning to the shot. The same call,
// press_back, is made in each state, and the state alone decides whether it is ignored, starts the
// roll or shoots.
TEST(PerksRoulette, TapsCountOnlyAfterTheAppearAndBeforeTheShot) {
    roulette_world w;
    w.all_held();
    w.show(false);
    w.step(40);  // 0.67 s: still appearing
    w.R->press_back();
    EXPECT_FALSE(w.R->start_roll) << "a tap in the first 0.8 s does nothing";
    w.step(20);
    w.R->press_back();
    ASSERT_TRUE(w.R->start_roll);
    EXPECT_FLOAT_EQ(w.R->speed, -500) << "the wheel kicks back first";
    EXPECT_FALSE(w.R->skipBTN->activeSelf());
    EXPECT_FALSE(w.R->buy_missing_go->activeSelf());
    // Ten frames, about 0.17 s, later speed2 is at exactly 500, opposite in sign to the first
    // kick.
    w.step(10);
    EXPECT_FLOAT_EQ(w.R->speed2, 500);
    w.R->press_back();
    EXPECT_TRUE(w.R->shoot);
    EXPECT_FALSE(w.R->start_roll);
    w.step(3);
    // The chosen slot is noted after the shot has begun, so a late tap that chose again would show
    // up below.
    const int frozen = w.R->cur_roll_perk;
    w.R->press_back();
    EXPECT_FALSE(w.R->start_roll) << "a tap after the shot has begun does nothing";
    EXPECT_EQ(w.R->cur_roll_perk, frozen);
}

TEST(PerksRoulette, TheShotSpendsOneHeldPerkOnceAndTheRideStarts) {
    roulette_world w;
    w.all_held();
    w.show();
    w.R->press_back();
    w.step(30);
    w.R->press_back();
    // Read before another frame runs: the tap itself fixes the choice, and the wheel has to come
    // to rest on this very slot at the end.
    const int index = w.R->cur_roll_perk;
    // A slot belongs to cur_roll_perk by its index field and not by its place in roll_perk, hence
    // the search.
    const perks_roulette::_roll_perk* chosen = nullptr;
    for (const auto& s : w.R->roll_perk)
        if (s.index == index && s.IT) { chosen = &s; break; }
    ASSERT_NE(chosen, nullptr) << "every slot is filled";
    // Name, hold and bonus are copied as values, because the record changes while the timeline
    // runs.
    const std::string name = chosen->IT->name;
    const int hold = w.rec(name).hold;
    const float greater = w.rec(name).perk_greater;
    w.step(47);  // 0.78 s of the timeline: applied, not yet riding
    EXPECT_EQ(w.rec(name).hold, hold - 1);
    EXPECT_FLOAT_EQ(w.rec(name).perk_greater, greater + 1);
    EXPECT_EQ(w.ui->cur_group, "roulette_perks");
    EXPECT_FALSE(w.BLD->GAME_START);
    // Now 127 frames, about 2.1 s, have run since the shot, which is past the ride's start. The
    // hold must still be lower by one and not by two.
    w.step(80);
    EXPECT_EQ(w.rec(name).hold, hold - 1) << "a frame ending on a timeline point does not pass it twice";
    EXPECT_FLOAT_EQ(w.rec(name).perk_greater, greater + 1);
    EXPECT_EQ(w.ui->cur_group, "game");
    EXPECT_TRUE(w.BLD->GAME_START);
    EXPECT_TRUE(w.B->start_ride);
    // The angle equals its own clamped value only if it lies within 0 to 360; 365 would be
    // compared with 360 and fail.
    EXPECT_EQ(w.R->ang, std::clamp(w.R->ang, 0.0f, 360.0f));
    // The difference is taken round the circle, so resting at 359.6 is 0.4 away from slot 0 and
    // not 359.6.
    EXPECT_NEAR(eng::math::deltaAngle(w.R->ang, 60.0f * index), 0, 1) << "the wheel rests on the chosen slot";
}

// Places the timeline by hand around the point 0.1, where the perk is applied. A frame owns the
// points after its start up to and including its end. Going on from 0.09 therefore crosses 0.1 and
// spends one perk, while going on from exactly 0.1 spends none, as the frame before has done it.
TEST(PerksRoulette, ATimelinePointIsPassedInOneFrameOnly) {
    struct Case {
        const char* what;
        float phase;  // where the previous frame left the timeline
        int spent;
    };
    const Case cases[] = {
        {"just before the apply point: applied now", 0.09f, 1},
        {"a frame that ended exactly on it has applied it already", 0.1f, 0},
        {"past it", 0.2f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a world of its own, since a spent perk or a started ride would alter the
        // next one.
        roulette_world w;
        w.all_held();
        w.show();
        w.R->press_back();
        w.step(20);
        w.R->press_back();
        const perks_roulette::_roll_perk* chosen = nullptr;
        for (const auto& s : w.R->roll_perk)
            if (s.index == w.R->cur_roll_perk && s.IT) { chosen = &s; break; }
        ASSERT_NE(chosen, nullptr);
        const int hold = w.rec(chosen->IT->name).hold;
        // Both phases are set, so that the next frame's span begins at the given point and not
        // where the real shot had got to.
        w.R->old_shoot_phase = w.R->shoot_phase = c.phase;
        w.step();
        EXPECT_EQ(hold - w.rec(chosen->IT->name).hold, c.spent);
    }
}

TEST(PerksRoulette, SkipSpendsNothingAndRidesAfterAThirdOfASecond) {
    roulette_world w;
    w.all_held();
    w.show();
    // The sum over all perks reveals one spent anywhere, also one that has no slot on the wheel.
    int holds = 0;
    for (const auto& p : w.GS->player_perks) holds += p.hold;
    w.R->press_skip();
    w.step(20);  // 0.33 s
    EXPECT_EQ(w.ui->cur_group, "roulette_perks");
    EXPECT_FALSE(w.R->skipBTN->activeSelf()) << "hidden with the screen at 0.5";
    // The two checks bracket the moment: after 20 frames the roulette still shows, after 22 the
    // ride has begun.
    w.step(2);  // 0.37 s
    EXPECT_EQ(w.ui->cur_group, "game");
    EXPECT_TRUE(w.BLD->GAME_START);
    int after = 0;
    for (const auto& p : w.GS->player_perks) {
        after += p.hold;
        EXPECT_FLOAT_EQ(p.perk_greater, 0) << p.item_->name;
    }
    EXPECT_EQ(after, holds);
}

// Calls start_ride directly, without spinning the wheel, and compares how it ends for a race and
// for a story event.
TEST(PerksRoulette, ARaceEndsWithNoGroupAndTheBikesSpeedRecomputed) {
    struct Case {
        const char* what;
        const char* event;
        const char* group;
        bool rides;
    };
    const Case cases[] = {
        {"a race: no group, the racing task lets the hero go", "race_story", "", false},
        {"a story event: the ride's screen, the hero rides", "ev_wheel_run", "game", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        roulette_world w;
        s_event* ev = w.content.asset<s_event>(c.event);
        ASSERT_NE(ev, nullptr);
        w.EVENT->start_event(ev);
        w.ui->show_group("roulette_perks");
        // Both fields get values that tell a write from no write. In the race row start_ride has
        // to stay false, while -1 has to give way to a positive speed.
        w.B->start_ride = false;
        w.B->prop_speed = -1;
        w.R->start_ride();
        EXPECT_EQ(w.ui->cur_group, c.group);
        EXPECT_EQ(w.B->start_ride, c.rides);
        if (!c.rides) {
            EXPECT_GT(w.B->prop_speed, 0) << "the target speed is worked out again";
        }
        EXPECT_TRUE(w.BLD->GAME_START);
    }
}

TEST(PerksRoulette, TheSlotUnderThePointerByWheelAngle) {
    struct Case {
        float ang;
        int slot;
    };
    // Halves go to the even slot; just above 330 and exactly 330 degrees are slot 0.
    const Case cases[] = {{0, 0}, {29.9f, 0}, {30, 0}, {30.1f, 1}, {90, 2}, {150, 2}, {270, 4},
                          {329.9f, 5}, {330, 0}, {330.1f, 0}, {359.9f, 0}};
    for (const Case& c : cases) EXPECT_EQ(perks_roulette::slot_at_angle(c.ang), c.slot) << c.ang;
}

// Ties the arithmetic of slot_at_angle to what is seen on screen: at 60k degrees that function
// answers k, and the slot standing highest must carry the same index.
TEST(PerksRoulette, TheSlotWithIndexKIsAtTheTopAtSixtyKDegrees) {
    roulette_world w;
    w.all_held();
    w.show();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        w.R->ang = 60.0f * static_cast<float>(k);
        // Without speed the step only places the slots for the given angle and does not turn the
        // wheel on.
        w.R->speed = 0;
        w.step();
        const perks_roulette::_roll_perk* top = nullptr;
        for (const auto& s : w.R->roll_perk)
            if (!top || s.TR->position().y > top->TR->position().y) top = &s;
        EXPECT_EQ(top->index, k);
    }
}

// Sets up a shot that ends at 340 degrees, 20 short of slot 0 going up but 340 away going down.
// Settling on the plain number 0 would send the wheel back past all the other slots.
TEST(PerksRoulette, JustAbove330TheSettleTurnsTheShortWayThroughZero) {
    roulette_world w;
    w.all_held();
    w.show();
    w.R->press_back();
    w.step();
    // A real tap has started the roll; from here the fields are set by hand to a shot with no
    // speed left, so the stopping angle does not depend on timing.
    w.R->start_roll = false;
    w.R->shoot = true;
    w.R->ang = 340;
    w.R->speed = w.R->speed2 = 0;
    // 340 / 60 is about 5.67, which rounds to 6 and wraps to slot 0.
    w.R->new_roll_perk = w.R->cur_roll_perk = perks_roulette::slot_at_angle(340);
    ASSERT_EQ(w.R->cur_roll_perk, 0);
    // Up through 360 onto slot 0 (a small overshoot past it and back), never down round 300.
    bool through_zero = false;
    for (int i = 0; i < 100; ++i) {
        w.step();
        const float a = w.R->ang;
        // The allowed arc runs from 339.9 through 360 to just under 10. A turn the long way would
        // leave it at once, and the frame number in the message tells when.
        EXPECT_TRUE(a >= 339.9f || a < 10.0f) << "frame " << i << ": " << a;
        if (a < 10.0f) through_zero = true;
    }
    EXPECT_TRUE(through_zero);
    EXPECT_NEAR(eng::math::deltaAngle(w.R->ang, 0), 0, 0.5f);
}

TEST(PerksRoulette, TheAdvisedPerkPulsesOnlyWhileTheWheelWaits) {
    roulette_world w;
    w.all_held();
    w.show(false);
    const item_perk* advice = w.wheel_event->roadtrips[0]->perk_advice;
    ASSERT_NE(advice, nullptr);
    perks_roulette::_roll_perk* s = w.slot_of(advice);
    ASSERT_NE(s, nullptr) << "seed 0 shows the advised perk";
    // Both start outside the expected range of 0.88 to 1.02, so the first measured scale replaces
    // them. If no frame were measured, lo would stay at 2 and the checks would fail.
    float lo = 2, hi = 0;
    for (int i = 0; i < 90; ++i) {
        w.step();
        if (s->NP->phase < 1) continue;  // the appear animation scales the slot itself until its end
        lo = std::min(lo, s->TR->localScale().x);
        hi = std::max(hi, s->TR->localScale().x);
    }
    // The scale has to be seen on both sides of 0.99, which proves that it moves; the next two
    // checks bound how far.
    EXPECT_LT(lo, 0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_GE(lo, 0.88f - 0.001f);
    EXPECT_LE(hi, 1.02f + 0.001f);
    // The tap has to put the scale back to 1 itself, with no frame in between; otherwise the slot
    // would spin at whatever size the pulse had reached.
    w.R->press_back();
    EXPECT_FLOAT_EQ(s->TR->localScale().x, 1);
    for (int i = 0; i < 30; ++i) {
        w.step();
        EXPECT_FLOAT_EQ(s->TR->localScale().x, 1) << "no pulse while spinning";
    }
}

TEST(PerksRoulette, BuyingMissingPerksGivesOneToEachShownPerkHeldNone) {
    roulette_world w;
    w.all_held();
    // Three perks fit into the six slots, so each of them is sure to be shown and counted.
    w.wheel_event->roadtrips[0]->_perks_in_roll = {w.perk("speed"), w.perk("handling"), w.perk("life")};
    w.GS->set_stat_count("gold", 130);
    w.show();
    // Two perks held none, one of them at its limit (it still cannot be spun once bought).
    w.set_perk("speed", 0, 1, 10);
    w.set_perk("handling", 0, 10, 10);
    // The records were changed after the roulette had been shown, so it has to count again. speed
    // and handling are held none, which makes 2 at 50 coins each: 100 is asked, and 130 - 100
    // leaves 30.
    w.R->update_after_shop();
    EXPECT_EQ(w.R->buy_missing_offer, 2);
    ASSERT_TRUE(w.R->buy_missing_go->activeSelf());
    EXPECT_NE(w.R->buy_missing_txt->text.find("<size=25>Θ100</size>"), std::string::npos) << w.R->buy_missing_txt->text;
    w.R->press_buy_missing_offer();
    EXPECT_FLOAT_EQ(w.GS->get_stat_count("gold"), 30);
    EXPECT_EQ(w.rec("speed").hold, 1);
    EXPECT_EQ(w.rec("handling").hold, 1);
    EXPECT_EQ(w.rec("life").hold, 1) << "a held perk gets none";
    EXPECT_EQ(w.R->buy_missing_offer, 0);
    EXPECT_FALSE(w.R->buy_missing_go->activeSelf());
    // Spinning takes both a held perk and a level below the limit. Each now has one held, but
    // speed stands at 1 of 10 and handling at 10 of 10.
    EXPECT_TRUE(perks_roulette::is_spinnable(w.perk("speed")));
    EXPECT_FALSE(perks_roulette::is_spinnable(w.perk("handling")));
    EXPECT_NE(w.slot_of(w.perk("speed"))->TXT->text.find("Ϣ"), std::string::npos) << "the slot shows its count now";
}

// 99 coins are one short of the 100 asked. They would pay for one of the two perks, yet the
// purchase is all or nothing, so neither hold may change.
TEST(PerksRoulette, TooFewCoinsKeepTheAmountForLaterAndSayNotEnoughMoney) {
    roulette_world w;
    w.all_held();
    w.set_perk("speed", 0, 1, 10);
    w.set_perk("life", 0, 1, 10);
    w.wheel_event->roadtrips[0]->_perks_in_roll = {w.perk("speed"), w.perk("life")};
    w.GS->set_stat_count("gold", 99);
    w.show();
    w.R->press_buy_missing_offer();
    EXPECT_FLOAT_EQ(w.GS->get_stat_count("gold"), 99);
    EXPECT_EQ(w.rec("speed").hold, 0);
    EXPECT_EQ(w.rec("life").hold, 0);
    // The shop remembers the full amount of 100 and not the one coin that is lacking.
    EXPECT_EQ(w.g->SHOP->get_pregold_coinprice_value(), 100);
    ASSERT_NE(w.g->MESSAGE->current, nullptr);
    EXPECT_EQ(w.g->MESSAGE->current->name, "not_enough_money");
}

// Coins that are not a number never buy; a stock below 0 (an old damaged save) counts as missing
// and is given one, so every perk charged for is a perk given.
TEST(PerksRoulette, BuyingMissingPerksChargesOnlyForWhatItGivesAndNeverWithCoinsThatAreNotANumber) {
    {
        // The inner braces end this world before the second one is built.
        roulette_world w;
        w.all_held();
        w.set_perk("speed", 0, 1, 10);
        w.wheel_event->roadtrips[0]->_perks_in_roll = {w.perk("speed"), w.perk("life")};
        // Each ordered comparison with NaN is false, so asking whether the coins are below the
        // price would let the purchase through. Only a check that demands enough coins refuses it.
        w.GS->set_stat_count("gold", std::numeric_limits<float>::quiet_NaN());
        w.show();
        w.R->press_buy_missing_offer();
        // NaN is not equal to itself, so an equality check could not show that the coins were left
        // alone.
        EXPECT_TRUE(std::isnan(w.GS->get_stat_count("gold")));
        EXPECT_EQ(w.rec("speed").hold, 0) << "nothing bought";
        ASSERT_NE(w.g->MESSAGE->current, nullptr);
        EXPECT_EQ(w.g->MESSAGE->current->name, "not_enough_money");
    }
    roulette_world w;
    w.all_held();
    w.wheel_event->roadtrips[0]->_perks_in_roll = {w.perk("speed"), w.perk("handling"), w.perk("life")};
    w.GS->set_stat_count("gold", 130);
    w.show();
    // A stock of -3 counts as one missing perk and not as four. The offer stays at 2 for 100
    // coins, and the purchase lifts the stock to 1 instead of adding one to reach -2.
    w.set_perk("speed", -3, 1, 10);
    w.set_perk("handling", 0, 1, 10);
    w.R->update_after_shop();
    EXPECT_EQ(w.R->buy_missing_offer, 2);
    EXPECT_NE(w.R->buy_missing_txt->text.find("<size=25>Θ100</size>"), std::string::npos) << w.R->buy_missing_txt->text;
    w.R->press_buy_missing_offer();
    EXPECT_FLOAT_EQ(w.GS->get_stat_count("gold"), 30);
    EXPECT_EQ(w.rec("speed").hold, 1);
    EXPECT_EQ(w.rec("handling").hold, 1);
}

TEST(PerksRoulette, WithoutASinglePerkPriceNothingIsOfferedAndNothingIsFree) {
    roulette_world w;
    w.all_held();
    w.set_perk("speed", 0, 1, 10);
    w.wheel_event->roadtrips[0]->_perks_in_roll = {w.perk("speed"), w.perk("life")};
    // A reference to the controller's own list, so the erase really takes the price away. It
    // happens before the roulette is shown, which therefore never sees the price.
    auto& prices = w.g->COINPRICES->coinprices;
    prices.erase(std::remove_if(prices.begin(), prices.end(), [](coinprice* p) { return p && p->name == "item_perk_single"; }),
                 prices.end());
    // 500 coins are plenty, so a refusal below cannot come from a lack of money.
    w.GS->set_stat_count("gold", 500);
    w.show();
    // The perk held none is still counted, but without a price the button stays hidden. Pressing
    // regardless must neither take coins nor give a perk.
    EXPECT_EQ(w.R->buy_missing_offer, 1);
    EXPECT_FALSE(w.R->buy_missing_go->activeSelf());
    w.R->press_buy_missing_offer();
    EXPECT_FLOAT_EQ(w.GS->get_stat_count("gold"), 500);
    EXPECT_EQ(w.rec("speed").hold, 0);
}

TEST(PerksRoulette, ASlotTapShowsItsPackAndTheNextTapClosesIt) {
    roulette_world w;
    w.all_held();
    w.show();
    perks_roulette::_roll_perk* s = w.slot_of(w.perk("speed"));
    ASSERT_NE(s, nullptr);
    // The tap hands over the slot's transform, and from it the roulette has to find the perk and
    // pass that perk's pack to the shop.
    w.R->press_perk(s->TR.get());
    EXPECT_EQ(w.g->SHOP->get_pregold_item(), w.perk("speed")->IPS);
    if (!w.R->subshop_item_inspectorGO) GTEST_SKIP() << "the scene has no perk-shop inspector yet";
    EXPECT_TRUE(w.R->subshop_item_inspectorGO->activeInHierarchy());
    w.R->press_back();
    EXPECT_FALSE(w.R->start_roll) << "the tap only closes the inspector";
    EXPECT_FALSE(w.R->subshop_item_inspectorGO->activeInHierarchy());
}

TEST(PerksRoulette, UpdateAfterShopKeepsTheSlotsOrderAndOnlyWhileShown) {
    roulette_world w;
    w.all_held();
    w.set_perk("speed", 0, 1, 10);
    w.show();
    std::vector<const item*> order;
    for (const auto& s : w.R->roll_perk) order.push_back(s.IT);
    const int offer = w.R->buy_missing_offer;
    w.rec("speed").hold = 5;
    w.R->update_after_shop();
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(w.R->roll_perk[i].IT, order[i]);
    // The wheel event names more perks than there are slots, so speed may not have been dealt. The
    // offer drops by one only if it has a slot.
    EXPECT_EQ(w.R->buy_missing_offer, offer - (w.slot_of(w.perk("speed")) ? 1 : 0));
    w.ui->show_group("game");
    // Six slots can never give an offer of 7, so a recount would be sure to replace it.
    w.R->buy_missing_offer = 7;
    w.R->update_after_shop();
    EXPECT_EQ(w.R->buy_missing_offer, 7) << "nothing while another group shows";
}

TEST(PerksRoulette, ThePerkButtonRaisesTheBonusUpToTheLimit) {
    roulette_world w;
    eng::GameObject* go = w.world.createObject("perk_button");
    ASSERT_NE(go, nullptr);
    auto* btn = go->addComponent<perk_btn>();
    auto* txt = go->addComponent<eng::Text>();
    btn->PERK = w.perk("speed");
    btn->TXT = txt;
    w.set_perk("speed", 0, 8, 10);
    struct Case {
        float greater_after;
    };
    // Level 8 under a limit of 10 leaves room for a bonus of 2. The second press reaches it, and
    // the third and fourth change nothing.
    const Case presses[] = {{1}, {2}, {2}, {2}};
    for (const Case& c : presses) {
        btn->press_this();
        EXPECT_FLOAT_EQ(w.rec("speed").perk_greater, c.greater_after);
    }
    EXPECT_EQ(w.rec("speed").hold, 0) << "no held perk is spent";
    w.step();
    // The label keeps the level and the bonus apart, 8 and +2, and does not show their sum of 10.
    EXPECT_EQ(txt->text, "<size=50>Ϥ</size>\n8 +2");
}
