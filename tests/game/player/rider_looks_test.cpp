// Rider looks: the face switcher on the head's first child with its blinking, and the hair bone
// that trails the rider and flutters with the speed of the bike that carries him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/time/Random.h"
#include "game/player/_face_group.h"
#include "game/player/_faces.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/biker_hair.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"
#include "tests/support/TestWorld.h"

namespace {

// The tests tell faces apart by mesh name alone, so the shape can be the same box for all of them.
eng::MeshDesc named_box(const std::string& name) {
    eng::MeshDesc d;
    d.name = name;
    d.primitive = eng::MeshPrimitive::Box;
    return d;
}

// A rider with a head; `with_face_child` gives the head its face as first child. Another mesh
// filter ("spare") can stand in as the scene's face holder.
struct face_world {
    testing_support::TestWorld t;
    // F is handed the address of this member, so a face_world has to stay where it was constructed
    // and must not be copied or moved.
    _face_group group;
    _faces* F = nullptr;
    eng::MeshFilter* face = nullptr;
    eng::MeshFilter* spare = nullptr;

    // The two flags choose the possible sources of the face: a first child under the head, and an
    // MFface link to "spare" written into the scene. The fixed seed makes the drawn blink times
    // repeat from run to run.
    explicit face_world(bool with_face_child = true, bool scene_holder = false) {
        eng::Random::seed(3);
        // The helmet carries a mesh filter too, so a search that took the wrong child would still
        // find one, and the pointer comparison in the tests would show it.
        const std::string head_children = with_face_child ? R"([{"name": "face", "components": [{"type": "MeshFilter", "mesh": "box"}]},
                                                               {"name": "helmet", "components": [{"type": "MeshFilter", "mesh": "sphere"}]}])"
                                                           : "[]";
        EXPECT_TRUE(t.build(R"([{"name": "rider", "components": [
              {"type": "biker", "head": {"ref": "rider/head"}},
              {"type": "_faces")" + std::string(scene_holder ? R"(, "MFface": {"ref": "spare", "type": "MeshFilter"})" : "") + R"(}],
            "children": [{"name": "head", "children": )" + head_children + R"(}]},
            {"name": "spare", "components": [{"type": "MeshFilter", "mesh": "sphere"}]}])"));
        group.meshs = {named_box("face_standart"), named_box("face_standart_blink"), named_box("face_out"), named_box("face_smile")};
        F = t.find("rider")->getComponent<_faces>();
        // The group is linked after the build but before the first step, because the tests expect
        // the standard face to be showing once that step has run.
        F->face_group = &group;
        if (with_face_child) face = t.find("rider/head/face")->getComponent<eng::MeshFilter>();
        spare = t.find("spare")->getComponent<eng::MeshFilter>();
    }
    // A missing filter and a missing mesh both read as an empty name, so the tests can compare
    // names without checking pointers first.
    std::string shown(eng::MeshFilter* mf) const { return mf && mf->sharedMesh() ? mf->sharedMesh()->name : ""; }
};

TEST(RiderFaces, StartTakesTheHeadsFirstChildAndShowsTheStandardFace) {
    struct Case {
        const char* what;
        bool face_child, scene_holder;
        // False means that the expected holder is "spare", which is the case where the head has no
        // child to offer.
        bool holder_is_face;  // else the scene's holder is kept
    };
    for (Case c : {Case{"the head's first child", true, false, true},
                   Case{"the first child wins over the scene's holder", true, true, true},
                   Case{"no child: the scene's holder stays", false, true, false}}) {
        SCOPED_TRACE(c.what);
        face_world w(c.face_child, c.scene_holder);
        w.t.step();
        eng::MeshFilter* expected = c.holder_is_face ? w.face : w.spare;
        EXPECT_EQ(w.F->MFface.get(), expected);
        EXPECT_EQ(w.shown(expected), "face_standart");
        EXPECT_TRUE(w.F->blinking);
        // The 0.02 of slack is slightly more than one frame of 1/60 s (about 0.0167).
        EXPECT_GE(w.F->blick_timer, 0.5f - 0.02f) << "the first frame drew the next blink";
    }
    // With neither a child nor a scene link there is no holder at all, and 30 frames must pass
    // without one being made up.
    face_world none(false, false);
    none.t.step(30);
    EXPECT_EQ(none.F->MFface.get(), nullptr);
    EXPECT_EQ(none.shown(none.spare), "") << "without a holder the face never changes";
}

