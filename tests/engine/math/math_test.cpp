// Frame, rotation and rounding conventions the game's code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "tests/support/TestWorld.h"

namespace {

void expectNear(eng::Vec3 a, eng::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

std::array<std::uint32_t, 4> bitsOf(eng::Quat q) { return std::bit_cast<std::array<std::uint32_t, 4>>(q); }

TEST(Euler, RoundTripsReadBackIn0To360) {
    struct Case { eng::Vec3 in, out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{5, 90, 0}, {5, 90, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, -45, 60}, {30, 315, 60}},
        {{0, 370, 0}, {0, 10, 0}},
        {{80, 200, 300}, {80, 200, 300}},
        {{0, 0, -90}, {0, 0, 270}},
    };
    for (const Case& c : cases) {
        eng::Vec3 e = eng::Quat::euler(c.in).eulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(e, c.out);
        // Same rotation whichever way it is written.
        EXPECT_LT(eng::Quat::angle(eng::Quat::euler(e), eng::Quat::euler(c.in)), 0.01f);
    }
}

// The angle between two rotations, in double so that hundredths of a degree show.
double degreesBetween(eng::Quat a, eng::Quat b) {
    double d = std::fabs(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z +
                         static_cast<double>(a.w) * b.w);
    double na = std::sqrt(static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y + static_cast<double>(a.z) * a.z + static_cast<double>(a.w) * a.w);
    double nb = std::sqrt(static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y + static_cast<double>(b.z) * b.z + static_cast<double>(b.w) * b.w);
    d = std::min(1.0, d / (na * nb));
    return 2.0 * std::acos(d) * 180.0 / 3.14159265358979323846;
}

TEST(Euler, ReadBackIsExactAlsoRightNextToStraightUpAndDown) {
    // Pitches within a quarter degree of ±90, each with a spread of yaws and rolls.
    double worst = 0;
    eng::Vec3 worstIn;
    for (float lock : {90.0f, -90.0f})
        for (float off = -0.25f; off <= 0.2501f; off += 0.0125f)
            for (float yaw : {0.0f, 17.0f, 90.0f, 163.5f, 271.0f, 359.9f})
                for (float roll : {0.0f, 3.0f, 45.0f, 180.0f, 301.0f}) {
                    const eng::Vec3 in{lock + off, yaw, roll};
                    const eng::Quat q = eng::Quat::euler(in);
                    const eng::Vec3 e = q.eulerAngles();
                    for (float a : {e.x, e.y, e.z}) {
                        ASSERT_GE(a, 0.0f);
                        ASSERT_LT(a, 360.0f);
                    }
                    const double off_by = degreesBetween(eng::Quat::euler(e), q);
                    if (off_by > worst) worst = off_by, worstIn = in;
                }
    EXPECT_LT(worst, 0.01) << "at " << worstIn.x << "," << worstIn.y << "," << worstIn.z;
    // Off the lock itself each angle reads back as written.
    expectNear(eng::Quat::euler(89.8f, 30, 40).eulerAngles(), {89.8f, 30, 40}, 0.01f);
    expectNear(eng::Quat::euler(-89.9f, 200, 10).eulerAngles(), {270.1f, 200, 10}, 0.01f);
}

// Angles beyond a whole turn, or negative, read back as the same rotation written in [0, 360)
// to a hundredth of a degree; at a pitch of ±90° yaw and roll share one axis, so only the
// rotation is compared there.
TEST(Euler, AnglesOutsideOneTurnReadBackExactly) {
    struct Case { eng::Vec3 in, out; bool lock; };
    const Case cases[] = {
        {{-16, 565, -71}, {344, 205, 289}, false},
        {{22.4f, 483.3f, -426.3f}, {22.4f, 123.3f, 293.7f}, false},
        {{-200, -400, 700}, {20, 140, 160}, false},
        {{190, -190, 370}, {350, 350, 190}, false},
        {{720, -540, 181}, {0, 180, 181}, false},
        {{-181, 181, -181}, {1, 1, 359}, false},
        {{359.5f, -359.5f, 1080.25f}, {359.5f, 0.5f, 0.25f}, false},
        {{100, 200, 300}, {80, 20, 120}, false},
        {{-450, 725, -1000}, {270, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const eng::Quat q = eng::Quat::euler(c.in);
        const eng::Vec3 e = q.eulerAngles();
        if (c.lock) EXPECT_NEAR(e.x, c.out.x, 0.01f);
        else expectNear(e, c.out, 0.01f);
        EXPECT_LT(eng::Quat::angle(eng::Quat::euler(e), q), 0.01f);
        EXPECT_LT(degreesBetween(eng::Quat::euler(e), q), 0.01);
    }
}

// Rotations a few thousandths of a degree apart measure as that far apart, not 0 or 0.06°.
TEST(QuatAngle, MeasuresSmallAnglesAndTheShortWayRound) {
    const eng::Quat a = eng::Quat::euler(10, 20, 30);
    const std::pair<float, float> turns[] = {{0, 0}, {0.001f, 0.001f}, {0.005f, 0.005f}, {0.03f, 0.03f},
                                             {1, 1}, {90, 90}, {180, 180}, {200, 160}, {359, 1}};
    for (const auto& [turn, angle] : turns) {
        SCOPED_TRACE(turn);
        EXPECT_NEAR(eng::Quat::angle(a, a * eng::Quat::angleAxis(turn, {1, 2, 3})), angle, 1e-4f);
    }
    const eng::Quat minusA{-a.x, -a.y, -a.z, -a.w};
    EXPECT_EQ(eng::Quat::angle(a, minusA), 0.0f);
    EXPECT_EQ(eng::Quat::angle(eng::Quat{0, 0, 0, 0}, eng::Quat::identity()), 0.0f);  // zero reads as identity
}

TEST(Euler, AppliesZThenXThenYInALeftHandedFrame) {
    // Positive yaw turns +x toward -z (to the rider's right).
    expectNear(eng::Quat::euler(0, 90, 0) * eng::Vec3::right(), {0, 0, -1});
    expectNear(eng::Quat::euler(0, 90, 0) * eng::Vec3::forward(), {1, 0, 0});
    // A camera with Euler (5, 90, 0) looks along +x, pitched 5 degrees down.
    eng::Vec3 f = eng::Quat::euler(5, 90, 0) * eng::Vec3::forward();
    expectNear(f, {std::cos(5 * eng::DEG2RAD), -std::sin(5 * eng::DEG2RAD), 0});
    // Order: z first, then x, then y.
    eng::Quat q = eng::Quat::angleAxis(30, eng::Vec3::up()) * eng::Quat::angleAxis(20, eng::Vec3::right()) *
                  eng::Quat::angleAxis(10, eng::Vec3::forward());
    EXPECT_LT(eng::Quat::angle(q, eng::Quat::euler(20, 30, 10)), 1e-3f);
}

// Euler reuses the turn of an axis whose angle repeats: whatever came before, each call gives
// the bits of the turns composed afresh, the sign of a zero angle included.
TEST(Euler, RepeatedAnglesGiveTheBitsOfFreshTurns) {
    const eng::Vec3 sequence[] = {{-90, 10, 0}, {-90, 11.5f, 0}, {-90, 11.5f, 0}, {-0.0f, 11.5f, 0},
                                  {0, 11.5f, -0.0f}, {-90, 200, 0}, {5, 200, 30}, {5, 200, 30.000002f},
                                  {0, 0, 0}, {-90, -0.0f, 0}, {-90, 10, 0}};
    for (const eng::Vec3& e : sequence) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const eng::Quat fresh = eng::Quat::angleAxis(e.y, eng::Vec3::up()) * eng::Quat::angleAxis(e.x, eng::Vec3::right()) *
                                eng::Quat::angleAxis(e.z, eng::Vec3::forward());
        EXPECT_EQ(bitsOf(eng::Quat::euler(e)), bitsOf(fresh));
    }
}

// Placing by world rotation under parents that do not turn skips the inverse: the bits stay
// those of the division, also next to parents that only look unturned.
TEST(Transform, WorldRotationUnderAnUnturnedParentKeepsTheBitsOfTheInverse) {
    testing_support::TestWorld t;
    auto* parent = t.world().createObject("parent");
    auto* child = t.world().createObject("child", parent->transform());
    parent->transform()->setLocalPosition({4, 5, 6});
    const eng::Quat parentRotations[] = {eng::Quat::identity(), {-0.0f, 0, 0, 1}, {0, 0, -0.0f, 1},
                                         eng::Quat::euler(0, 30, 0)};
    const eng::Quat targets[] = {eng::Quat::euler(-90, 37, 0), eng::Quat::euler(0, 0, 0), {-0.0f, 0.6f, -0.0f, 0.8f},
                                 {0.1f, 0.2f, 0.3f, 0.9f}};
    for (const eng::Quat& p : parentRotations)
        for (const eng::Quat& q : targets) {
            parent->transform()->setLocalRotation(p);
            child->transform()->setRotation(q);
            const eng::Quat divided = (parent->transform()->rotation().inverse() * q).normalized();
            EXPECT_EQ(bitsOf(child->transform()->localRotation()), bitsOf(divided));
        }
}

TEST(LookRotation, ForwardUpAndDegenerateDirections) {
    eng::Quat q = eng::Quat::lookRotation({1, 0, 0});
    expectNear(q * eng::Vec3::forward(), {1, 0, 0});
    expectNear(q * eng::Vec3::up(), {0, 1, 0});
    EXPECT_FALSE(eng::Quat::canLookAlong({0, 0, 0}));
    EXPECT_FALSE(eng::Quat::canLookAlong({0, 5, 0}));

    testing_support::TestWorld t;
    auto* go = t.world().createObject("eye");
    go->transform()->setEulerAngles({0, 45, 0});
    eng::Quat before = go->transform()->rotation();
    go->transform()->lookAt(go->transform()->position());             // zero forward: kept
    go->transform()->lookAt(go->transform()->position() + eng::Vec3{0, 3, 0});  // parallel to up: kept
    EXPECT_LT(eng::Quat::angle(before, go->transform()->rotation()), 1e-4f);
    go->transform()->lookAt({10, 0, 10});
    expectNear(go->transform()->forward(), eng::Vec3{1, 0, 1}.normalized());
}

TEST(Transform, ReparentingKeepsWorldPlacementAndMirroredScale) {
    testing_support::TestWorld t;
    auto* a = t.world().createObject("a");
    auto* b = t.world().createObject("b");
    a->transform()->setPosition({10, 2, 3});
    a->transform()->setEulerAngles({0, 90, 0});
    a->transform()->setLocalScale({2, 2, -2});
    b->transform()->setPosition({1, 1, 1});
    b->transform()->setEulerAngles({0, 30, 0});
    b->transform()->setParent(a->transform());
    expectNear(b->transform()->position(), {1, 1, 1});
    EXPECT_LT(eng::Quat::angle(b->transform()->rotation(), eng::Quat::euler(0, 30, 0)), 0.01f);
    expectNear(b->transform()->lossyScale(), {1, 1, 1});
    expectNear(a->transform()->transformPoint({1, 0, 0}), {10, 2, 1});
    b->transform()->setParent(nullptr, false);
    EXPECT_EQ(t.world().roots().back(), b);
    EXPECT_EQ(b->transform()->path(), "b");
}

// The world matrix is kept between queries: every change above or at a transform must show in
// what it and its subtree report next, however the change was made.
TEST(Transform, KeptWorldMatricesFollowEveryChangeAbove) {
    testing_support::TestWorld t;
    auto* a = t.world().createObject("a");
    auto* b = t.world().createObject("b", a->transform());
    auto* c = t.world().createObject("c", b->transform());
    auto* other = t.world().createObject("other");
    eng::Transform *ta = a->transform(), *tb = b->transform(), *tc = c->transform();
    tb->setLocalPosition({1, 0, 0});
    tc->setLocalPosition({0, 1, 0});
    expectNear(tc->position(), {1, 1, 0});  // asked once: kept from here on
    // The grandparent moves, turns, scales: the grandchild follows though nothing below changed.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"local position", [&] { ta->setLocalPosition({10, 0, 0}); }},
        {"world position", [&] { ta->setPosition({20, 0, 0}); }},
        {"rotation", [&] { ta->setEulerAngles({0, 90, 0}); }},
        {"local rotation", [&] { ta->rotate({0, 90, 0}); }},
        {"scale", [&] { ta->setLocalScale({2, 2, 2}); }},
        {"reparent", [&] { ta->setParent(other->transform(), false); }},
        {"parent's parent moves", [&] { other->transform()->setLocalPosition({0, 5, 0}); }},
        {"middle re-parented", [&] { tb->setParent(nullptr, true); }},
        {"middle turns", [&] { tb->setLocalEulerAngles({0, 0, 30}); }},
        {"new parent turns", [&] { other->transform()->setLocalRotation(eng::Quat::euler(10, 20, 30)); tb->setParent(other->transform(), false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Reads leave the move count alone; any change above bumps it, so an unchanged count
        // tells a mirror (the physics world) that the matrix it read still holds.
        (void)tc->localToWorldMatrix();
        const std::uint32_t read = tc->moves();
        (void)tc->position();
        (void)tb->localToWorldMatrix();
        (void)tc->rotation();  // read while current: kept
        (void)tb->rotation();
        EXPECT_EQ(tc->moves(), read);
        change();
        EXPECT_NE(tc->moves(), read);
        // The world rotation, to the bit, is the chain's local rotations composed afresh, read
        // before and after the matrices are brought up to date.
        auto freshRotation = [](const eng::Transform* t) {
            eng::Quat q = t->localRotation();
            for (const eng::Transform* p = t->parent(); p; p = p->parent()) q = p->localRotation() * q;
            return q;
        };
        EXPECT_EQ(bitsOf(tc->rotation()), bitsOf(freshRotation(tc)));
        // A turn above while the chain is still out of date (read just now, not brought up to
        // date): no move mark reaches the grandchild, and its rotation follows all the same.
        ta->rotate({0, 0, 15});
        EXPECT_EQ(bitsOf(tc->rotation()), bitsOf(freshRotation(tc)));
        (void)tc->localToWorldMatrix();
        EXPECT_EQ(bitsOf(tc->rotation()), bitsOf(freshRotation(tc)));
        EXPECT_EQ(bitsOf(tb->rotation()), bitsOf(freshRotation(tb)));
        // What the chain says, computed afresh from the local values.
        eng::Mat4 fresh = tc->localMatrix();
        for (eng::Transform* p = tc->parent(); p; p = p->parent()) fresh = p->localMatrix() * fresh;
        expectNear(tc->position(), fresh.multiplyPoint3x4({}));
        expectNear(tc->transformPoint({0, 0, 1}), fresh.multiplyPoint3x4({0, 0, 1}));
        // The kept inverse follows too: back to local, and a world placement lands where asked.
        expectNear(tc->inverseTransformPoint(fresh.multiplyPoint3x4({0, 0, 1})), {0, 0, 1});
        tc->setPosition({3, 4, 5});
        expectNear(tc->position(), {3, 4, 5});
        tc->setPosition(fresh.multiplyPoint3x4({}));
    }
}

// Per-frame code often places an object where it already is. Such a write changes nothing, so it
// must not count as a move (a mirror would read the matrices of the whole subtree again); a write
// that differs in any bit, a zero's sign too, must count.
TEST(Transform, PlacingAnObjectWhereItIsIsNoMove) {
    testing_support::TestWorld t;
    auto* a = t.world().createObject("a");
    auto* b = t.world().createObject("b", a->transform());
    auto* c = t.world().createObject("c", b->transform());
    eng::Transform *ta = a->transform(), *tb = b->transform(), *tc = c->transform();
    ta->setPosition({1, 2, 3});
    ta->setEulerAngles({10, 20, 30});
    ta->setLocalScale({2, 2, 2});
    tb->setPosition({4, 5, 6});
    tb->setEulerAngles({0, 45, 0});
    tc->setLocalPosition({0, 1, 0});
    const eng::Vec3 bAt = tb->position();
    const eng::Quat bTurn{0.5f, 0.5f, 0.5f, 0.5f};
    tb->setRotation(bTurn);
    const std::pair<const char*, std::function<void()>> same[] = {
        {"root's world position", [&] { ta->setPosition({1, 2, 3}); }},
        {"root's world rotation", [&] { ta->setEulerAngles({10, 20, 30}); }},
        {"world position under a turned parent", [&] { tb->setPosition(bAt); }},
        {"world rotation under a turned parent", [&] { tb->setRotation(bTurn); }},
    };
    for (const auto& [what, write] : same) {
        SCOPED_TRACE(what);
        const eng::Mat4 before = tc->localToWorldMatrix();
        const std::uint32_t read = tc->moves();
        write();
        EXPECT_EQ(tc->moves(), read);
        const eng::Mat4 after = tc->localToWorldMatrix();
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
    const std::pair<const char*, std::function<void()>> changed[] = {
        {"a zero's sign", [&] { ta->setPosition({1, 2, 3}); ta->setPosition({-0.0f, 2, 3}); }},
        {"a hair of turn", [&] { tb->setEulerAngles({0, 45.001f, 0}); }},
        {"a hair of travel", [&] { tb->setPosition(bAt + eng::Vec3{0, 0, 1e-3f}); }},
    };
    for (const auto& [what, write] : changed) {
        SCOPED_TRACE(what);
        (void)tc->localToWorldMatrix();
        const std::uint32_t read = tc->moves();
        write();
        EXPECT_NE(tc->moves(), read);
    }
    eng::Mat4 fresh = tc->localMatrix();
    for (eng::Transform* p = tc->parent(); p; p = p->parent()) fresh = p->localMatrix() * fresh;
    expectNear(tc->position(), fresh.multiplyPoint3x4({}));
}

TEST(Rounding, HalvesGoToTheEvenNeighbourAndSignOfZeroIsPlus) {
    const std::pair<float, int> ties[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {3.49f, 3}, {-2.51f, -3}};
    for (auto [v, want] : ties) EXPECT_EQ(eng::math::roundToInt(v), want) << v;
    EXPECT_EQ(eng::math::sign(0.0f), 1.0f);
    EXPECT_EQ(eng::math::sign(-0.0f), 1.0f);
    EXPECT_EQ(eng::math::sign(-3.0f), -1.0f);
    EXPECT_EQ(eng::Vec3().normalized(), eng::Vec3());
}

TEST(Blends, FactorsClampAndRotationsTakeTheShortPath) {
    EXPECT_EQ(eng::math::lerp(0, 10, 2), 10);
    EXPECT_EQ(eng::math::lerp(0, 10, -1), 0);
    EXPECT_EQ(eng::Vec3::lerp({0, 0, 0}, {2, 2, 2}, 5), eng::Vec3(2, 2, 2));
    EXPECT_EQ(eng::Color::lerp(eng::Color::black(), eng::Color::white(), 3), eng::Color::white());
    eng::Quat a = eng::Quat::euler(0, 350, 0), b = eng::Quat::euler(0, 10, 0);
    expectNear(eng::Quat::lerp(a, b, 0.5f).eulerAngles(), {0, 0, 0}, 0.01f);
    expectNear(eng::Quat::lerp(a, b, 7).eulerAngles(), {0, 10, 0}, 0.01f);
    EXPECT_EQ(eng::math::moveTowards(0, 10, 3), 3);
    EXPECT_EQ(eng::math::moveTowards(9, 10, 3), 10);
    EXPECT_EQ(eng::Vec3::clamp({5, -5, 0.5f}, {0, 0, 0}, {1, 1, 1}), eng::Vec3(1, 0, 0.5f));
}

TEST(Colour, BytesRoundAndHexParses) {
    EXPECT_EQ(eng::colorByte(0.5f), 128);  // 127.5 -> even neighbour 128
    EXPECT_EQ(eng::colorByte(-1), 0);
    EXPECT_EQ(eng::colorByte(2), 255);
    eng::Color c;
    ASSERT_TRUE(eng::Color::parseHex("#3494C4FF", c));
    EXPECT_EQ(c.to32(), (eng::Color32{0x34, 0x94, 0xC4, 0xFF}));
    EXPECT_EQ(c.toHex(), "3494C4FF");
    ASSERT_TRUE(eng::Color::parseHex("ff0000", c));
    EXPECT_EQ(c.a, 1.0f);
    eng::Color untouched = eng::Color::green();
    for (const char* bad : {"#FFF", "#12345", "#GG0000", "", "#1234567890"}) EXPECT_FALSE(eng::Color::parseHex(bad, untouched)) << bad;
    EXPECT_EQ(untouched, eng::Color::green());
}

}  // namespace
