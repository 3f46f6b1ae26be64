// The clip player: time, wrap modes, cross-fades and blends, the sampling phase, and content.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

constexpr float kDt = 1.0f / 60.0f;

// A clip that moves the child "arm" along x from `from` to `to` over one second.
std::unique_ptr<AnimationClip> slide(const std::string& name, float from, float to, ClipWrap wrap) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->wrapMode = wrap;
    clip->track("arm").position.x = AnimationCurve::linear(0, from, 1, to);
    return clip;
}

struct AnimPlayer : ::testing::Test {
    World world;
    GameObject* rider = nullptr;
    Transform* arm = nullptr;
    Animation* anim = nullptr;
    std::unique_ptr<AnimationClip> a = slide("a", 0, 10, ClipWrap::Once);
    std::unique_ptr<AnimationClip> b = slide("b", 100, 110, ClipWrap::Loop);

    void SetUp() override {
        rider = world.createObject("rider");
        arm = world.createObject("arm", rider->transform())->transform();
        arm->setLocalPosition({0, 1, 2});
        anim = rider->addComponent<Animation>();
        anim->addClip(a.get());
        anim->addClip(b.get());
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }
    float armX() const { return arm->localPosition().x; }
};

TEST_F(AnimPlayer, PlayPosesFromTheStartAndOnlyAnimatedChannelsChange) {
    ASSERT_TRUE(anim->play("a"));
    step();
    EXPECT_EQ(armX(), 0.0f) << "the frame a clip starts shows its first pose";
    step(30);
    EXPECT_NEAR((*anim)["a"].time(), 0.5f, 1e-4f);
    EXPECT_NEAR(armX(), 5.0f, 1e-3f);
    EXPECT_EQ(arm->localPosition().y, 1.0f);
    EXPECT_EQ(arm->localPosition().z, 2.0f);
}

TEST_F(AnimPlayer, SpeedZeroHoldsTimeAndNormalisedTimePoses) {
    anim->play("a");
    AnimationState& s = (*anim)["a"];
    s.setSpeed(0.0f);
    s.setNormalizedTime(0.25f);
    step(10);
    EXPECT_EQ(s.normalizedTime(), 0.25f);
    EXPECT_NEAR(armX(), 2.5f, 1e-4f);
    s.setNormalizedTime(0.8f);
    step();
    EXPECT_NEAR(armX(), 8.0f, 1e-4f);
    s.setNormalizedTime(0.5f);
    s.setSpeed(2.0f);
    step(3);
    EXPECT_NEAR(s.normalizedTime(), 0.5f + 2.0f * 2 * kDt, 1e-4f) << "the frame after a set shows the set time, then it runs";
}

TEST_F(AnimPlayer, WrapModesAtAndPastTheEnd) {
    struct Case {
        ClipWrap wrap;
        float seconds;       // played for
        bool playing;        // afterwards
        float normalized;    // afterwards
        float x;             // the pose afterwards
    };
    const Case cases[] = {
        {ClipWrap::Once, 1.5f, false, 1.0f, 10.0f},
        {ClipWrap::Once, 0.5f, true, 0.5f, 5.0f},
        {ClipWrap::ClampForever, 1.5f, true, 1.5f, 10.0f},
        {ClipWrap::Loop, 1.25f, true, 1.25f, 2.5f},
        {ClipWrap::PingPong, 1.25f, true, 1.25f, 7.5f},
    };
    for (const Case& c : cases) {
        a->wrapMode = c.wrap;
        anim->addClip(a.get());  // a fresh state takes the clip's wrap mode
        anim->play("a");
        step();  // the start frame
        step(static_cast<int>(std::lround(c.seconds / kDt)));
        const AnimationState& s = (*anim)["a"];
        EXPECT_EQ(anim->isPlaying("a"), c.playing) << static_cast<int>(c.wrap);
        EXPECT_NEAR(s.normalizedTime(), c.normalized, 1e-3f) << static_cast<int>(c.wrap);
        EXPECT_NEAR(armX(), c.x, 1e-2f) << static_cast<int>(c.wrap);
    }
    // A once clip that finished starts over when played again.
    a->wrapMode = ClipWrap::Once;
    anim->addClip(a.get());
    anim->play("a");
    step(90);
    ASSERT_FALSE(anim->isPlaying("a"));
    anim->play("a");
    EXPECT_EQ((*anim)["a"].time(), 0.0f);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimPlayer, CrossFadeMovesWeightsLinearlyThenStopsTheOld) {
    anim->play("a");
    (*anim)["a"].setSpeed(0.0f);  // a holds x = 0, b runs from 100
    step();
    ASSERT_TRUE(anim->crossFade("b", 0.5f));
    (*anim)["b"].setSpeed(0.0f);
    EXPECT_EQ((*anim)["b"].weight(), 0.0f) << "a state fading in starts at weight 0";
    for (int f = 1; f <= 30; ++f) {
        step();
        float wb = std::min(1.0f, f * kDt / 0.5f);
        EXPECT_NEAR((*anim)["b"].weight(), wb, 1e-4f) << f;
        if (f < 30) {
            EXPECT_NEAR((*anim)["a"].weight(), 1.0f - wb, 1e-4f) << f;
            // Weights are normalised: the pose is the weighted mean of both clips.
            EXPECT_NEAR(armX(), 100.0f * wb, 1e-2f) << f;
        }
    }
    EXPECT_FALSE(anim->isPlaying("a")) << "the faded-out state stops";
    EXPECT_EQ((*anim)["a"].time(), 0.0f) << "and rewinds";
    EXPECT_TRUE(anim->isPlaying("b"));
    EXPECT_EQ(armX(), 100.0f);
}

