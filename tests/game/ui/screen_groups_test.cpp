// Screen groups: the current group and its history, the direct, next and delayed switches, the
// overlays, what showing a group does to time and to the info texts, and the elements that
// switch themselves off. A small world of a few groups, then the shipped pause screen and the
// coin glow in the ride.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayReport.h"
#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_edge_glow.h"
#include "game/ui/nui_element.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_infopart.h"
#include "tests/game/player/ride_world.h"
#include "tests/support/TestWorld.h"

// Writes down the group callbacks bound to it and counts its own object's switching on.
class group_probe : public eng::Behaviour {
public:
    // Never set back, so a test takes a reading first and compares with it.
    int enables = 0;
    template <class V> void fields(V& v) { v("enables", enables); }
    // Makes note callable under its name, which is how the group events in the scene text reach
    // it.
    template <class M> static void methods(M& m) { m("note", &group_probe::note); }
    void note(const std::string& what) { calls().push_back(what); }
    void onEnable() override { ++enables; }
    // One list for all probes. It is static and so lives on from test to test; SetUp empties it
    // before each one.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> list;
        return list;
    }
};
ENG_KIND(group_probe)

namespace {

using eng::Vec3;

// A group whose start, update and end callbacks write "<name> start" and so on, with one plain
// element "panel" (authored switched on) and any flags given.
std::string group(const std::string& name, const std::string& flags = "", const std::string& more_elements = "") {
    // flags and more_elements are pasted into the text as they are, so flags must end with a comma
    // and more_elements must begin with one. The child "own" is created in each group but is
    // switched by the group only where more_elements lists it, as "shared" does.
    auto note = [&](const char* what) {
        return R"([{"target": {"ref": "log", "type": "group_probe"}, "method": "note", "arg": ")" + name + " " + what + R"("}])";
    };
    return R"({"name": ")" + name + R"(", "components": [{"type": "nui_group", )" + flags +
           R"("nui_elements": [{"ref": "ui/groups/)" + name + R"(/panel"})" + more_elements + R"(],
             "start_event": )" + note("start") + R"(, "update_event": )" + note("update") + R"(, "end_event": )" + note("end") + R"(}],
           "children": [{"name": "panel", "components": [{"type": "group_probe"}]},
                        {"name": "own", "components": [{"type": "nui_element"}, {"type": "group_probe"}]}]})";
}

class ScreenGroups : public ::testing::Test {
protected:
    // Builds the small scene, then puts a bare hub holding just the controller in G::AME, and only
    // then starts the screen groups. manualStart comes last because it collects the groups, which
    // hide themselves, so each test begins with no screen shown.
    void SetUp() override {
        group_probe::calls().clear();
        const std::string scene = R"([
          {"name": "log", "components": [{"type": "group_probe"}]},
          {"name": "ui", "components": [{"type": "nui", "nui_groups_root": {"ref": "ui/groups"}}],
           "children": [
             {"name": "groups", "children": [)" +
                                  group("menu") + "," + group("pause", R"("pause_control": "pause", "hide_info": false, )") + "," +
                                  group("game", R"("pause_control": "unpause", "hide_info": false, )") + "," +
                                  R"({"name": "stray", "children": [{"name": "panel"}]},)" +
                                  group("shared", "", R"(, {"ref": "ui/groups/shared/own"})") + R"(]},
             {"name": "controller", "components": [{"type": "nui_controller", "info_part_root": {"ref": "ui/info_root"},
               "info_parts": [{"ref": "ui/info_root/t0", "type": "nui_infopart"}, {"ref": "ui/info_root/t1", "type": "nui_infopart"}]}]},
             {"name": "info_root", "position": [0, 0, 0], "children": [
               {"name": "t0", "active": false, "components": [{"type": "nui_infopart"}]},
               {"name": "t1", "active": false, "components": [{"type": "nui_infopart"}]}]}
           ]}
        ])";
        ASSERT_TRUE(t.build(scene)) << t.diagnostics().errors().front();
        ui = t.find("ui")->getComponent<nui>();
        hub.NUIcontroller = t.find("ui/controller")->getComponent<nui_controller>();
        G::AME = &hub;
        ui->manualStart();
    }
    // hub is a member of the fixture and goes away with it, so the global pointer must not keep
    // its address.
    void TearDown() override { G::AME = nullptr; }

    // Judges a group by its "panel", which the scene authors switched on, so a hidden panel was
    // hidden by the group. The name must be one that exists in the scene, since the found object
    // is used unchecked.
    bool shown(const std::string& name) const { return t.find("ui/groups/" + name + "/panel")->activeSelf(); }
    // Swapping hands over the list and leaves an empty one, so each check sees only the callbacks
    // since the last take.
    std::vector<std::string> take_calls() {
        std::vector<std::string> out;
        out.swap(group_probe::calls());
        return out;
    }
    using Calls = std::vector<std::string>;

    testing_support::TestWorld t;
    G hub;
    nui* ui = nullptr;
};

