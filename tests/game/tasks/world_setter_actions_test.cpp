// The road and world setters on the running combat: each writes its values in its start and the
// script goes on in the same frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/player/bike.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;

namespace {

// Starts `first`, then the probe "next"; true when the probe started in the next frame, as the
// next-action request of an instant action makes it.
bool runs_on(action_world& w, const ACT& first) {
    w.start({action_world::make_phase({first, w.rec(w.probe("next"))})});
    // Checked before the step: the request must be pending and no probe started yet. This needs an
    // empty list of starts, so a world can serve one call; a second would find the first probe
    // there and return false.
    const bool requested = w.C() && w.C()->next_action_request && action_probe::starts().empty();
    w.step();
    return requested && action_probe::starts().size() == 1;
}

// As the record is a copy, its fields must be filled in before it is handed to runs_on or put into
// a phase.
ACT setter(action_world& w, const char* kind) { return w.rec(w.kind(kind)); }

}  // namespace

TEST(WorldSetters, TheSectionCountdownAndTheSmoothingTakeTheirSlots) {
    action_world w;
    ACT countdown = setter(w, "CA_set_on_road_builder");
    countdown.INT1 = 7;
    EXPECT_TRUE(runs_on(w, countdown));
    EXPECT_EQ(w.BLD->on_road, 7);

    // A fresh world, because runs_on expects that no probe has started yet.
    action_world flat;
    ACT smooth = setter(flat, "CA_set_road_smooth");
    // Zero is a real value here and is written like any other. FLT1 goes to the Z smoothing and
    // FLT2 to the Y smoothing.
    smooth.FLT1 = 0;
    smooth.FLT2 = 0.25f;
    EXPECT_TRUE(runs_on(flat, smooth));
    EXPECT_FLOAT_EQ(flat.BLD->road_bld_Zsmooth, 0);
    EXPECT_FLOAT_EQ(flat.BLD->road_bld_Ysmooth, 0.25f);
}

TEST(WorldSetters, ASpeedLimitOfZeroOrBelowLiftsTheOneSetBefore) {
    struct row {
        float FLT1;
        float limit;
    };
    for (const row r : {row{0, 0}, row{-3, 0}, row{15, 15}}) {
        SCOPED_TRACE(r.FLT1);
        action_world w;
        ACT first = setter(w, "CA_set_speed_limit");
        // A limit of 12 goes in first, so that the second setter has something to lift or replace.
        first.FLT1 = 12;
        ACT wait = w.rec(w.kind("CA_wait"));
        wait.FLT1 = 0.1f;
        ACT second = setter(w, "CA_set_speed_limit");
        second.FLT1 = r.FLT1;
        w.start({action_world::make_phase({first, wait, second, w.rec(w.probe("next"))})});
        EXPECT_FLOAT_EQ(w.B->prop_speed_limit, 12);
        // The limit takes the place of the bike's own speed before the multiplier is applied, so
        // it is not a cap on the final product.
        EXPECT_FLOAT_EQ(w.B->actual_prop_speed(), 12 * w.B->speed_mul);
        // The wait of 0.1 seconds is about six frames, so 30 leave room for it and for the frames
        // between the actions.
        for (int i = 0; i < 30 && action_probe::starts().empty(); ++i) w.step();
        ASSERT_EQ(action_probe::starts().size(), 1u);
        // A negative FLT1 is stored as 0, not as given: -3 leaves 0, while 15 replaces the 12.
        EXPECT_FLOAT_EQ(w.B->prop_speed_limit, r.limit);
        const float expected = r.limit > 0 ? r.limit : w.B->prop_speed;
        EXPECT_FLOAT_EQ(w.B->actual_prop_speed(), expected * w.B->speed_mul) << "the bike's own speed counts again";
    }
}

