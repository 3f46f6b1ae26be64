// Themes (template loading, traffic ring), atmosphere groups and the theme controller (change of
// road, water, atmosphere blend, sun).
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/time/Random.h"
#include "game/player/bike.h"
#include "game/world/proto_road_prt.h"
#include "game/world/road_prt.h"
#include "game/world/water.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;
using side = s_roadtrip::_road_side;

TEST(Themes, EachStartUpThemeIsLoadedOnceAndOthersOnFirstUse) {
    // road_plain and road_place share a theme; road_short is not in the start-up group.
    road_world w({"road_plain", "road_place", "road_wet"});
    // Both theme_plain and theme_wet are made from the template tpl_plain, so the count by name
    // covers the two of them together. Three roads are named but only two themes stand behind
    // them: loading once per road instead of once per theme would give 3 here.
    int instances = 0;
    for (eng::Transform* c : w.TC->transform()->children()) instances += c->gameObject()->name == "tpl_plain";
    EXPECT_EQ(instances, 2) << "one for theme_plain, one for theme_wet";
    proto_road_prt* proto = w.theme_named("theme_plain")->RPRT.get();
    ASSERT_NE(proto, nullptr);
    EXPECT_FALSE(proto->gameObject()->activeSelf()) << "the template instance is hidden";
    EXPECT_EQ(proto->transform()->parent(), w.TC->transform());

    EXPECT_EQ(w.theme_named("theme_short")->RPRT.get(), nullptr);
    // The null check has to come before this change, because the switch of road and the two build
    // steps are what bring the template in. The part at cur_road_prt must then carry the new
    // theme, which shows that the builder is already laying with it.
    w.TC->change_road(w.road_named("road_short"));
    w.build(2);
    EXPECT_NE(w.theme_named("theme_short")->RPRT.get(), nullptr) << "loaded when it became current";
    EXPECT_EQ(w.B->road_prts[static_cast<size_t>(w.B->cur_road_prt)]->THEME.get(), w.theme_named("theme_short"));
}

TEST(Themes, TrafficRingHandsOutOnlyTheNextFreeCar) {
    road_world w;
    theme* t = w.theme_named("theme_plain");
    // The two templates bring their pool rings along, 3 cars and 15 coins, in the order of this
    // list. The bare object added next has no ring in the pool, so the total stays at 18 rather
    // than growing or failing.
    t->traffic = {w.t.content().findTemplate("car"), w.t.content().findTemplate("coin")};
    t->traffic.emplace_back(w.t.world().createObject("no_ring_car"));
    t->prepare_theme_traffic();
    ASSERT_EQ(t->theme_traffic.size(), 3u + 15u) << "cars then coins; a template without a ring adds none";
    // Cutting the ring down to the three cars makes the wrap quick to reach: from cur_traffic 0
    // the slots handed out are 1, 2 and then 0.
    t->theme_traffic.resize(3);
    for (auto& car : t->theme_traffic) car->setActive(false);
    t->cur_traffic = 0;
    // The search looks at the slot after cur_traffic, not at cur_traffic itself. With the index at
    // 0 it is car 1 that must be busy to refuse the request; cars 0 and 2 are free, yet the ring
    // does not skip ahead to them.
    t->theme_traffic[1]->setActive(true);
    EXPECT_FALSE(t->get_traffic()) << "the next slot drives";
    EXPECT_EQ(t->cur_traffic, 0) << "the same slot is tried again";
    t->theme_traffic[1]->setActive(false);
    ASSERT_TRUE(t->get_traffic());
    EXPECT_EQ(t->cur_traffic_go.get(), t->theme_traffic[1].get());
    EXPECT_FALSE(t->cur_traffic_go->activeSelf()) << "the caller shows it";
    EXPECT_TRUE(t->get_traffic());
    EXPECT_TRUE(t->get_traffic());
    EXPECT_EQ(t->cur_traffic, 0) << "wrapped";
    t->theme_traffic.clear();
    EXPECT_FALSE(t->get_traffic()) << "an empty ring hands out nothing";
}

// Six named atmospheres held on the heap, so their addresses stay the same while the vector grows
// and the group's entries remain valid. The group starts unshuffled: a test that wants a serving
// order has to call Shuffle itself.
class Atmospheres : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) {
            atms.emplace_back(std::make_unique<theme_atmosphere>());
            atms.back()->name = "a" + std::to_string(i);
            group.atmospheres.push_back(atms.back().get());
        }
        group.name = "moods";
    }
    std::vector<std::unique_ptr<theme_atmosphere>> atms;
    theme_atmosphere_groups group;
};

