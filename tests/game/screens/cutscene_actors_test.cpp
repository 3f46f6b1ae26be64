// The cut-scene's stage actors (easing into place, the side yaw, leaving, replacing) and its
// speech bubble (the queue, the pop, the tail, the speaking time).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_cutscene_bubble.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::Vec3;

// A hand-made hub with a switched-off cut-scene player (its lists only, no driver) and a stage.
class CutsceneStage : public ::testing::Test {
protected:
    // Builds a hub by hand and publishes it through G::AME, where the actors and the bubble look
    // for it. The player's object is switched off before the component is added, so the player
    // never drives anything and just lends its lists. The linear curve makes a pop's size equal
    // its phase, which lets the tests state exact numbers.
    void SetUp() override {
        ASSERT_TRUE(t.build("[]"));
        hub = std::make_unique<G>();
        hub->curves.bomb_scale = eng::AnimationCurve::linear(0, 0, 1, 1);
        G::AME = hub.get();
        eng::GameObject* pgo = t.world().createObject("player");
        pgo->setActive(false);
        player = pgo->addComponent<nui_special_place_cutscene>();
        hub->NUIplacecutscene = player;
        stage = t.world().createObject("stage")->transform();
        eng::Random::seed(7);
    }
    // The time scale and G::AME are global and outlive the fixture. Several tests pause the time,
    // and the hub is about to be destroyed, so both are put back for whatever test runs next.
    void TearDown() override {
        eng::Time::setTimeScale(1);
        G::AME = nullptr;
    }

    // Makes an actor that stands at one place and is heading for another: "at" is its present
    // local position, "pos" its goal. Both angles start turned fully to its side, so +1 gives 90,
    // -1 gives -90 and 0 gives 0. It joins obj_all but not the side lists; a test that needs those
    // fills them itself.
    nui_cutscene_obj* actor(const std::string& name, int x_side, int y_side, Vec3 at, Vec3 pos) {
        eng::GameObject* go = t.world().createObject(name, stage);
        auto* a = go->addComponent<nui_cutscene_obj>();
        a->x_side = x_side;
        a->y_side = y_side;
        a->ang = a->ang_go = static_cast<float>(x_side) * 90;
        a->TR = go->transform();
        go->transform()->setLocalPosition(at);
        a->POS = pos;
        player->obj_all.push_back(a);
        return a;
    }

    testing_support::TestWorld t;
    std::unique_ptr<G> hub;
    nui_special_place_cutscene* player = nullptr;
    eng::Transform* stage = nullptr;
};