TEST_F(ScreenGroups, EveryGroupStartsHiddenAndAChildWithoutAGroupIsNoScreen) {
    std::vector<std::string> names;
    for (const auto& g : ui->nui_groups) names.push_back(g->gameObject()->name);
    EXPECT_EQ(names, (Calls{"menu", "pause", "game", "shared"})) << "the child without a group is left out, the order kept";
    for (const char* name : {"menu", "pause", "game", "shared"}) EXPECT_FALSE(shown(name)) << name << " hides itself when created";
    EXPECT_EQ(ui->cur_group, "");
    // "stray" has a panel but no nui_group. Neither the overlay call nor the switch finds a group
    // for the name, and the panel keeps its authored state.
    ui->add_group("stray");
    ui->show_group("stray");
    EXPECT_TRUE(t.find("ui/groups/stray/panel")->activeSelf()) << "not a screen: nothing switches it";
    EXPECT_EQ(ui->cur_group, "stray") << "an unknown name still becomes current";
    EXPECT_EQ(ui->cur_group_S.get(), nullptr);
    t.step();
    EXPECT_TRUE(take_calls().empty()) << "no group, no per-frame callback";
}

TEST_F(ScreenGroups, TheHistoryKeepsTenNamesAndBackWalksItWithoutPushing) {
    // Back twice from menu -> pause -> game.
    ui->show_group("menu");
    ui->show_group("pause");
    ui->show_group("game");
    // Back drops the newest name and shows the one before it: menu, pause, game becomes menu,
    // pause. The group left is still noted in last_group.
    ui->previous_group();
    EXPECT_EQ(ui->cur_group, "pause");
    EXPECT_EQ(ui->last_group, "game");
    EXPECT_TRUE(shown("pause"));
    EXPECT_FALSE(shown("game"));
    ui->previous_group();
    EXPECT_EQ(ui->cur_group, "menu");
    EXPECT_EQ(ui->history, (Calls{"menu"})) << "Back pushes nothing";
    take_calls();
    ui->previous_group();
    EXPECT_EQ(ui->cur_group, "menu") << "one entry: nothing to go back to";
    EXPECT_TRUE(take_calls().empty());

    // Eleven switches (the first is the menu above): the oldest name falls out.
    for (const char* name : {"pause", "game", "a", "b", "c", "d", "e", "f", "g", "shared"}) ui->show_group(name);
    EXPECT_EQ(ui->history, (Calls{"pause", "game", "a", "b", "c", "d", "e", "f", "g", "shared"}));
    int steps = 0;
    // Ten names are kept and the newest is current, so nine calls move and the last three of the
    // twelve find a single entry and change nothing.
    for (int i = 0; i < 12; ++i) {
        const std::string before = ui->cur_group;
        ui->previous_group();
        if (ui->cur_group != before) ++steps;
    }
    EXPECT_EQ(steps, 9) << "back through the nine earlier names";
    EXPECT_EQ(ui->cur_group, "pause");
    EXPECT_EQ(ui->history, (Calls{"pause"}));
}

