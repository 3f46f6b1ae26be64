// Keyframed curves and colour gradients: evaluation, wrap modes, degenerate keys and content.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/content/FieldDumper.h"
#include "engine/content/FieldLoader.h"
#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

// Hermite reference for one segment.
float hermite(float t0, float v0, float out0, float t1, float v1, float in1, float t) {
    // s is the position within the segment, from 0 at t0 to 1 at t1. Tangents are slopes per unit
    // of time, so the sum below multiplies them by d. For the segment from (1, 1) to (3, 0.25) at
    // t = 2, d is 2 and s is 0.5: 0.5 * 1 + 0.125 * 2 * 0.5 + 0.5 * 0.25 gives 0.75.
    float d = t1 - t0, s = (t - t0) / d;
    return (2 * s * s * s - 3 * s * s + 1) * v0 + (s * s * s - 2 * s * s + s) * d * out0 + (-2 * s * s * s + 3 * s * s) * v1 + (s * s * s - s * s) * d * in1;
}

TEST(Curve, ReadsKeysExactlyAndHermiteBetweenThem) {
    // Each key is time, value, in tangent, out tangent. The middle key has different slopes on its
    // two sides, so a mix-up shows: the first segment must arrive with -1 and the second must
    // leave with 0.5.
    AnimationCurve c({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, -1.0f, 0.5f}, {3.0f, 0.25f, 0.0f, 0.0f}});
    EXPECT_EQ(c.evaluate(0.0f), 0.0f);
    EXPECT_EQ(c.evaluate(1.0f), 1.0f);
    EXPECT_EQ(c.evaluate(3.0f), 0.25f);
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_NEAR(c.evaluate(t), hermite(0, 0, 2, 1, 1, -1, t), 1e-6f) << t;
    for (float t : {1.25f, 2.0f, 2.9f}) EXPECT_NEAR(c.evaluate(t), hermite(1, 1, 0.5f, 3, 0.25f, 0, t), 1e-6f) << t;
    // The tangents shape the segment: an out tangent of 2 overshoots the straight line early on.
    EXPECT_GT(c.evaluate(0.25f), 0.25f);

    // The slope is 4 / 2 = 2, so the curve reads twice the time all along.
    AnimationCurve lin = AnimationCurve::linear(0, 0, 2, 4);
    EXPECT_NEAR(lin.evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(lin.evaluate(1.5f), 3.0f, 1e-6f);
    // Easing is symmetric about its middle and starts slower than a straight line; a segment with
    // flat ends reads 3 * 0.01 - 2 * 0.001 = 0.028 at 0.1.
    AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);
    EXPECT_EQ(ease.evaluate(1.0f), 1.0f) << "the end value exactly";
    EXPECT_EQ(AnimationCurve::constant(0, 1, 3).evaluate(0.7f), 3.0f);
}

TEST(Curve, OutsideTheKeysClampLoopOrPingPong) {
    // pre applies before the first key and post after the last, each on its own, as the two mixed
    // rows of the table show.
    struct Case {
        CurveWrap pre, post;
        float t, expected;
    };
    // A ramp from (1, 10) to (3, 30).
    const Case cases[] = {
        {CurveWrap::Clamp, CurveWrap::Clamp, -5.0f, 10.0f},   {CurveWrap::Clamp, CurveWrap::Clamp, 4.5f, 30.0f},
        {CurveWrap::Loop, CurveWrap::Loop, 3.5f, 15.0f},      {CurveWrap::Loop, CurveWrap::Loop, 0.5f, 25.0f},
        {CurveWrap::Loop, CurveWrap::Loop, 7.0f, 10.0f},      {CurveWrap::PingPong, CurveWrap::PingPong, 3.5f, 25.0f},
        {CurveWrap::PingPong, CurveWrap::PingPong, 5.5f, 15.0f}, {CurveWrap::PingPong, CurveWrap::PingPong, 0.5f, 15.0f},
        {CurveWrap::Clamp, CurveWrap::Loop, 0.0f, 10.0f},     {CurveWrap::Loop, CurveWrap::Clamp, 9.0f, 30.0f},
    };
    // The ramp is 2 long. Loop at 3.5 is 0.5 past the end, so it reads time 1.5, value 15; at 7.0
    // exactly three periods have passed and it reads the start, 10, not the end. PingPong at 3.5
    // runs back to 2.5, value 25; at 5.5 it is 0.5 into its second round trip of 4, so it reads
    // 15.
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::linear(1, 10, 3, 30);
        curve.preWrap = c.pre;
        curve.postWrap = c.post;
        EXPECT_NEAR(curve.evaluate(c.t), c.expected, 1e-4f) << "t = " << c.t;
    }
}