TEST(WorldSetters, AnAtmosphereBlendsAtFlt1OrHalfAndNoneBlendsBackToTheRoadTripsAtAFifth) {
    struct row {
        const char* what;
        bool with_atmosphere;
        float FLT1;
        float speed;
    };
    // A positive FLT1 is the blend speed itself; zero or less falls back to 0.5. Without an
    // atmosphere FLT1 is ignored, so the 2 in the last row still gives 0.2.
    const row rows[] = {
        {"FLT1 0", true, 0, 0.5f},
        {"FLT1 2", true, 2, 2},
        {"FLT1 below 0", true, -1, 0.5f},
        {"no atmosphere, whatever FLT1 says", false, 2, 0.2f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_world w;
        theme_controller* TH = w.g->THEME.get();
        ASSERT_NE(TH, nullptr);
        auto mine = std::make_unique<theme_atmosphere>();
        mine->name = "atm_test";
        auto trips = std::make_unique<theme_atmosphere>();
        trips->name = "atm_roadtrip";
        // A road trip that asks for its own atmosphere, in an event of its own.
        event_controller* EV = w.g->EVENT.get();
        ASSERT_NE(EV, nullptr);
        s_roadtrip trip;
        trip.use_atmosphere = trips.get();
        s_event event;
        event.roadtrips = {&trip};
        event.cur_roadtrip = 0;
        // The world's own event is kept aside, since the current one is about to point at a local.
        s_event* ride_event = EV->current;
        EV->current = &event;
        // 1 is a finished blend. Starting from it, a phase below 1 after the action shows that the
        // action began a new one.
        TH->atm_change_phase = 1;
        ACT change = setter(w, "CA_change_atmosphere");
        change.ATMOSPHERE = r.with_atmosphere ? mine.get() : nullptr;
        change.FLT1 = r.FLT1;
        EXPECT_TRUE(runs_on(w, change));
        EXPECT_FLOAT_EQ(TH->atm_change_speed, r.speed);
        EXPECT_EQ(TH->ATM, r.with_atmosphere ? mine.get() : trips.get());
        EXPECT_LT(TH->atm_change_phase, 1) << "a blend under way";
        // The event, the road trip and both atmospheres are locals declared after the world, so
        // they are destroyed before it. The pointers to them are taken back here, or the world's
        // teardown would be left with dangling ones.
        EV->current = ride_event;
        TH->ATM = TH->oldATM = nullptr;
    }
}

TEST(WorldSetters, ChangeThemeWritesTheRoadOrKeepsItAndStopsTheWeatherOnlyWithBool1) {
    struct row {
        const char* what;
        bool with_road;
        bool BOOL1;
    };
    const row rows[] = {
        {"a road, weather kept", true, false},
        {"a road, weather off", true, true},
        {"no road: the current one stays, weather off", false, true},
        {"no road, weather kept", false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_world w;
        theme_controller* TH = w.g->THEME.get();
        ASSERT_NE(TH, nullptr);
        road* before = TH->cur_road;
        ASSERT_NE(before, nullptr) << "the ride has a current road";
        road* other = nullptr;
        // The last of these roads that loads and is not the current one is used. It has to differ,
        // or a written road could not be told from a kept one.
        for (const char* name : {"road_desert", "road_coast", "road_countryside"})
            if (road* rd = w.content.asset<road>(name); rd && rd != before) other = rd;
        ASSERT_NE(other, nullptr);
        eng::GameObject* rain_go = w.world.createObject("test_weather");
        auto* rain = rain_go->addComponent<eng::ParticleSystem>();
        // Emission starts switched on, so finding it off afterwards can be put down to the action.
        rain->emission.enabled = true;
        TH->weather_fxs.push_back(eng::Ref<eng::ParticleSystem>(rain));

        ACT change = setter(w, "CA_change_theme");
        // A null road means keep the current one. BOOL1 acts separately: it switches the weather
        // off with or without a new road.
        change.ROAD = r.with_road ? other : nullptr;
        change.BOOL1 = r.BOOL1;
        EXPECT_TRUE(runs_on(w, change)) << "the script goes on";
        EXPECT_EQ(TH->cur_road, r.with_road ? other : before);
        EXPECT_EQ(rain->emission.enabled, !r.BOOL1);
        // This removes the entry pushed above, which works because it is still the last in the
        // list. The road is then put back as the ride had it.
        TH->weather_fxs.pop_back();
        TH->cur_road = before;
    }
}
