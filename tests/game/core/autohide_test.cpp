// Auto-hide: an object is hidden once the hero has left it far enough behind (or the road has
// risen above it), in one frame out of ten, and each hiding raises its event.
#include <gtest/gtest.h>

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/autohide.h"
#include "game/ui/nui.h"
#include "tests/game/world/road_world.h"

namespace {

using road_testing::road_world;

// Counts the calls it gets from a bound event.
class hide_counter : public eng::Behaviour {
public:
    int calls = 0;
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) { m("count", &hide_counter::count); }
    void count() { ++calls; }
};

// An object standing at `pos` with an auto-hide whose event shows `marker`.
autohide* standing(road_world& w, eng::Vec3 pos, eng::GameObject* marker) {
    eng::GameObject* go = w.t.world().createObject("standing");
    go->transform()->setPosition(pos);
    auto* a = go->addComponent<autohide>();
    a->on_hide.add(marker, "SetActive", eng::EventArg::ofBool(true));
    return a;
}

// Steps until a frame whose count is a multiple of ten has run.
void past_a_tenth_frame(road_world& w) {
    w.t.step(1);
    while (eng::Time::frameCount() % 10 != 0) w.t.step(1);
}

TEST(Autohide, HidesWhatTheHeroHasLeftFarEnoughBehind) {
    struct Case {
        const char* what;
        float behind;  // how far the hero is past the object
        float depth;
        bool main_menu;
        bool reverse;
        bool hidden;
    };
    const Case cases[] = {
        {"exactly depth behind stays", 10, 10, false, false, false},
        {"half a unit more is hidden", 10.5f, 10, false, false, true},
        {"a deeper depth keeps it", 10.5f, 20, false, false, false},
        {"the main menu keeps it up to 70", 69, 10, true, false, false},
        {"the main menu hides it past 70", 70.5f, 10, true, false, true},
        {"a reverse ride hides it past 50 whatever depth says", 50.5f, 100, false, true, true},
        {"a reverse ride keeps it up to 50 whatever depth says", 49, 5, false, true, false},
        {"the hero behind the object keeps it", -20, 10, false, false, false},
    };
    road_world w;
    nui* ui = w.t.world().createObject("nui")->addComponent<nui>();
    w.g->NUI = ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->cur_group = c.main_menu ? "main_menu" : "game";
        w.PL->reverse_ride_mode = c.reverse;
        eng::GameObject* marker = w.t.world().createObject("marker");
        marker->setActive(false);
        autohide* a = standing(w, {0, 0, 0}, marker);
        a->depth = c.depth;
        w.hero_at(c.behind);
        past_a_tenth_frame(w);
        EXPECT_EQ(!a->gameObject()->activeSelf(), c.hidden);
        EXPECT_EQ(marker->activeSelf(), c.hidden) << "on_hide is raised with the hiding";
        w.t.world().destroy(a->gameObject());
        w.t.world().destroy(marker);
    }
}

TEST(Autohide, ActsOnlyInEveryTenthFrame) {
    road_world w;
    eng::GameObject* marker = w.t.world().createObject("marker");
    marker->setActive(false);
    autohide* a = standing(w, w.g->line_pos(0), marker);
    past_a_tenth_frame(w);
    w.hero_at(50);
    w.t.step(1);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "the frame after a tenth frame does not look";
    past_a_tenth_frame(w);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST(Autohide, WithYCheckHidesWhatTheRoadHasRisenAbove) {
    road_world w;
    w.B->reset(false);
    w.hero_at(-100);  // far behind: only the height test can hide
    eng::GameObject* marker = w.t.world().createObject("marker");
    for (float below : {4.0f, 6.0f}) {
        const eng::Vec3 c = w.g->line_pos(0);
        autohide* a = standing(w, c - eng::Vec3{0, below, 0}, marker);
        a->y_check = true;
        past_a_tenth_frame(w);
        EXPECT_EQ(a->gameObject()->activeSelf(), below < 5) << below << " below the centre line";
        autohide* unchecked = standing(w, c - eng::Vec3{0, below, 0}, marker);
        past_a_tenth_frame(w);
        EXPECT_TRUE(unchecked->gameObject()->activeSelf()) << "without y_check the height is not looked at";
    }
}

TEST(Autohide, OneCheckThatFindsBothReasonsRaisesOnHideOnce) {
    road_world w;
    w.B->reset(false);
    auto* counter = w.t.world().createObject("counter")->addComponent<hide_counter>();
    eng::GameObject* go = w.t.world().createObject("sunk");
    go->transform()->setPosition(w.g->line_pos(0) - eng::Vec3{0, 6, 0});
    auto* a = go->addComponent<autohide>();
    a->y_check = true;
    a->on_hide.add(counter, "count");
    w.hero_at(20);  // left behind and under the road at once
    past_a_tenth_frame(w);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(counter->calls, 1);
}

}  // namespace

ENG_KIND(hide_counter)