TEST(RiderFaces, SetFaceSwapsByNameAndOnlyTheStandardFacesBlink) {
    struct Case {
        const char* what;
        // The starting state is a face plus a flag given separately, because some cases need a
        // pair that set_face would not produce by itself.
        const char* before;  // shown and blinking as set_face left them
        bool blinking_before;
        const char* name;
        const char* after;
        bool blinking_after;
    };
    for (Case c : {Case{"another face stops the blinking", "face_standart", true, "face_out", "face_out", false},
                   Case{"the smile stops it too", "face_standart", true, "face_smile", "face_smile", false},
                   Case{"the standard face starts it again", "face_out", false, "face_standart", "face_standart", true},
                   Case{"so does the blink face", "face_smile", false, "face_standart_blink", "face_standart_blink", true},
                   Case{"the face shown already: nothing, not even the flag", "face_standart", false, "face_standart", "face_standart", false},
                   Case{"a name the group lacks: nothing", "face_out", false, "face_angry", "face_out", false}}) {
        SCOPED_TRACE(c.what);
        face_world w;
        w.t.step();
        w.F->set_face(c.before);
        // set_face changes the flag on its own, so it is overwritten after the first call. In the
        // fifth case the standard face is showing with the flag forced to false; the repeated call
        // must leave it false, which proves that the same face is skipped entirely.
        w.F->blinking = c.blinking_before;
        w.F->set_face(c.name);
        EXPECT_EQ(w.shown(w.face), c.after);
        EXPECT_EQ(w.F->blinking, c.blinking_after);
    }
    face_world w;
    w.t.step();
    // The step before this has already put the standard face up, so a call without a group has
    // something to leave unchanged.
    w.F->face_group = nullptr;
    w.F->set_face("face_out");
    EXPECT_EQ(w.shown(w.face), "face_standart") << "no face group: nothing changes";
}

TEST(RiderFaces, BlinksLastATenthAndTheEyesStayOpenBetween04And29Seconds) {
    face_world w;
    const float dt = 1.0f / 60.0f;
    std::vector<float> blinks, opens;
    std::string last = "face_standart";
    float since = 0;
    // 7200 frames make 120 s. Even if the eyes stayed open for 2.9 s every time, a full cycle
    // would take 3.0 s, which gives about the 40 blinks asked for below.
    for (int i = 0; i < 60 * 120; ++i) {
        w.t.step(1, dt);
        since += dt;
        const std::string now = w.shown(w.face);
        // When the name changes, the time gathered so far belongs to the face that has just gone,
        // so `last` picks the list. A stretch still running when the loop ends is not recorded.
        if (now == last) continue;
        (last == "face_standart_blink" ? blinks : opens).push_back(since);
        last = now;
        since = 0;
    }
    opens.erase(opens.begin());  // the first open stretch starts with the world, not with a blink
    // This also protects the iterators read below: open stretches and blinks alternate, so 40
    // blinks leave at least 39 open stretches after the first is removed.
    ASSERT_GE(blinks.size(), 40u);
    // A change is seen only at the end of a frame, so a length can be off by one dt; the extra
    // 1e-4 covers the rounding of the summed time.
    for (float b : blinks) EXPECT_NEAR(b, 0.1f, dt + 1e-4f);
    const auto [lo, hi] = std::minmax_element(opens.begin(), opens.end());
    EXPECT_GE(*lo, 0.4f - dt - 1e-4f);
    EXPECT_LE(*hi, 2.9f + dt + 1e-4f);
    // The two limits lie 0.5 s inside the range of 0.4 to 2.9, so intervals bunched around one
    // value would fail at least one of them.
    EXPECT_LT(*lo, 0.9f) << "the intervals are drawn over the whole range";
    EXPECT_GT(*hi, 2.4f);
    w.F->set_face("face_out");
    // Five seconds outlast the longest open stretch of 2.9 s, so a blink still pending would have
    // replaced the face by now.
    w.t.step(60 * 5, dt);
    EXPECT_EQ(w.shown(w.face), "face_out") << "no blinking while knocked out";
}