TEST_F(Atmospheres, SeededShufflesRepeatAndLeaveTheGameGeneratorWhereItWas) {
    eng::Random::seed(42);
    // One draw after seeding puts the generator in the middle of its sequence. A shuffle that
    // merely seeded it with 42 again would leave a different state and be caught below.
    eng::Random::range(0, 100);
    const eng::Random::State before = eng::Random::state();
    group.Shuffle(17);
    EXPECT_EQ(eng::Random::state(), before) << "the whole generator state is back";
    const auto first = group.sortedList;
    EXPECT_EQ(first.size(), 6u);
    group.Shuffle(17);
    EXPECT_EQ(group.sortedList, first);
    group.Shuffle(18);
    EXPECT_NE(group.sortedList, first);
    // A shuffle leaves the index at -1, one before the start, so that the next get_atm steps to
    // entry 0 and no entry is skipped.
    EXPECT_EQ(group.current, -1);
    group.Shuffle();
    EXPECT_NE(eng::Random::state(), before) << "an unseeded shuffle draws from the game's sequence";
}

TEST_F(Atmospheres, GetAtmCyclesTheServingOrder) {
    EXPECT_EQ(group.get_atm(), nullptr) << "never shuffled: nothing to serve";
    group.Shuffle(3);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(group.get_atm(), group.sortedList[i]);
    // The source list now has seven entries while sortedList still has six. From index 5 the next
    // step would be 6, which exists in the source list but lies past the end of the serving order,
    // so it has to wrap to 0.
    group.atmospheres.push_back(atms[0].get());  // grew after its shuffle
    group.current = 5;
    EXPECT_EQ(group.get_atm(), group.sortedList[0]) << "bounded by the serving order";
    theme_atmosphere_groups none;
    none.Shuffle(1);
    EXPECT_EQ(none.get_atm(), nullptr);
}

TEST_F(Atmospheres, CloneCopiesEverythingButTheTimerHold) {
    theme_atmosphere a, b;
    b.fog_color = {0.1f, 0.2f, 0.3f, 1};
    b.light_intensity = 2;
    b.weather_fx = {"rain"};
    // The hold is set on the source only. As the target begins without it, a false at the end
    // shows that the copy left this one field alone.
    b.hold_atm_timer = true;
    a.clone_atmosphere(b);
    EXPECT_EQ(a.fog_color, b.fog_color);
    EXPECT_EQ(a.light_intensity, 2);
    EXPECT_EQ(a.weather_fx, b.weather_fx);
    EXPECT_FALSE(a.hold_atm_timer);
}

TEST(ThemeController, TheRoadTripPartsSideDecidesTheMirror) {
    struct Case {
        side s;
        bool flip_prefab;
        bool flipped;
    };
    // The side and the prefab's own flip combine as an exclusive or: normal keeps what the prefab
    // says, invert reverses it. An inverted trip on road_flip is therefore turned twice and comes
    // out unmirrored.
    for (Case c : {Case{side::normal, false, false}, Case{side::normal, true, true}, Case{side::invert, false, true},
                   Case{side::invert, true, false}}) {
        // Each case gets a world of its own, so no mirror or loaded template is carried over from
        // the case before.
        road_world w;
        w.start_event({c.s});
        w.TC->change_road(w.road_named(c.flip_prefab ? "road_flip" : "road_plain"));
        EXPECT_EQ(w.TC->flipped, c.flipped) << static_cast<int>(c.s) << " " << c.flip_prefab;
        proto_road_prt* proto = w.TC->cur_theme()->RPRT.get();
        EXPECT_EQ(proto->T->localScale().x, c.flipped ? -1.0f : 1.0f) << "the template follows";
    }
}

TEST(ThemeController, WithoutARunningEventTheMirrorIsACoinToss) {
    road_world w;
    int flips = 0;
    for (int i = 0; i < 200; ++i) {
        // The toss is made on every call, even though the road is the same one each time. With 200
        // tosses the mean is 100 and the standard deviation about 7, so the limits of 60 and 140
        // lie more than five deviations out and chance alone will hardly cross them.
        w.TC->change_road(w.road_named("road_plain"));
        flips += w.TC->flipped;
    }
    EXPECT_GT(flips, 60);
    EXPECT_LT(flips, 140);
    w.start_event({side::normal});
    // The event has a single road trip, so index 5 points past the list. The lookup of the side
    // must notice this and not read the entry.
    w.events->current->cur_roadtrip = 5;  // outside its road trips
    w.TC->change_road(w.road_named("road_plain"));  // side 0: no crash
}