TEST_F(AnimPlayer, ACrossFadeRepeatedEveryFrameKeepsItsPaceAndStopsTheOldOnTime) {
    anim->play("a");
    (*anim)["a"].setSpeed(0.0f);
    step();
    for (int f = 1; f <= 30; ++f) {
        ASSERT_TRUE(anim->crossFade("b", 0.5f));
        if (f == 1) (*anim)["b"].setSpeed(0.0f);
        step();
        EXPECT_NEAR((*anim)["b"].weight(), std::min(1.0f, f * kDt / 0.5f), 1e-4f) << f;
    }
    EXPECT_FALSE(anim->isPlaying("a")) << "faded out after 0.5 s although asked every frame";
    // Asked for another fade, the state turns at once from where it is.
    anim->crossFade("a", 0.5f);
    step(15);
    EXPECT_NEAR((*anim)["a"].weight(), 0.5f, 1e-3f);
    EXPECT_NEAR((*anim)["b"].weight(), 0.5f, 1e-3f);
}

TEST_F(AnimPlayer, BlendLeavesOtherStatesAlone) {
    anim->play("b");
    (*anim)["b"].setSpeed(0.0f);
    step();
    ASSERT_TRUE(anim->blend("a", 0.25f, 0.1f));
    (*anim)["a"].setSpeed(0.0f);
    step(10);
    EXPECT_TRUE(anim->isPlaying("b"));
    EXPECT_EQ((*anim)["b"].weight(), 1.0f);
    EXPECT_NEAR((*anim)["a"].weight(), 0.25f, 1e-5f);
    EXPECT_NEAR(armX(), (100.0f * 1.0f + 0.0f * 0.25f) / 1.25f, 1e-3f);
}

TEST_F(AnimPlayer, UnknownNamesDoNothing) {
    anim->play("a");
    step(5);
    float x = armX();
    EXPECT_FALSE(anim->play("nope"));
    EXPECT_FALSE(anim->crossFade("nope", 0.2f));
    EXPECT_FALSE(anim->blend("nope", 1, 0.2f));
    EXPECT_FALSE(anim->stop("nope"));
    EXPECT_FALSE(anim->isPlaying("nope"));
    EXPECT_EQ(anim->state("nope"), nullptr);
    (*anim)["nope"].setNormalizedTime(0.5f);  // an inert state: no effect, no crash
    EXPECT_EQ((*anim)["nope"].normalizedTime(), 0.0f);
    EXPECT_TRUE(anim->isPlaying("a"));
    step();
    EXPECT_GT(armX(), x);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimPlayer, MissingTargetsAndDestroyedBonesAreSkipped) {
    a->track("no/such/bone").position.y = AnimationCurve::constant(0, 1, 5);
    anim->addClip(a.get());
    anim->play("a");
    step(3);
    world.destroy(arm->gameObject());
    step(3);  // the bound transform is gone: nothing to write, nothing to crash
    GameObject* arm2 = world.createObject("arm", rider->transform());
    anim->rebind();
    step();
    EXPECT_GT(arm2->transform()->localPosition().x, 0.0f) << "a new object on the path is found again";
}