TEST(RiderFaces, EveryShippedRiderHasItsFacesOnTheHeadsFirstChild) {
    ride_testing::ride_world r;
    for (const char* name : {"biker_hero", "biker_nomad", "biker_ghost"}) {
        SCOPED_TRACE(name);
        eng::GameObject* tpl = r.content.findTemplate(name);
        // An unknown template gives a null rider instead of a call on null. The ASSERT then ends
        // the whole test, so the riders later in the list go unchecked, and the trace names the
        // one that failed.
        eng::GameObject* rider = tpl ? r.world.instantiate(tpl) : nullptr;
        ASSERT_NE(rider, nullptr);
        // The head's child becomes the face holder when the rider starts, so a step has to run
        // before MFface is compared.
        r.step();
        biker* b = rider->getComponent<biker>();
        _faces* F = b->FACES.get();
        // The order matters: the links are tested first, so that child(0) and set_face below have
        // something to work on.
        ASSERT_TRUE(F && F->face_group && b->head && b->head->childCount() > 0);
        EXPECT_EQ(F->MFface.get(), b->head->child(0)->gameObject()->getComponent<eng::MeshFilter>());
        for (const char* face : {"face_standart", "face_standart_blink", "face_out", "face_smile", "face_scary", "face_scary_blink"}) {
            F->set_face(face);
            ASSERT_TRUE(F->MFface->sharedMesh());
            EXPECT_EQ(F->MFface->sharedMesh()->name, face);
            // A plain box has 12 triangles, so a placeholder mesh with the right name would not
            // pass.
            EXPECT_GT(F->MFface->sharedMesh()->triangleCount(), 100u);
        }
        EXPECT_NE(rider->getComponentInChildren<biker_hair>(), nullptr);
    }
}

// ---- hair ------------------------------------------------------------------------------------

float degrees_between(eng::Quat a, eng::Quat b) { return eng::Quat::angle(a, b); }

struct hair_world : ride_testing::ride_world {
    biker_hair* H = nullptr;
    // The base constructor has finished by now, so the hero is already loaded. H stays null if he
    // has no hair component.
    hair_world() { H = hero->gameObject()->getComponentInChildren<biker_hair>(); }
    // Rest is compared as a rotation, since Euler angles can differ in number (359 and -1) and
    // still mean the same pose.
    eng::Quat rest() const { return eng::Quat::euler(H->start_euler); }
    // This is the offset from the rider to the trailing point, with x dropped because the one-unit
    // limit covers y and z alone.
    eng::Vec3 trail() const {
        eng::Vec3 o = H->lerp_pos - hero->transform()->position();
        o.x = 0;
        return o;
    }
};

TEST(RiderHair, TheTrailingPointStaysWithinOneUnitAcrossAndUp) {
    hair_world w;
    ASSERT_NE(w.H, nullptr);
    EXPECT_EQ(w.H->BIKER.get(), w.hero);
    EXPECT_EQ(w.H->TR.get(), w.H->transform());
    // A standing rider: a point thrown far off comes back to exactly one unit, its x ignored.
    w.step(30);  // the bike has settled on the road where the reset put it
    // Across and up the point is sqrt(16 + 36), about 7.2 units away. Pulled in to length 1 it
    // becomes roughly (0.55, -0.83), which keeps the ratio of 4 to -6.
    w.H->lerp_pos = w.hero->transform()->position() + eng::Vec3{-30, 4, -6};
    w.step();
    EXPECT_NEAR(w.trail().length(), 1, 1e-4f);
    EXPECT_NEAR(w.trail().y / w.trail().z, 4.0f / -6.0f, 0.02f) << "pulled in along its own direction";
    // Riding, steering, thrown off again now and then: never beyond one unit at the hair's step
    // (the rider moves on a little after it within the same frame).
    w.press(1);
    for (int i = 0; i < 240; ++i) {
        if (i % 60 == 0) w.H->lerp_pos = w.hero->transform()->position() + eng::Vec3{-3, 4, -6};
        // Both branches advance exactly one frame. Out of every 80 frames the first 30 steer, to
        // side 1 from frame 0, to side -1 from frame 80, and to side 1 again from frame 160.
        if (i % 80 < 30) w.press(i % 160 < 80 ? 1.0f : -1.0f);
        else w.step();
        EXPECT_LE(w.trail().length(), 1.15f) << "frame " << i;
    }
}