TEST(Curve, DegenerateKeysNeverGiveNaN) {
    EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0.0f);
    // With one key the span to loop over has no length, so the key's value must come back before,
    // at and after it.
    AnimationCurve one({{2.0f, 7.0f}});
    one.postWrap = CurveWrap::Loop;
    for (float t : {-1.0f, 2.0f, 100.0f}) EXPECT_EQ(one.evaluate(t), 7.0f);

    // Keys at equal times make a step that reads the later key from its time on.
    AnimationCurve step({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    EXPECT_EQ(step.evaluate(0.999f), 0.0f);
    EXPECT_EQ(step.evaluate(1.0f), 5.0f);
    EXPECT_EQ(step.evaluate(1.5f), 5.0f);

    // All keys at one time, with looping wraps: no zero-length division.
    AnimationCurve same({{1, 2}, {1, 3}});
    // Folding a time into the span would divide by zero here. Which of the two values is read is
    // left open; only a finite result is required.
    same.preWrap = same.postWrap = CurveWrap::PingPong;
    for (float t : {0.0f, 1.0f, 5.0f}) EXPECT_TRUE(std::isfinite(same.evaluate(t)));

    AnimationCurve c = AnimationCurve::linear(0, 0, 1, 1);
    c.postWrap = CurveWrap::Loop;
    // The result for NaN is left open, too, as long as it is finite.
    EXPECT_TRUE(std::isfinite(c.evaluate(NAN)));
    // An infinite time has no place within a period, so even a looping curve reads its last key
    // for it, and the first key for minus infinity.
    EXPECT_EQ(c.evaluate(INFINITY), 1.0f);
    EXPECT_EQ(c.evaluate(-INFINITY), 0.0f);

    // An infinite tangent holds the earlier key (a stepped segment).
    AnimationCurve held({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 2.0f}});
    // Halfway, a straight line would read 1.5. Putting the infinite slope into the Hermite sum
    // would give an infinite result instead of the held 1.
    EXPECT_EQ(held.evaluate(0.5f), 1.0f);
}

TEST(Curve, KeysStaySortedWhenEdited) {
    AnimationCurve c;
    c.addKey(2, 20);
    c.addKey(0, 0);
    // The return value is the index the key ends up at: time 1 sorts between 0 and 2.
    EXPECT_EQ(c.addKey(1, 10), 1);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    // Moving a key may change its index. The key at time 0 goes to time 3, behind those at 1 and
    // 2, so indices held from before no longer fit.
    EXPECT_EQ(c.moveKey(0, {3, 30}), 2);
    EXPECT_EQ(c.startTime(), 1.0f);
    EXPECT_EQ(c.endTime(), 3.0f);
    // An index out of range gives -1 and leaves the curve with its three keys, which the count
    // after the removal below relies on.
    EXPECT_EQ(c.moveKey(7, {0, 0}), -1);
    c.removeKey(0);
    EXPECT_EQ(c.keyCount(), 2u);
}