// Poses are written after update and before lateUpdate, so late code wins.
class PoseOverride : public Behaviour {
public:
    Transform* arm = nullptr;
    float seenInUpdate = -1, seenInLate = -1;
    void update() override { seenInUpdate = arm->localPosition().x; }
    void lateUpdate() override {
        seenInLate = arm->localPosition().x;
        arm->setLocalPosition({-1, 0, 0});
    }
};

TEST_F(AnimPlayer, ThePoseIsSampledBeforeLateUpdate) {
    auto* late = rider->addComponent<PoseOverride>();
    late->arm = arm;
    anim->play("a");
    step(31);  // t = 0.5
    EXPECT_EQ(late->seenInUpdate, -1.0f) << "update still sees the previous frame's override";
    EXPECT_NEAR(late->seenInLate, 5.0f, 1e-3f) << "late update sees this frame's pose";
    EXPECT_EQ(armX(), -1.0f) << "and its override stands at the end of the frame";
}

TEST_F(AnimPlayer, RotationTracksBlendOnTheShortestPathAndEulerKeepsUnkeyedAxes) {
    auto turn = std::make_unique<AnimationClip>();
    turn->name = "turn";
    turn->length = 1;
    turn->track("arm").euler.y = AnimationCurve::constant(0, 1, 350);
    auto quat = std::make_unique<AnimationClip>();
    quat->name = "quat";
    quat->length = 1;
    Quat q = Quat::euler(0, 10, 0);
    ClipTrack& tr = quat->track("arm");
    tr.rotation.x = AnimationCurve::constant(0, 1, q.x);
    tr.rotation.y = AnimationCurve::constant(0, 1, q.y);
    tr.rotation.z = AnimationCurve::constant(0, 1, q.z);
    tr.rotation.w = AnimationCurve::constant(0, 1, q.w);
    anim->addClip(turn.get());
    anim->addClip(quat.get());

    // -10 and +10 degrees of yaw at equal weights: straight ahead, not the long way round.
    anim->play("turn");
    anim->blend("quat", 1.0f, 0.0f);
    step();
    Vec3 fwd = arm->localRotation() * Vec3::forward();
    EXPECT_NEAR(fwd.x, 0.0f, 1e-4f);
    EXPECT_GT(fwd.z, 0.9999f);

    // An euler track writes only its keyed angle.
    arm->setLocalEulerAngles({20, 0, 0});
    anim->play("turn");
    step();
    Vec3 e = arm->localEulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 1e-3f);
    EXPECT_NEAR(e.y, 350.0f, 1e-3f);
    // Held frames read the same angles; a turn made by code in between is read afresh.
    step(3);
    EXPECT_NEAR(arm->localEulerAngles().x, 20.0f, 1e-3f);
    arm->setLocalEulerAngles({40, 0, 0});
    step();
    e = arm->localEulerAngles();
    EXPECT_NEAR(e.x, 40.0f, 1e-3f);
    EXPECT_NEAR(e.y, 350.0f, 1e-3f);
}