TEST(ThemeController, OldRoadSkipsTunnelRoads) {
    road_world w;
    // The current road is set directly to give the first change a known road to leave. From there
    // plain to tunnel stores plain, tunnel to wet keeps plain, and wet to wet stores nothing.
    w.TC->cur_road = w.road_named("road_plain");
    w.TC->change_road(w.road_named("road_tunnel"));
    EXPECT_EQ(w.TC->old_road, w.road_named("road_plain"));
    w.TC->change_road(w.road_named("road_wet"));
    EXPECT_EQ(w.TC->old_road, w.road_named("road_plain")) << "the tunnel is not remembered";
    EXPECT_EQ(w.TC->cur_road, w.road_named("road_wet"));
    w.TC->change_road(w.road_named("road_wet"));
    EXPECT_EQ(w.TC->old_road, w.road_named("road_plain")) << "the same road again changes nothing";
}

TEST(ThemeController, WaterFollowsTheThemeUnlessItIgnoresAmbient) {
    road_world w;
    eng::GameObject* waterGO = w.t.find("world/water");
    water* plane = waterGO->getComponent<water>();
    // The road's height is altered before a change so that the stored level tells which change
    // took it: 4 from the wet road, still 4 after the tunnel, then 9 from the plain road.
    w.B->road_pos.y = 4;
    w.TC->change_road(w.road_named("road_wet"));
    EXPECT_EQ(w.TC->water_lvl, 4) << "the road's height when the road changed";
    EXPECT_TRUE(waterGO->activeSelf());
    EXPECT_EQ(plane->cur_theme.get(), w.theme_named("theme_wet"));

    w.B->road_pos.y = 9;
    w.TC->change_road(w.road_named("road_tunnel"));  // ignores ambient
    EXPECT_EQ(w.TC->water_lvl, 4);
    EXPECT_TRUE(waterGO->activeSelf());
    EXPECT_EQ(plane->cur_theme.get(), w.theme_named("theme_wet"));

    w.TC->change_road(w.road_named("road_plain"));  // dry: the water stays until forced off
    EXPECT_EQ(w.TC->water_lvl, 9);
    EXPECT_TRUE(waterGO->activeSelf());
    EXPECT_EQ(plane->cur_theme.get(), w.theme_named("theme_wet"));
    // Forcing does two things that the plain change left undone: it hides the plane, and it hands
    // the plane the dry theme in place of the wet one.
    w.TC->set_water(true);
    EXPECT_FALSE(waterGO->activeSelf());
    EXPECT_EQ(plane->cur_theme.get(), w.theme_named("theme_plain"));
}

TEST(ThemeController, TheWaterPlaneStandsUnderTheLowestRoadNearTheRide) {
    road_world w;
    w.TC->change_road(w.road_named("road_wet"));
    w.TC->set_water(true);
    w.hero_at(0);
    // The reset puts the road's start at -2, and the step after it places the plane from that
    // level: -2 - 1 - 0.5 = -3.5.
    w.B->reset(false);  // the water level is the road's start, -2
    w.t.step(1);
    eng::Transform* plane = w.t.find("world/water")->transform();
    EXPECT_NEAR(plane->position().y, -3.5f, 1e-4f) << "water level - 1, less 0.5: the road never dips below the level";
}

TEST(ThemeController, ABlendRunsFromThePreviousTargetAndEndsExactly) {
    road_world w;
    theme_atmosphere a, b, c;
    a.fog_color = {0, 0, 0, 1};
    b.fog_color = {1, 1, 1, 1};
    c.fog_color = {0, 0, 1, 1};
    b.light_intensity = 2;
    a.light_intensity = 0;
    w.TC->LIGHT = w.B->LIGHT;
    w.TC->ATM = &a;
    w.TC->set_atmosphere(&b, 1);
    EXPECT_EQ(w.TC->oldATM, &a);
    // At speed 1 a step of 0.25 s brings the phase to 0.25. Fog red goes a quarter of the way from
    // 0 to 1, and the light a quarter of the way from 0 to 2, which is 0.5.
    w.t.step(1, 0.25f);
    EXPECT_NEAR(eng::RenderSettings::fogColor().r, 0.25f, 1e-4f);
    EXPECT_NEAR(w.B->LIGHT->intensity, 0.5f, 1e-4f);
    w.TC->set_atmosphere(&c, 1);
    EXPECT_EQ(w.TC->oldATM, &b) << "from the previous target, not from the colours on screen";
    // Red now runs from b's 1 to c's 0, so a quarter of the way is 0.75. Blending from the 0.25 on
    // screen would have given about 0.19.
    w.t.step(1, 0.25f);
    EXPECT_NEAR(eng::RenderSettings::fogColor().r, 0.75f, 1e-4f);
    // Ten more steps add 2.5 to the phase, far past the end. It must stop at exactly 1 with c's
    // own colour, and the speed goes back to 0.5 instead of keeping the 1 asked for by the last
    // call.
    w.t.step(10, 0.25f);
    EXPECT_EQ(w.TC->atm_change_phase, 1);
    EXPECT_EQ(eng::RenderSettings::fogColor(), c.fog_color);
    EXPECT_EQ(w.TC->atm_change_speed, 0.5f);

    theme_controller empty_start;
    empty_start.set_atmosphere(&a, 1);
    EXPECT_EQ(empty_start.oldATM, nullptr) << "no atmosphere yet: nothing to blend from";
}