TEST(CurveGradient, BlendsColourAndAlphaKeysSeparately) {
    // The green key is listed last but lies in the middle, so the colour keys must be put in time
    // order. The alpha keys sit at other times than the colours and are looked up on their own.
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}, {Color::green(), 0.5f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Halfway between red at 0 and green at 0.5; alpha is a quarter of the way from 1 to 0.
    Color mid = g.evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.0f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.75f, 1e-6f);
    EXPECT_EQ(g.evaluate(0.5f), (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(g.evaluate(-3.0f), (Color{1, 0, 0, 1})) << "t is clamped to 0..1";
    EXPECT_EQ(g.evaluate(9.0f), (Color{0, 0, 1, 0}));
    EXPECT_EQ(g.evaluate(NAN), g.evaluate(0.0f));

    g.mode = GradientMode::Fixed;
    // Fixed takes the next key's value without blending: green from 0.5 for the colour and 0 from
    // the alpha key at 1.
    EXPECT_EQ(g.evaluate(0.25f), (Color{0, 1, 0, 0}));

    EXPECT_EQ(Gradient().evaluate(0.3f), Color::white()) << "no keys: opaque white";
    Gradient keysInside({{Color::red(), 0.3f}, {Color::blue(), 0.6f}}, {});
    EXPECT_EQ(keysInside.evaluate(0.1f), Color::red()) << "before the first key: its colour";
    EXPECT_EQ(keysInside.evaluate(0.9f), Color::blue());
}

// ---- content --------------------------------------------------------------------------------

class CurveHolder : public Behaviour {
public:
    AnimationCurve curve;
    AnimationCurve other;
    Gradient gradient;
    // These names are the keys the content below uses, and the ones its error messages are
    // searched for after "CurveHolder.".
    template <class V> void fields(V& v) { v("curve", curve)("other", other)("gradient", gradient); }
};
ENG_KIND(CurveHolder)

using testing_support::TestWorld;

TEST(Curve, LoadsFromContentInEveryShapeAndDumpsBack) {
    TestWorld t;
    // The curve's keys come out of order and in three shapes: four numbers, an object, and three
    // numbers with one tangent for both sides. A bare number makes a constant curve, and a colour
    // may be a hex string or an array.
    ASSERT_TRUE(t.build(R"([{"name": "h", "components": [{"type": "CurveHolder",
        "curve": {"keys": [[2, 20, 0, 0], {"time": 0, "value": 0, "in_tangent": 1, "out_tangent": 1}, [1, 5, 3]], "post_wrap": "ping_pong"},
        "other": 4.5,
        "gradient": {"mode": "blend", "color_keys": [[0, "#FF0000"], {"time": 1, "color": [0, 0, 1]}], "alpha_keys": [[0, 1], [1, 0]]}}]}])"))
        << t.diagnostics().errors().front();
    auto* h = t.find("h")->getComponent<CurveHolder>();
    ASSERT_EQ(h->curve.keyCount(), 3u);
    EXPECT_EQ(h->curve.keys()[0].inTangent, 1.0f) << "keys are sorted after loading";
    EXPECT_EQ(h->curve.keys()[1].outTangent, 3.0f) << "[t, v, tangent] sets both sides";
    EXPECT_EQ(h->curve.postWrap, CurveWrap::PingPong);
    // The keys span 0 to 2, so ping-pong turns 3 back to 1, where a key holds 5.
    EXPECT_NEAR(h->curve.evaluate(3.0f), 5.0f, 1e-5f);
    EXPECT_EQ(h->other.evaluate(100.0f), 4.5f);
    EXPECT_NEAR(h->gradient.evaluate(0.5f).a, 0.5f, 1e-6f);
    EXPECT_NEAR(h->gradient.evaluate(0.5f).b, 0.5f, 1e-6f);

    // What the dump writes loads back to the same curve.
    DumpJson dumped = FieldDumper::toJson(h->curve);
    TestWorld again;
    ASSERT_TRUE(again.build(std::string(R"([{"name": "h", "components": [{"type": "CurveHolder", "curve": )") + dumped.dump() + "}]}]"))
        << again.diagnostics().errors().front();
    auto* h2 = again.find("h")->getComponent<CurveHolder>();
    // The samples cover a time before the keys, both segments and the ping-pong past the end, so
    // lost tangents or a lost wrap mode would show. The comparison is exact: the dump must not
    // round.
    for (float x : {-1.0f, 0.3f, 1.7f, 2.5f}) EXPECT_EQ(h2->curve.evaluate(x), h->curve.evaluate(x));
}

TEST(Curve, BadCurveContentIsReported) {
    // Each entry has a single mistake, since the loop expects exactly one report per case.
    const char* cases[] = {
        R"("curve": {"keys": [[1]]})",
        R"("curve": {"keys": [[0, "a"]]})",
        R"("curve": {"keys": [], "post_wrap": "bounce"})",
        R"("curve": {"keyz": []})",
        R"("curve": "steep")",
        R"("gradient": {"color_keys": [[0, "#GG0000"]]})",
        R"("gradient": {"alpha_keys": [{"time": 0, "alfa": 1}]})",
    };
    for (const char* c : cases) {
        // A fresh world for each case keeps its report count apart from the others.
        TestWorld t;
        EXPECT_FALSE(t.build(std::string(R"([{"name": "h", "components": [{"type": "CurveHolder", )") + c + "}]}]")) << c;
        // This has to be an ASSERT, because the next line reads the first error.
        ASSERT_EQ(t.diagnostics().count(), 1u) << c;
        EXPECT_NE(t.diagnostics().errors()[0].find("CurveHolder."), std::string::npos) << t.diagnostics().errors()[0];
    }
}

}  // namespace