// A pose that holds from frame to frame (here a clip of single keys) is written once: the
// bone and what hangs below it count as unmoved after that, and keep their world matrices. A pose
// that changes moves the bone every frame.
TEST_F(AnimPlayer, AHeldPoseLeavesTheBoneUnmoved) {
    Transform* hand = world.createObject("hand", arm)->transform();
    hand->setLocalPosition({0, 0.5f, 0});
    auto hold = std::make_unique<AnimationClip>();
    hold->name = "hold";
    hold->length = 1;
    hold->wrapMode = ClipWrap::Loop;
    ClipTrack& tr = hold->track("arm");
    auto key = [](float v) { return AnimationCurve({Keyframe(0, v)}); };
    tr.position.x = key(4);
    const Quat q = Quat::euler(0, 30, 0);
    tr.rotation.x = key(q.x);
    tr.rotation.y = key(q.y);
    tr.rotation.z = key(q.z);
    tr.rotation.w = key(q.w);
    tr.scale.y = key(2);
    anim->addClip(hold.get());
    ASSERT_TRUE(anim->play("hold"));
    step();
    EXPECT_EQ(armX(), 4.0f);
    EXPECT_EQ(arm->localScale().y, 2.0f);
    const Mat4 handAt = hand->localToWorldMatrix();
    const std::uint32_t armMoves = arm->moves(), handMoves = hand->moves();
    for (int i = 0; i < 10; ++i) {
        step();
        (void)hand->localToWorldMatrix();  // read as the physics world reads it
    }
    EXPECT_EQ(arm->moves(), armMoves);
    EXPECT_EQ(hand->moves(), handMoves);
    const Mat4 handNow = hand->localToWorldMatrix();
    EXPECT_EQ(std::memcmp(&handAt, &handNow, sizeof handAt), 0);
    EXPECT_EQ(armX(), 4.0f);

    ASSERT_TRUE(anim->play("b"));
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t before = hand->moves();
        step();
        (void)hand->localToWorldMatrix();
        EXPECT_NE(hand->moves(), before) << "frame " << i;
    }
}

// A rider's player holds a score of states and bones and plays one or two of them; what it samples
// and finds by name must not depend on how many others it holds.
TEST_F(AnimPlayer, ManyStatesAndBonesSampleOnlyWhatPlaysAndAreFoundByName) {
    std::vector<std::unique_ptr<AnimationClip>> extra;
    std::vector<Transform*> bones;
    for (int i = 0; i < 12; ++i) {
        // Names of one length, so that a look-up cannot tell them apart by length alone.
        const std::string bone = "bone" + std::to_string(10 + i);
        bones.push_back(world.createObject(bone, rider->transform())->transform());
        bones.back()->setLocalPosition({0, 0, -1});
        auto clip = std::make_unique<AnimationClip>();
        clip->name = "clip" + std::to_string(10 + i);
        clip->length = 1.0f;
        clip->wrapMode = ClipWrap::Loop;
        clip->track(bone).position.z = AnimationCurve::linear(0, static_cast<float>(i), 1, static_cast<float>(i) + 1);
        anim->addClip(clip.get());
        extra.push_back(std::move(clip));
    }
    // Replaced and removed states: the names still find the right ones.
    auto again = slide("clip13", 50, 60, ClipWrap::Loop);
    anim->addClip(again.get(), "clip13");
    ASSERT_TRUE(anim->removeClip("clip12"));
    EXPECT_EQ(anim->state("clip12"), nullptr);
    EXPECT_EQ(anim->getClip("clip13"), again.get());
    for (int i = 0; i < 12; ++i) {
        if (i == 2 || i == 3) continue;
        const std::string name = "clip" + std::to_string(10 + i);
        ASSERT_NE(anim->state(name), nullptr) << name;
        EXPECT_EQ(anim->state(name)->name(), name);
        EXPECT_EQ(anim->getClip(name.c_str()), extra[static_cast<size_t>(i)].get());
    }
    EXPECT_EQ(anim->getClip("a"), a.get());
    EXPECT_EQ(anim->state("clip1"), nullptr);
    EXPECT_EQ(anim->state(""), nullptr);

    // Two moving states on one bone: each frame shows the weighted mean of that frame's samples
    // alone, not sums carried over from the frames before.
    anim->play("b");
    ASSERT_TRUE(anim->blend("clip13", 0.5f, 0.0f));
    (*anim)["clip13"].setWeight(0.5f);
    for (int f = 0; f < 6; ++f) {
        step();
        const float tb = (*anim)["b"].sampleTime(), tc = (*anim)["clip13"].sampleTime();
        const float expect = ((100 + 10 * tb) * 1.0f + (50 + 10 * tc) * 0.5f) / 1.5f;
        EXPECT_NEAR(armX(), expect, 1e-3f) << "frame " << f;
    }
    // A bone the playing states leave is left where the last one put it; the newly played bone
    // moves.
    ASSERT_TRUE(anim->play("clip15"));
    step(2);
    const float armHeld = armX();
    step(10);
    EXPECT_EQ(armX(), armHeld);
    EXPECT_GT(bones[5]->localPosition().z, 5.0f);
    for (int i : {0, 1, 4, 6, 11}) EXPECT_EQ(bones[static_cast<size_t>(i)]->localPosition().z, -1.0f) << i;
    // The same poses through a sampling of every state.
    const float z = bones[5]->localPosition().z;
    anim->sample();
    EXPECT_EQ(bones[5]->localPosition().z, z);
    EXPECT_EQ(armX(), armHeld);
}