TEST(RiderHair, AtStandstillTheBoneRestsAndAtSpeedItFlutters) {
    hair_world w;
    w.step(60);
    EXPECT_LT(degrees_between(w.H->TR->localRotation(), w.rest()), 0.05f) << "a standing bike: rest pose";
    w.press(1);
    // Three seconds of riding let the bike gain speed before the measuring starts.
    w.step(180);
    // `moved` is the largest angle away from rest and `flutter` the largest change between two
    // frames. Both are needed: hair frozen in a blown-back pose would satisfy the first but not
    // the second.
    float moved = 0, flutter = 0;
    eng::Quat last = w.H->TR->localRotation();
    for (int i = 0; i < 60; ++i) {
        w.step();
        moved = std::max(moved, degrees_between(w.H->TR->localRotation(), w.rest()));
        flutter = std::max(flutter, degrees_between(w.H->TR->localRotation(), last));
        last = w.H->TR->localRotation();
    }
    // With the factor 0.065 checked in the passenger test, 0.5 corresponds to a forward speed of
    // about 7.7.
    EXPECT_GT(w.H->speed_go, 0.5f);
    EXPECT_GT(moved, 20.0f) << "the wind pose holds at full speed";
    EXPECT_GT(flutter, 0.1f) << "and it keeps moving";
}

TEST(RiderHair, ADriverWithAPassengerRestsWhileThePassengerFlutters) {
    hair_world w;
    eng::GameObject* tpl = w.content.findTemplate("biker_nomad");
    ASSERT_NE(tpl, nullptr);
    biker* passenger = w.world.instantiate(tpl)->getComponent<biker>();
    w.step();
    biker_hair* PH = passenger->gameObject()->getComponentInChildren<biker_hair>();
    ASSERT_NE(PH, nullptr);
    w.press(1);
    w.step(120);
    // The link is made by hand and from both sides: the bike knows its passenger, and the
    // passenger knows the bike carrying him.
    w.B->BACKBIKER = passenger;
    passenger->BACKBIKE = w.B;
    // The driver's hair was already blowing after the 120 frames alone, so it gets four seconds to
    // settle back to rest.
    w.step(240);
    EXPECT_LT(degrees_between(w.H->TR->localRotation(), w.rest()), 0.05f) << "the driver's hair hangs at rest";
    // A forward speed of 20 would give 1.3, and the upper limit of 2 is reached at about 30.8.
    EXPECT_NEAR(PH->speed_go, std::clamp(0.065f * w.B->OBJ->veloc.x, 0.0f, 2.0f), 0.05f) << "the carrying bike's speed";
    EXPECT_GT(degrees_between(PH->TR->localRotation(), eng::Quat::euler(PH->start_euler)), 20.0f);
    w.B->BACKBIKER = nullptr;
    passenger->BACKBIKE = nullptr;
}

TEST(RiderHair, ThePhaseWrapsToZeroAbove1000) {
    hair_world w;
    w.press(1);
    w.step(120);
    // The phase is put just below the limit, with speed and wind set high, so that one step
    // carries it past 1000.
    w.H->hair_timer = 999.99f;
    w.H->speed_go = 2;
    w.H->wind_force = 1;
    w.step();
    // Exactly zero is expected, so the part above 1000 is dropped rather than carried over.
    EXPECT_EQ(w.H->hair_timer, 0);
    w.step();
    EXPECT_GT(w.H->hair_timer, 0);
    EXPECT_LT(w.H->hair_timer, 1);
}

}  // namespace