TEST(ThemeController, TheAtmosphereTimerRunsOnlyWhileTheHerosBikeRides) {
    road_world w;
    s_event* ev = w.start_event({side::normal});
    s_roadtrip* trip = ev->get_cur_roadtrip();
    ASSERT_TRUE(trip);
    trip->use_atmosphere = nullptr;
    trip->seed_atmosphere_timer = 100;
    theme_atmosphere a;
    w.TC->ATM = &a;
    // A phase of 1 means that no blend is under way, so what the timer does below depends on the
    // bike and the hold alone.
    w.TC->atm_change_phase = 1;
    w.TC->atm_timer = 0;

    biker* hero = w.hero_at(0);
    eng::GameObject* bo = w.t.world().createObject("hero_bike");
    bo->setActive(false);
    bike* b = bo->addComponent<bike>();
    auto* rb = bo->addComponent<eng::Rigidbody>();
    b->bike_RB = rb;
    hero->BIKE = b;
    // Started and kinematic (ridden) is the only state that runs the timer outside a place event.
    const struct {
        bool started;
        bool kinematic;
        bool runs;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        b->start_ride = c.started;
        rb->setKinematic(c.kinematic);
        // The timer is read afresh for each case, because only its growth during the step counts
        // and not its value.
        const float before = w.TC->atm_timer;
        w.t.step(1, 0.5f);
        EXPECT_EQ(w.TC->atm_timer > before, c.runs) << c.started << " " << c.kinematic;
    }
    // The last case left the bike started and kinematic, the state in which the timer runs, so
    // only the hold can be stopping it now.
    a.hold_atm_timer = true;
    const float held = w.TC->atm_timer;
    w.t.step(1, 0.5f);
    EXPECT_EQ(w.TC->atm_timer, held) << "held by the atmosphere";
}

TEST(ThemeController, TheSeededSunIsTheSameForEveryStartOfTheEvent) {
    road_world w;
    s_event* ev = w.start_event({side::normal});
    ev->light_mode = s_event::_light_mode::seed;
    ev->seed = 1234;
    eng::Random::seed(99);
    const eng::Random::State before = eng::Random::state();
    w.TC->set_light();
    EXPECT_EQ(eng::Random::state(), before);
    const float yaw = w.TC->lightANG_new.y;
    // This draw moves the game's generator on between the two calls. An equal yaw afterwards shows
    // that it comes from the event's seed and not from where the generator happens to stand.
    eng::Random::range(0, 10);
    w.TC->set_light();
    EXPECT_EQ(w.TC->lightANG_new.y, yaw);
    EXPECT_NEAR(w.B->LIGHT->transform()->eulerAngles().x, 50, 1e-3f);
    ev->light_mode = s_event::_light_mode::angle;
    ev->light_angle = 120;
    w.TC->set_light();
    EXPECT_EQ(w.TC->lightANG_new, eng::Vec3(50, 120, 0));
    const eng::Vec4 dir = eng::Shader::getGlobalVector("global_lightDir");
    // The vector handed to the shaders has length 0.75 and not 1, so it must not be taken for a
    // unit direction.
    EXPECT_NEAR(std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z), 0.75f, 1e-4f);
    EXPECT_GT(dir.x, 0);
    w.events->current = nullptr;
    w.TC->set_light();
    EXPECT_EQ(w.TC->lightANG_new, eng::Vec3(50, 0, 0)) << "no event: yaw 0";
}

TEST(ThemeController, WeatherEffectsEmitByName) {
    road_world w;
    eng::GameObject* rainGO = w.t.world().createObject("rain");
    eng::GameObject* snowGO = w.t.world().createObject("snow");
    auto* rain = rainGO->addComponent<eng::ParticleSystem>();
    auto* snow = snowGO->addComponent<eng::ParticleSystem>();
    w.TC->weather_fxs = {rain, snow};
    theme_atmosphere wet;
    // Effects are matched by the name of the object that carries the particle system. Those the
    // atmosphere does not list are switched off, and set_PS_off later stops rain although the
    // atmosphere still lists it.
    wet.weather_fx = {"rain"};
    w.TC->ATM = &wet;
    w.TC->set_PS();
    EXPECT_TRUE(rain->emission.enabled);
    EXPECT_FALSE(snow->emission.enabled);
    w.TC->set_PS_off();
    EXPECT_FALSE(rain->emission.enabled);
}

}  // namespace