TEST(AnimSystem, PlayersRunOnlyWhileEnabledAndLeaveWithTheirObject) {
    World world;
    auto clip = slide("a", 0, 10, ClipWrap::Loop);
    GameObject* go = world.createObject("r");
    world.createObject("arm", go->transform());
    auto* anim = go->addComponent<Animation>();
    anim->clip = clip.get();
    anim->addClip(clip.get());
    AnimationSystem& sys = world.system<AnimationSystem>();
    EXPECT_EQ(sys.playerCount(), 1u);
    anim->play();
    world.step(kDt);
    world.step(kDt);
    float t = (*anim)["a"].time();
    go->setActive(false);
    EXPECT_EQ(sys.playerCount(), 0u);
    world.step(kDt);
    EXPECT_EQ((*anim)["a"].time(), t) << "a disabled player does not advance";
    go->setActive(true);
    world.destroy(go);
    EXPECT_EQ(sys.playerCount(), 0u);
    world.step(kDt);
}

// ---- content --------------------------------------------------------------------------------

TEST(AnimContent, ClipsLoadAsAssetsAndPlayersNameThem) {
    testing_support::TempContent dir;
    dir.write("assets/clips.json", R"([
        {"kind": "AnimationClip", "name": "rider_ride", "length": 2, "wrap_mode": "loop",
         "tracks": [{"path": "body", "position": {"y": {"keys": [[0, 1], [1, 2], [2, 1]]}}, "euler": {"z": [[0, 0], [2, 20]]}}]},
        {"kind": "AnimationClip", "name": "rider_siting", "wrap_mode": "clamp_forever",
         "tracks": [{"path": "", "scale": {"x": [[0, 1], [0.5, 2]]}}]}
    ])");
    dir.write("scenes/s.json", R"({"objects": [{"name": "rider", "children": [{"name": "body"}],
        "components": [{"type": "Animation", "clip": "rider_ride",
                        "clips": ["rider_ride", {"name": "siting", "clip": "rider_siting"}]}]}]})");
    Content content(dir.root());
    Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    auto* ride = content.asset<AnimationClip>("rider_ride");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->wrapMode, ClipWrap::Loop);
    EXPECT_EQ(content.asset<AnimationClip>("rider_siting")->duration(), 0.5f) << "no length: the last key's time";

    World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    auto* anim = world.find("rider")->getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->clipCount(), 2);
    EXPECT_TRUE(anim->hasClip("siting"));
    EXPECT_EQ(anim->getClip("siting"), content.asset<AnimationClip>("rider_siting"));
    EXPECT_TRUE(anim->isPlaying("rider_ride")) << "the default clip plays automatically";
    world.step(kDt);
    for (int i = 0; i < 60; ++i) world.step(kDt);
    Transform* body = world.find("rider/body")->transform();
    EXPECT_NEAR(body->localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(body->localEulerAngles().z, 10.0f, 1e-2f);
    anim->crossFade("siting", 0.0f);
    world.step(kDt);
    EXPECT_EQ(world.find("rider")->transform()->localScale().x, 1.0f);
}

TEST(AnimContent, BadClipContentIsReported) {
    const char* cases[] = {
        R"({"kind": "AnimationClip", "name": "c", "wrap_mode": "forever"})",
        R"({"kind": "AnimationClip", "name": "c", "tracks": [{"path": "a", "position": {"w": [[0, 1]]}}]})",
        R"({"kind": "AnimationClip", "name": "c", "tracks": [{"path": "a", "euler": {"x": [[0]]}}]})",
    };
    for (const char* c : cases) {
        testing_support::TempContent dir;
        dir.write("assets/c.json", c);
        Content content(dir.root());
        Diagnostics diag;
        EXPECT_FALSE(content.load(diag)) << c;
        EXPECT_EQ(diag.count(), 1u) << c;
    }
}

}  // namespace