TEST_F(ScreenGroups, ShowingTheCurrentGroupDoesNothingButTheTwoNameFormStillStoresNext) {
    ui->show_group("menu");
    take_calls();
    ui->show_group("menu");
    ui->show_group("menu", "game");
    EXPECT_TRUE(take_calls().empty()) << "no callbacks";
    EXPECT_EQ(ui->history, (Calls{"menu"})) << "no push";
    EXPECT_EQ(ui->last_group, "");
    EXPECT_EQ(ui->show_next_group, "game") << "stored all the same";
    // next_group uses the name stored by the call that otherwise did nothing, then clears it. The
    // old group's end callback comes before the new one's start.
    ui->next_group();
    EXPECT_EQ(ui->cur_group, "game");
    EXPECT_EQ(ui->last_group, "menu");
    EXPECT_EQ(ui->show_next_group, "");
    EXPECT_EQ(ui->history, (Calls{"menu", "game"}));
    EXPECT_EQ(take_calls(), (Calls{"menu end", "game start"}));
}

TEST_F(ScreenGroups, NextGroupMovesOnOnlyToAnotherName) {
    struct Case {
        const char* current;
        const char* next;
        const char* then_current;
        const char* then_next;
        size_t history;
    };
    // The comparison is by name alone. An empty next name differs from "menu", so it is a real
    // switch and is recorded, giving two history entries; from "" to "" the names are equal and
    // nothing is recorded.
    const Case cases[] = {
        {"menu", "menu", "menu", "menu", 1},  // the same name: nothing, the next name stays
        {"menu", "", "", "", 2},              // no next name: no group at all
        {"menu", "pause", "pause", "", 2},
        {"", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> '" + c.next + "'");
        // The name is cleared by hand and applied with show_cur, because a switch to "" through
        // show_group would add an entry to the history the rows count.
        ui->cur_group.clear();
        ui->history.clear();
        ui->show_cur();
        if (*c.current) ui->show_group(c.current);
        ui->show_next_group = c.next;
        ui->next_group();
        EXPECT_EQ(ui->cur_group, c.then_current);
        EXPECT_EQ(ui->show_next_group, c.then_next);
        EXPECT_EQ(ui->history.size(), c.history);
        EXPECT_EQ(shown("menu"), ui->cur_group == "menu");
        EXPECT_EQ(ui->cur_group_S.get() != nullptr, !ui->cur_group.empty());
    }
}

TEST_F(ScreenGroups, TheResumeFromThePauseComesAQuarterSecondOfRealTimeLater) {
    ui->show_group("game");
    ui->show_group("pause");
    ASSERT_EQ(eng::Time::timeScale(), 0) << "the pause stops time";
    take_calls();
    ui->pause_to_game();
    EXPECT_FALSE(shown("pause")) << "every group goes at once";
    EXPECT_FALSE(shown("game"));
    EXPECT_EQ(ui->cur_group, "game");
    EXPECT_EQ(ui->last_group, "pause");
    EXPECT_EQ(ui->history.back(), "game");
    // For the length of the delay the name and the group differ: cur_group already says "game",
    // while cur_group_S stays on the pause until the timer runs out.
    EXPECT_EQ(ui->cur_group_S->gameObject()->name, "pause") << "the old group is still the one stepped";
    EXPECT_TRUE(take_calls().empty());

    // 1/64 has an exact binary form, so the sum carries no rounding: 15 frames make 0.234375,
    // still short of 0.25, and the 16th reaches it.
    const float frame = 1.0f / 64;  // 16 frames make the quarter second exactly
    t.step(15, frame);
    EXPECT_EQ(take_calls(), Calls(15, "pause update")) << "the hidden pause keeps its per-frame callback while time stands";
    EXPECT_EQ(eng::Time::timeScale(), 0);
    t.step(1, frame);
    // The switch happens before the per-frame callback of the same step, so the new group is
    // already updated in the frame it appears and the old one is not.
    EXPECT_EQ(take_calls(), (Calls{"pause end", "game start", "game update"}));
    EXPECT_TRUE(shown("game"));
    EXPECT_EQ(eng::Time::timeScale(), 1) << "the game group unpauses";
    // The last "game" was recorded when pause_to_game was called; the expiry of the timer adds no
    // second one.
    EXPECT_EQ(ui->history, (Calls{"game", "pause", "game"}));
}

TEST_F(ScreenGroups, ADelayedSwitchToTheCurrentNameShowsItAgainAndADirectSwitchDoesNotCancelOne) {
    ui->show_group("menu");
    take_calls();
    ui->delay_show_group("menu", 0.25f);
    EXPECT_FLOAT_EQ(ui->delay_show_group_timer, 0.25f) << "the timer is set even so";
    EXPECT_TRUE(shown("menu")) << "nothing is hidden";
    EXPECT_EQ(ui->history, (Calls{"menu"}));
    t.step(16, 1.0f / 64);
    // Fifteen frames of waiting, then the frame in which the timer ends: the group is closed,
    // opened again and updated in one step.
    Calls want(15, "menu update");
    want.insert(want.end(), {"menu end", "menu start", "menu update"});
    EXPECT_EQ(take_calls(), want);
    EXPECT_TRUE(shown("menu"));

    ui->delay_show_group("pause", 0.25f);
    // The timer does not remember a name. The direct switch changes cur_group from "pause" to
    // "game" while the timer keeps running, so at its end "game" is shown once more and "pause"
    // never starts.
    ui->show_group("game");
    EXPECT_TRUE(shown("game")) << "the direct switch at once";
    t.step(16, 1.0f / 64);
    const Calls calls = take_calls();
    // Makes sure the last three entries can be cut off below and that the first entry is not one
    // of them.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "menu end");
    EXPECT_EQ(Calls(calls.end() - 3, calls.end()), (Calls{"game end", "game start", "game update"}))
        << "the expired timer shows the then current group again";
    EXPECT_EQ(ui->cur_group, "game");
}

TEST_F(ScreenGroups, OverlaysShowWithoutBecomingCurrentAndAnySwitchHidesThem) {
    ui->show_group("menu");
    take_calls();
    ui->add_group("pause");
    EXPECT_TRUE(shown("pause"));
    EXPECT_TRUE(shown("menu"));
    EXPECT_EQ(eng::Time::timeScale(), 0) << "an overlay's pause control applies too";
    EXPECT_EQ(ui->cur_group, "menu");
    EXPECT_EQ(ui->cur_group_S->gameObject()->name, "menu");
    EXPECT_EQ(ui->history, (Calls{"menu"}));
    EXPECT_EQ(ui->last_group, "");
    t.step(2);
    ui->remove_group("pause");
    EXPECT_FALSE(shown("pause"));
    EXPECT_EQ(take_calls(), (Calls{"pause start", "menu update", "menu update"})) << "no per-frame and no end callback";

    ui->add_group("pause");
    // An unknown name is accepted by both calls without effect: no callback shows up in the list
    // checked below.
    ui->add_group("nowhere");
    ui->remove_group("nowhere");
    ui->show_group("game");
    EXPECT_FALSE(shown("pause")) << "the switch hides every overlay";
    EXPECT_FALSE(shown("menu"));
    EXPECT_EQ(take_calls(), (Calls{"pause start", "menu end", "game start"}));
}

TEST_F(ScreenGroups, TheEmptyNameHidesEveryGroupOverlaysIncludedAndIsRecordedLikeAnyOther) {
    ui->show_group("menu");
    ui->add_group("shared");
    take_calls();
    // Only the current group gets its end callback. The overlay "shared" is hidden by the same
    // call but is told nothing, just as when it is removed.
    ui->show_group("");
    for (const char* name : {"menu", "shared", "pause", "game"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(ui->cur_group, "");
    EXPECT_EQ(ui->last_group, "menu");
    EXPECT_EQ(ui->history, (Calls{"menu", ""}));
    EXPECT_EQ(ui->cur_group_S.get(), nullptr);
    EXPECT_EQ(take_calls(), (Calls{"menu end"})) << "the old group ends, nothing starts";
}

TEST_F(ScreenGroups, GroupsThatHideTheInfoTextsMoveThemOutOfViewAndBack) {
    eng::Transform* root = t.find("ui/info_root")->transform();
    // A start away from zero on all three axes shows that the groups set the whole position and do
    // not shift it: the first step gives (0, 600, 0), not (5, 605, 5).
    root->setLocalPosition({5, 5, 5});
    struct Step {
        const char* group;
        Vec3 root;
    };
    // "menu" sets no hide_info and still moves the texts away, so hiding is the default. A name
    // without a group leaves the root where the step before put it: "nowhere" keeps the 600 from
    // "menu", and "" keeps the 0 from "game".
    for (const Step& s : {Step{"menu", {0, 600, 0}}, Step{"pause", {0, 0, 0}}, Step{"menu", {0, 600, 0}}, Step{"nowhere", {0, 600, 0}},
                          Step{"game", {0, 0, 0}}, Step{"", {0, 0, 0}}}) {
        ui->show_group(s.group);
        EXPECT_EQ(root->localPosition(), s.root) << s.group;
    }
}

TEST_F(ScreenGroups, AnElementWithItsOwnSwitchStaysOnThroughAHideAndShowInOneFrame) {
    eng::GameObject* own = t.find("ui/groups/shared/own");
    eng::GameObject* plain = t.find("ui/groups/shared/panel");
    t.step();
    EXPECT_FALSE(own->activeSelf()) << "hidden at creation, off in its own first step";
    ui->show_group("shared");
    t.step();
    // Read after the group has been shown and stepped, so the switching on done by that is already
    // in both numbers and only show_cur can add to them.
    const int own_enables = own->getComponent<group_probe>()->enables;
    const int plain_enables = plain->getComponent<group_probe>()->enables;
    // For an element with a nui_element the group only sets status, and the element follows it in
    // its own step. Off and on within one call leaves status true, so the object never notices;
    // the plain panel is switched directly both times.
    ui->show_cur();  // hidden and shown again at once
    EXPECT_TRUE(own->activeSelf());
    EXPECT_TRUE(own->getComponent<nui_element>()->status);
    EXPECT_EQ(own->getComponent<group_probe>()->enables, own_enables) << "never switched off and on";
    EXPECT_EQ(plain->getComponent<group_probe>()->enables, plain_enables + 1) << "a plain element is";
    ui->show_group("menu");
    EXPECT_TRUE(own->activeSelf()) << "still on until its own step";
    EXPECT_FALSE(own->getComponent<nui_element>()->status);
    EXPECT_FALSE(plain->activeSelf());
    t.step();
    EXPECT_FALSE(own->activeSelf());
}

TEST_F(ScreenGroups, ClearSwitchesOffEveryInfoText) {
    eng::GameObject* texts[] = {t.find("ui/info_root/t0"), t.find("ui/info_root/t1")};
    for (eng::GameObject* go : texts) go->setActive(true);
    ui->clear();
    for (eng::GameObject* go : texts) EXPECT_FALSE(go->activeSelf()) << go->name;
}

// ---- the shipped scene ----------------------------------------------------------------------

using ride_testing::ride_world;

// Press and release get a frame each, so the key is seen going down once and is up again before
// the next key is sent.
void key(ride_world& r, eng::Key k) {
    eng::Input::queue(eng::InputEvent::keyEvent(k, true));
    r.step();
    eng::Input::queue(eng::InputEvent::keyEvent(k, false));
    r.step();
}

TEST(ScreenGroupsInTheRide, ThePauseStopsTheRideAndContinueShowsTheRideAQuarterSecondLater) {
    ride_world r;
    nui* ui = G::get(&G::NUI);
    ui->show_group("game");
    r.press(1, 30);
    // The bike has to be under way first. A bike that stood still anyway would pass the comparison
    // of positions below without the pause doing anything.
    ASSERT_TRUE(r.B->start_ride);
    key(r, eng::Key::Escape);
    ASSERT_EQ(ui->cur_group, "pause");
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_FALSE(ui->cur_group_S->hide_info) << "the info texts stay in view behind the pause";
    const float x = r.bike_pos().x;
    r.step(60);
    // Compared exactly, with no tolerance: at time scale 0 even sixty frames may not move the bike
    // by a rounding error.
    EXPECT_EQ(r.bike_pos().x, x) << "the ride stands behind the pause screen";

    eng::AudioPlayReport::setEnabled(true);
    // The counter is compared with its value before the click, so sounds counted earlier do not
    // matter.
    const long long plays = eng::AudioPlayReport::plays();
    r.world.find("ui/groups/pause/continue")->getComponent<eng::Button>()->onClick.invoke();
    EXPECT_EQ(eng::AudioPlayReport::plays(), plays + 1) << "the click";
    eng::AudioPlayReport::setEnabled(false);
    EXPECT_FALSE(r.world.find("ui/groups/pause/dim")->activeSelf()) << "the pause screen goes at once";
    // The two step counts leave room on both sides of the switch: after 14 frames the pause is
    // still the group being stepped, after 16 it is the game.
    r.step(14);
    EXPECT_EQ(ui->cur_group_S->gameObject()->name, "pause") << "a quarter second of real time, with time standing";
    r.step(2);
    EXPECT_EQ(ui->cur_group_S->gameObject()->name, "game");
    EXPECT_EQ(ui->last_group, "pause");
}

TEST(ScreenGroupsInTheRide, TheCoinGlowFlaresAlongTheScreenEdgesFadesAndStartsAgainWhenReAdded) {
    ride_world r;
    nui* ui = G::get(&G::NUI);
    ui->show_group("game");
    eng::GameObject* glow = r.world.find("ui/groups/se_take_coin/glow");
    ASSERT_NE(glow, nullptr);
    auto* fx = glow->getComponent<nui_edge_glow>();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(glow->activeSelf());
    ASSERT_EQ(fx->IMS.size(), 4u);
    // Taken away and added at once, with no frame between, so the effect begins from a known state
    // even if the overlay was already there.
    ui->remove_group("se_take_coin");
    ui->add_group("se_take_coin");
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(ui->cur_group, "game") << "an overlay";
    r.step(6);
    float brightest = fx->IMS[0]->color.a;
    EXPECT_GT(brightest, 0.5f) << "flares";

    // Each strip's opaque side (the gradient's first row: its rectangle's upper corners) lies on
    // the screen's edge, the strip running inward from it.
    eng::Vec2 screen[4];
    // Corner 0 is the lower left and corner 2 the upper right, so these two give all four sides of
    // the screen.
    r.world.find("ui/groups/se_take_coin")->getComponent<eng::RectTransform>()->canvasCorners(screen);  // covers the screen
    const float left = screen[0].x, bottom = screen[0].y, right = screen[2].x, top = screen[2].y;
    struct Edge {
        const char* name;
        int axis;  // 0: x, 1: y
        float at, inward;
    };
    // inward is the sign of the direction from the edge into the screen. With the top at 225, a
    // strip whose far corner lies at 190 gives (190 - 225) * -1 = 35, which passes the 30 asked
    // for; a strip running outward would give a negative number.
    for (const Edge& e : {Edge{"top", 1, top, -1}, Edge{"bottom", 1, bottom, 1}, Edge{"left", 0, left, 1}, Edge{"right", 0, right, -1}}) {
        SCOPED_TRACE(e.name);
        eng::Vec2 c[4];
        r.world.find(std::string("ui/groups/se_take_coin/glow/") + e.name)->getComponent<eng::RectTransform>()->canvasCorners(c);
        auto along = [&](eng::Vec2 p) { return e.axis == 0 ? p.x : p.y; };
        // Corners 1 and 2 are the upper ones of the strip's own rectangle, whichever way the strip
        // is turned, so the same pair is checked on all four edges.
        EXPECT_NEAR(along(c[1]), e.at, 0.5f);
        EXPECT_NEAR(along(c[2]), e.at, 0.5f);
        EXPECT_GT((along(c[0]) - e.at) * e.inward, 30.0f);
    }

    r.step(30);
    EXPECT_FALSE(glow->activeSelf()) << "faded out in half a second and switched off";
    // The glow has switched itself off by now, though its overlay was never removed. Removing and
    // adding the group has to switch it on again.
    ui->remove_group("se_take_coin");
    ui->add_group("se_take_coin");
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FLOAT_EQ(fx->phase, 0) << "started again";
    // Three frames put the glow in the middle of its run, so a phase of 0 after the next add is a
    // real restart and not what was left of the last one.
    r.step(3);
    ui->remove_group("se_take_coin");
    ui->add_group("se_take_coin");
    EXPECT_FLOAT_EQ(fx->phase, 0) << "a restart in its course starts it from the beginning";
}

}  // namespace