// Euler angles are read here as 0 to 360, so a left actor at -50 comes back as 310; folding values
// above 180 gives 310 - 360 = -50 and makes left and right comparable.
float yaw(const nui_cutscene_obj* a) {
    float y = a->transform()->localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// The turn is eased twice: ang closes in on 50 degrees, and ang_go, which is what the transform
// shows, closes in on ang. A frame covers ten times its length as a fraction of the gap, so 0.02 s
// covers 0.2 of it.
TEST_F(CutsceneStage, ASideActorEasesToItsPlaceAndTurnsFromNinetyToFiftyDegrees) {
    nui_cutscene_obj* right = actor("keeper", +1, 0, {0, 0, 2.2f}, {0, 0, 1});
    nui_cutscene_obj* left = actor("hero", -1, 0, {0, 0, -2.2f}, {0, 0, -1});
    t.step(1, 0.02f);
    EXPECT_NEAR(right->ang, 82, 1e-4f);  // 90 + (50 - 90) * 0.2
    // The shown angle chases the value ang has just taken: 90 + (82 - 90) * 0.2 = 88.4.
    EXPECT_NEAR(right->ang_go, 88.4f, 1e-4f);
    EXPECT_NEAR(yaw(right), 88.4f, 1e-3f);
    // The position is eased by the same fraction: 2.2 + (1 - 2.2) * 0.2 = 1.96.
    EXPECT_NEAR(right->transform()->localPosition().z, 1.96f, 1e-5f);
    EXPECT_NEAR(left->ang_go, -88.4f, 1e-4f);

    // Paused, and on long frames clamped to 0.025 s: the stage still moves.
    eng::Time::setTimeScale(0);
    // Unclamped, a 0.1 s frame would cover the whole gap and snap to 50 degrees; clamped to 0.025
    // s it covers a quarter, from 82 to 74.
    t.step(1, 0.1f);
    EXPECT_NEAR(right->ang, 82 + (50 - 82) * 0.25f, 1e-4f);
    t.step(200, 0.02f);
    EXPECT_NEAR(yaw(right), 50, 1e-2f);
    EXPECT_NEAR(yaw(left), -50, 1e-2f);
    EXPECT_NEAR(right->transform()->localPosition().z, 1, 1e-4f);
    EXPECT_NEAR(left->transform()->localPosition().z, -1, 1e-4f);
    EXPECT_EQ(right->hide_phase, 0.0f);
}

// Each side an actor belongs to runs its own ease in the same frame. One side takes a height of 4
// down to 3.2; two sides take it on to 2.56; with no side nothing moves it at all.
TEST_F(CutsceneStage, TopAndBottomActorsMoveWithoutTurningAndAnActorOnBothSidesMovesTwice) {
    nui_cutscene_obj* top = actor("crate", 0, +1, {0, 4, 0}, {0, 0, 0});
    nui_cutscene_obj* both = actor("odd", +1, +1, {0, 4, 0}, {0, 0, 0});
    nui_cutscene_obj* still = actor("prop", 0, 0, {0, 1, 1}, {0, 0, 0});
    top->transform()->setLocalEulerAngles({0, 30, 0});
    t.step(1, 0.02f);
    EXPECT_NEAR(top->transform()->localPosition().y, 3.2f, 1e-5f);
    EXPECT_NEAR(yaw(top), 30, 1e-3f) << "only side actors turn";
    EXPECT_NEAR(both->transform()->localPosition().y, 2.56f, 1e-5f) << "4 * 0.8 * 0.8";
    EXPECT_EQ(still->transform()->localPosition(), (Vec3{0, 1, 1})) << "an actor on no side stands still";
}

// Leaving has two stages: hide_this takes the actor out of the side lists at once, so the layout
// no longer counts it there, while obj_all keeps it until its phase passes 1 and its object is
// destroyed.
TEST_F(CutsceneStage, ALeavingActorQuitsTheSideListsAtOnceAndIsDestroyedOncePastOne) {
    nui_cutscene_obj* keeper = actor("keeper", +1, 0, {0, 0, 1}, {0, 0, 1});
    nui_cutscene_obj* hero = actor("hero", -1, 0, {0, 0, -1}, {0, 0, -1});
    nui_cutscene_obj* crate = actor("crate", 0, -1, {0, 0, 0}, {0, 0, 0});
    player->obj_horizontal = {hero, keeper};
    player->obj_vertical = {crate};
    // The Ref turns false once the object is destroyed. The plain pointer would dangle then, so it
    // is not used after the last step.
    eng::Ref<nui_cutscene_obj> leaving = keeper;

    keeper->hide_this();
    crate->hide_this();
    // A phase above 0 is what marks an actor as leaving, so it starts at a small value rather than
    // at 0.
    EXPECT_FLOAT_EQ(keeper->hide_phase, 0.01f);
    ASSERT_EQ(player->obj_horizontal.size(), 1u);
    EXPECT_EQ(player->obj_horizontal[0].get(), hero);
    EXPECT_TRUE(player->obj_vertical.empty());
    EXPECT_EQ(player->obj_all.size(), 3u) << "still on stage while it leaves";

    t.step(1, 0.02f);
    // The phase grows by three per second: 0.01 + 3 * 0.02 = 0.07. The goal then shifts by half of
    // that, 0.035, towards the actor's own side.
    EXPECT_NEAR(keeper->hide_phase, 0.07f, 1e-6f);
    EXPECT_NEAR(keeper->POS.z, 1 + 0.035f, 1e-6f) << "sideways, half the phase each frame";
    EXPECT_EQ(keeper->transform()->localPosition(), keeper->POS) << "no smoothing while leaving";
    EXPECT_NEAR(crate->POS.y, -0.035f, 1e-6f) << "a bottom actor sinks";
    // Fifteen more frames of 0.06 bring 0.07 to 0.97, and the next one gives 1.03, which is past
    // the limit.
    t.step(15, 0.02f);
    ASSERT_TRUE(leaving) << "0.97: not yet";
    t.step(1, 0.02f);
    EXPECT_FALSE(leaving) << "past 1 its object is destroyed";
    // The crate started leaving in the same frame as the keeper and is gone as well; both have
    // taken themselves out of obj_all, leaving the hero.
    ASSERT_EQ(player->obj_all.size(), 1u);
    EXPECT_EQ(player->obj_all[0].get(), hero);
}

// A switched-off actor gets no frames and could never finish leaving. hide_this therefore switches
// it on again, but with the phase at 0.99, so that it goes almost at once, and already shifted by
// 5 towards each of its sides: z from -1 to -6, y from 0.5 to 5.5.
TEST_F(CutsceneStage, ASwitchedOffActorToldToLeaveReappearsHalfWayOutAndGoesWithinTwoFrames) {
    nui_cutscene_obj* keeper = actor("keeper", -1, +1, {0, 0, -1}, {0, 0.5f, -1});
    eng::Ref<nui_cutscene_obj> ref = keeper;
    keeper->gameObject()->setActive(false);
    keeper->hide_this();
    EXPECT_TRUE(keeper->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(keeper->hide_phase, 0.99f);
    EXPECT_EQ(keeper->POS, (Vec3{0, 5.5f, -6}));
    EXPECT_EQ(keeper->transform()->localPosition(), keeper->POS);
    t.step(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(player->obj_all.empty());
}

// clone_from has to carry over the movement state as well as the pose; otherwise a replacement
// made in the middle of a turn or of a departure would start over. The odd values given to the old
// actor make a field that was not copied stand out.
TEST_F(CutsceneStage, AReplacementTakesOverTheOldActorsStateNameAndPose) {
    nui_cutscene_obj* old = actor("keeper", +1, 0, {0.5f, 0.25f, 1.5f}, {0, 0, 1.2f});
    old->ang = 61;
    old->ang_go = 70;
    old->hide_phase = 0.3f;
    old->transform()->setLocalEulerAngles({0, 70, 0});
    old->transform()->setLocalScale({2, 2, 2});
    // Moving and turning the stage makes local and world coordinates differ, so a pose copied from
    // one space into the other would show up in the checks below.
    stage->setPosition({10, 1, 0});
    stage->setEulerAngles({0, 90, 0});

    eng::GameObject* go = t.world().createObject("monster_copy", stage);
    auto* copy = go->addComponent<nui_cutscene_obj>();
    copy->clone_from(old);
    // TR was not set on the copy here, so it is clone_from that points it at the copy's own
    // transform and not at the old actor's.
    EXPECT_EQ(copy->TR.get(), go->transform());
    EXPECT_EQ(go->name, "keeper");
    EXPECT_EQ(copy->x_side, 1);
    EXPECT_EQ(copy->y_side, 0);
    EXPECT_FLOAT_EQ(copy->hide_phase, 0.3f);
    EXPECT_FLOAT_EQ(copy->ang, 61);
    EXPECT_FLOAT_EQ(copy->ang_go, 70);
    EXPECT_EQ(copy->POS, (Vec3{0, 0, 1.2f}));
    const Vec3 p = go->transform()->position(), q = old->transform()->position();
    EXPECT_NEAR(Vec3::distance(p, q), 0, 1e-4f);
    EXPECT_NEAR(Vec3::distance(go->transform()->localPosition(), old->transform()->localPosition()), 0, 1e-4f);
    EXPECT_NEAR(yaw(copy), 70, 1e-2f);
    EXPECT_EQ(go->transform()->localScale(), (Vec3{2, 2, 2}));
}

// The bubble on a canvas (whose layout would put moved rectangles back) with its body, tail, two
// images and text; a linear pop curve; frames of 1/64 s, so that a pop of 1/8 s takes exactly
// eight frames.
class Bubble : public CutsceneStage {
protected:
    // 1/64 is exact in binary, so eight phase steps of 0.125 add up to exactly 1 with no rounding
    // to shift the frame in which a pop ends.
    static constexpr float kDt = 1.0f / 64;
    // The base set-up must run first, since it makes the world and the curve used here. The
    // bubble's parts are wired by hand, and the closing hide() gives each test an empty queue and
    // a bubble out of sight.
    void SetUp() override {
        CutsceneStage::SetUp();
        eng::GameObject* canvas = t.world().createObject("canvas");
        canvas->addComponent<eng::Canvas>();
        eng::GameObject* group = t.world().createObject("group", canvas->transform());
        auto* full = group->addComponent<eng::RectTransform>();
        full->anchorMin = {0, 0};
        full->anchorMax = {1, 1};
        full->sizeDelta = {0, 0};
        eng::GameObject* go = t.world().createObject("speakBUB", group->transform());
        go->addComponent<eng::RectTransform>();
        B = go->addComponent<nui_cutscene_bubble>();
        B->TR = go->transform();
        eng::GameObject* tail = t.world().createObject("tail", go->transform());
        tail->addComponent<eng::RectTransform>();
        B->tail = tail->transform();
        B->IMR1 = go->addComponent<eng::Image>();
        B->IMR2 = t.world().createObject("rim", go->transform())->addComponent<eng::Image>();
        B->TXT = t.world().createObject("text", go->transform())->addComponent<eng::Text>();
        B->hide();
    }
    bool shown() const { return B->gameObject()->activeSelf(); }
    float y() const { return B->TR->localPosition().y; }
    // Lists the texts still queued. The text on show stays at the front until it has closed, and a
    // close request appears as an empty string.
    std::vector<std::string> queue() const {
        std::vector<std::string> q;
        for (const auto& r : B->request) q.push_back(r.STR);
        return q;
    }
    nui_cutscene_bubble* B = nullptr;
};

// Follows one text through its whole life. Opening raises the bubble from 130 to 150 (130 + 20 *
// 0.125 = 132.5 after one frame), closing raises it on towards 170, and the body's opacity follows
// the phase up to 0.75.
TEST_F(Bubble, ATextPopsInInAnEighthOfASecondStaysAndACloseRequestPopsItOut) {
    // With an empty queue there is no text to close, so the request must neither be stored nor
    // bring the bubble up.
    B->clear_request();
    EXPECT_FALSE(shown()) << "nothing to close";
    EXPECT_TRUE(B->request.empty());

    B->add_request("Welcome to the motel.", nullptr, true, nullptr);
    EXPECT_TRUE(shown());
    t.step(1, kDt);
    EXPECT_EQ(B->TXT->text, "Welcome to the motel.");
    EXPECT_FLOAT_EQ(B->start_phase, 0.125f);
    EXPECT_FLOAT_EQ(y(), 132.5f);
    EXPECT_FLOAT_EQ(B->IMR1->color.a, 0.75f * 0.125f);
    EXPECT_EQ(B->IMR2->color, B->IMR1->color);
    t.step(7, kDt);
    EXPECT_FLOAT_EQ(B->start_phase, 1);
    EXPECT_FLOAT_EQ(y(), 150);
    EXPECT_EQ(B->TXT->color, eng::Color(1, 1, 1, 1));
    // Paused, the text stays up as long as nothing else is queued.
    eng::Time::setTimeScale(0);
    // A hundred frames pass at time scale 0: the bubble neither closes by itself nor drifts.
    t.step(100, kDt);
    EXPECT_FLOAT_EQ(y(), 150);
    EXPECT_EQ(B->end_phase, 0.0f);

    B->clear_request();
    // Time is still stopped here, so the closing pop runs on unscaled time: four frames of 0.125
    // reach 0.5 and a height of 160.
    t.step(4, kDt);
    EXPECT_FLOAT_EQ(B->end_phase, 0.5f);
    EXPECT_FLOAT_EQ(y(), 160);
    EXPECT_FLOAT_EQ(B->IMR2->color.a, 0.75f * 0.5f);
    t.step(4, kDt);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(B->request.empty());
    // A closed bubble is parked far above the screen as well as switched off, and its colours are
    // cleared so that nothing flashes up when it is next shown.
    EXPECT_FLOAT_EQ(y(), 3000);
    EXPECT_EQ(B->IMR1->color, eng::Color(0, 0, 0, 0));
    EXPECT_EQ(B->IMR2->color, eng::Color(0, 0, 0, 0));
    EXPECT_EQ(B->TXT->color, eng::Color(1, 1, 1, 0));
}

// The queue moves on in whole texts: one opens, closes once something waits behind it, and is
// dropped, after which the next one opens in the following frame.
TEST_F(Bubble, QueuedTextsFollowOneAnotherAndCloseRequestsBetweenThemAreSpent) {
    B->add_request("first", nullptr, false, nullptr);
    B->add_request("second", nullptr, false, nullptr);
    t.step(8, kDt);
    EXPECT_FLOAT_EQ(B->start_phase, 1);
    EXPECT_FLOAT_EQ(B->end_phase, 0.125f) << "a second text waits: it closes in the frame it is open";
    // Closing began in the eighth frame, so seven more complete it. The first text has left the
    // queue, and the second has not begun, hence the start phase of 0.
    t.step(7, kDt);
    EXPECT_EQ(queue(), (std::vector<std::string>{"second"}));
    EXPECT_EQ(B->start_phase, 0.0f);
    t.step(1, kDt);
    EXPECT_EQ(B->TXT->text, "second");
    t.step(40, kDt);
    EXPECT_FLOAT_EQ(y(), 150) << "the last text stays";

    // A close request between two texts goes with the text before it.
    B->clear_request();
    // The second text is still open at this point, so the queue reads second, close, third, close,
    // close, fourth.
    B->add_request("third", nullptr, false, nullptr);
    B->clear_request();
    B->clear_request();
    B->add_request("fourth", nullptr, false, nullptr);
    // Eight frames close the second text, which takes the one close request behind it along. The
    // two behind the third stay until that text goes.
    t.step(8, kDt);
    EXPECT_EQ(queue(), (std::vector<std::string>{"third", "", "", "fourth"}));
    // Eight frames open the third text, and its closing starts in the eighth. After nine it is a
    // quarter closed, so it needs six more, well within the sixteen that follow.
    t.step(9, kDt);
    EXPECT_EQ(B->TXT->text, "third");
    t.step(16, kDt);
    EXPECT_EQ(queue(), (std::vector<std::string>{"fourth"}));
    t.step(1, kDt);
    EXPECT_EQ(B->TXT->text, "fourth");
    EXPECT_TRUE(shown());

    // hide() drops a text in the middle of its pop together with the queue; no phase may be left
    // over for the next text.
    B->hide();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(B->request.empty());
    EXPECT_EQ(B->start_phase, 0.0f);
}

TEST_F(Bubble, TheSpeakingTimeGrowsWithTheLineBetweenAFifthAndThreeQuartersOfASecond) {
    const struct {
        std::string text;
        float seconds;
    } cases[] = {
        {"Hi.", 0.2f},
        {std::string(40, 'a'), 0.2f},
        {std::string(45, 'a'), 0.3f},
        {std::string(50, 'a'), 0.4f},
        {std::string(67, 'a'), 0.74f},
        {std::string(68, 'a'), 0.75f},
        {std::string(200, 'a'), 0.75f},
        {[] { std::string s; for (int i = 0; i < 50; ++i) s += "ж"; return s; }(), 0.4f},  // characters, not bytes
    };
    for (const auto& c : cases) {
        // No frame runs between the cases, so it is add_request itself that sets the timer, even
        // while earlier texts are still waiting to be shown.
        B->add_request(c.text, nullptr, false, nullptr);
        EXPECT_NEAR(B->speak_total_timer, c.seconds, 1e-5f) << c.text.size();
        EXPECT_GE(B->speak_culldown, 0);
        EXPECT_LE(B->speak_culldown, 0.05f);
    }
    // Drops the queued cases; otherwise the text below would wait behind them and its timing would
    // not start from a closed bubble.
    B->hide();

    // The time runs down while the text opens and is open, and stands while it closes; a close
    // request, like any request, sets it afresh (to the shortest time).
    B->add_request(std::string(60, 'a'), nullptr, false, nullptr);
    // Eight frames of 1/64 s take 0.125 s off the 0.6 s that 60 characters earn.
    t.step(8, kDt);
    EXPECT_NEAR(B->speak_total_timer, 0.6f - 0.125f, 1e-5f);
    B->clear_request();
    EXPECT_FLOAT_EQ(B->speak_total_timer, 0.2f);
    // The text has begun to close, so these two frames must leave the timer where the close
    // request put it.
    t.step(2, kDt);
    EXPECT_FLOAT_EQ(B->speak_total_timer, 0.2f);
}

// The tail's x is the speaker's z times 280, held within -280 to 280: 0.5 gives 140 and -3 gives
// -280. Without a speaker it stands in the middle. A line that wants no tail still places it but
// scales its width to 0.
TEST_F(Bubble, TheTailStandsUnderItsSpeakerUpToTheBubblesEdgeAndFollowsHim) {
    const struct {
        float z;
        bool target, tail;
        float x, scale;
    } cases[] = {
        {0.5f, true, true, 140, 1}, {2, true, true, 280, 1}, {-0.25f, true, true, -70, 1},
        {-3, true, true, -280, 1},  {1, false, true, 0, 1},  {1, true, false, 280, 0},
    };
    for (const auto& c : cases) {
        eng::Transform* speaker = t.world().createObject("speaker", stage)->transform();
        speaker->setLocalPosition({0, 0, c.z});
        // A position no case expects, so a tail that was never placed could not pass by luck.
        B->tail->setLocalPosition({9, 9, 9});
        B->add_request("line", c.target ? speaker : nullptr, c.tail, nullptr);
        t.step(1, kDt);
        EXPECT_NEAR(B->tail->localPosition().x, c.x, 1e-3f) << c.z;
        EXPECT_EQ(B->tail->localPosition().y, 0.0f);
        EXPECT_EQ(B->tail->localScale(), (Vec3{c.scale, 1, 1})) << c.z;
        B->hide();
    }

    eng::Transform* walker = t.world().createObject("walker", stage)->transform();
    walker->setLocalPosition({0, 0, 0.25f});
    B->add_request("line", walker, true, nullptr);
    // Twelve frames are more than the eight a pop takes, and nothing else is queued, so the bubble
    // is fully open when the speaker moves from 0.25 (x 70) to -0.5 (x -140).
    t.step(12, kDt);
    EXPECT_NEAR(B->tail->localPosition().x, 70, 1e-3f);
    walker->setLocalPosition({0, 0, -0.5f});
    t.step(1, kDt);
    EXPECT_NEAR(B->tail->localPosition().x, -140, 1e-3f) << "the open bubble's tail follows";
}

}  // namespace
