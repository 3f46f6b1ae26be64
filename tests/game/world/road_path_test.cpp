// The road path (modes, water rule, straightening, downhill record) and the road parts built
// along it (centre-line points, bone placement, baking, mirroring).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Random.h"
#include "game/world/proto_road_prt.h"
#include "game/world/road_prt.h"
#include "tests/game/world/road_world.h"

namespace {

using eng::Vec3;
using road_testing::road_world;

// The step is called on a part, but the tests read its result from the builder, so the first part
// serves as well as another. The builder keeps ownership of the returned pointer.
road_prt* any_part(road_world& w) { return w.B->road_prts[0].get(); }

TEST(RoadPath, StraighteningLowersTheSlopeByATenthThenSnaps) {
    road_world w;
    road_builder& B = *w.B;
    B.road_bmode = 0;
    // A timer of 10 outlasts the five steps below, so no new mode is drawn while the slope is
    // being followed.
    B.road_bmod_timer = 10;
    B.road_vec = {1, 0.5f, 0};
    const float expect[] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (float y : expect) {
        any_part(w)->calculate_road_step();
        EXPECT_NEAR(B.road_vec.y, y, 1e-5f);
        EXPECT_EQ(B.road_vec.x, 1);
    }
    // Four steps of 0.1 take the slope from 0.5 to about 0.1 with float rounding left in it. The
    // 0.11 limit is a little wider than one step, so that remainder ends in a clean zero instead
    // of swinging past it.
    any_part(w)->calculate_road_step();
    EXPECT_EQ(B.road_vec, Vec3(1, 0, 0)) << "the fifth step finds at most 0.11 left and snaps";
}

TEST(RoadPath, ModesAlternateAndLastFiveTenOrFifteenSteps) {
    road_world w;
    road_builder& B = *w.B;
    // The first mode is read, not assumed, because the world's constructor has already run the
    // builder.
    int prev = B.road_bmode;
    for (int n = 0; n < 400; ++n) {
        // Sampled before the step, since the step that finds the timer run out also sets it again;
        // afterwards the change could not be seen.
        const bool change = B.road_bmod_timer <= 0;
        any_part(w)->calculate_road_step();
        if (!change) continue;
        EXPECT_TRUE(B.road_bmod_timer == 5 || B.road_bmod_timer == 10 || B.road_bmod_timer == 15);
        EXPECT_TRUE(prev == 0 ? B.road_bmode >= 1 && B.road_bmode <= 3 : B.road_bmode == 0) << prev << " -> " << B.road_bmode;
        prev = B.road_bmode;
        // These bounds are checked only on steps that change the mode. An x of exactly 1 keeps one
        // step equal to one unit of road, on which the centre line's spacing depends.
        EXPECT_EQ(B.road_vec.x, 1);
        EXPECT_LE(std::fabs(B.road_vec.y), 0.5f);
        EXPECT_LE(std::fabs(B.road_vec.z), 0.5f);
    }
}

TEST(RoadPath, ZeroSmoothingAndTheShopSchemeKeepTheCourseStraightAndLevel) {
    for (bool shop : {false, true}) {
        road_world w;
        // The shop case leaves both smoothing values as they were, so the scheme alone has to keep
        // the road straight.
        if (shop) w.B->special_build_scheme = "shop";
        else w.B->road_bld_Ysmooth = w.B->road_bld_Zsmooth = 0;
        const Vec3 start = w.B->road_pos;
        for (int n = 1; n <= 200; ++n) {
            any_part(w)->calculate_road_step();
            // The position is compared with the start plus n, not with the previous step, so even
            // a small drift per step would add up and show.
            ASSERT_EQ(w.B->road_pos, start + Vec3(static_cast<float>(n), 0, 0)) << (shop ? "shop" : "smoothing 0") << " step " << n;
        }
    }
}

// Steps the path from a mode change (from straightening) with seeds tried in turn until the new
// mode is a downhill; returns false when none of the seeds gives one.
bool downhill_from(road_world& w, float x) {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        // Seeding before each try makes the search repeatable: the same seed is accepted on every
        // run.
        eng::Random::seed(seed);
        w.B->road_bmode = 0;
        // A run-out timer in mode 0 forces the next step to pick one of the modes 1 to 3, and the
        // level, straight course leaves nothing over from the previous seed.
        w.B->road_bmod_timer = 0;
        w.B->road_vec = {1, 0, 0};
        w.B->road_pos = {x, 0, 0};
        // A rejected seed may still have rewritten the downhill record, so the caller's values are
        // kept here and put back after each miss. On success the record stays as the step wrote
        // it, for the caller to check.
        const float start = w.B->hilldown_start, end = w.B->hilldown_end;
        any_part(w)->calculate_road_step();
        // The test for a downhill is the sign and size of the slope change per step, not the mode
        // number; changes between -0.02 and 0 count as too slight.
        if (w.B->road_vec_f.y < -0.02f) return true;
        w.B->hilldown_start = start;
        w.B->hilldown_end = end;
    }
    return false;
}

// The distance is measured from the start of the previous range, not from its end. With a record
// of 100 to 120, a downhill at 140 is 40 from the start and keeps it, while one at 160 is only 40
// past the end but 60 from the start, so it opens a new range.
TEST(RoadPath, ADownhillWithinFiftyOfThePreviousOneExtendsItsRange) {
    struct Case {
        float after;
        bool moves_start;
    };
    for (Case c : {Case{40, false}, Case{60, true}}) {
        road_world w;
        w.B->hilldown_start = 100;
        w.B->hilldown_end = 120;
        ASSERT_TRUE(downhill_from(w, 100 + c.after));
        EXPECT_EQ(w.B->hilldown_start, c.moves_start ? 100 + c.after : 100) << c.after;
        // The end is the downhill's x plus its drawn length plus 2. At x 140 with a timer of 10 it
        // becomes 152. The timer has to be read after the step that drew it.
        EXPECT_EQ(w.B->hilldown_end, 100 + c.after + static_cast<float>(w.B->road_bmod_timer) + 2);
    }
}

TEST(RoadPath, OnAWaterThemeTheCourseNeverGoesBelowTheWater) {
    road_world w;
    w.TC->change_road(w.road_named("road_wet"));
    w.TC->water_lvl = 0;
    w.B->road_pos = {0, 0, 0};
    w.B->road_bld_Ysmooth = 3;  // steep hills
    // The long run takes the course through many hills starting at water level, so the rule is
    // tried from many heights and slopes and not just in the set-up case below.
    for (int n = 0; n < 3000; ++n) {
        any_part(w)->calculate_road_step();
        ASSERT_GE(w.B->road_pos.y, 0.0f) << n;
    }

    // A descending hill within 1 of the water ends its mode and cancels its drift at once.
    w.B->road_bmode = 1;
    // The timer starts well above zero, so finding 0 after one step can only come from the water
    // rule and not from normal counting down.
    w.B->road_bmod_timer = 10;
    w.B->road_vec = {1, -0.3f, 0.2f};
    w.B->road_vec_f = {0, -0.05f, 0};
    w.B->road_pos = {0, 0.5f, 0};
    any_part(w)->calculate_road_step();
    EXPECT_EQ(w.B->road_bmod_timer, 0);
    EXPECT_NEAR(w.B->road_vec.y, -0.27f, 1e-5f) << "the slope eases by a tenth";
    EXPECT_EQ(w.B->road_vec.z, 0) << "the drift is cancelled";
    // The eased slope is applied in the same step: 0.5 - 0.27 = 0.23. The pending change of -0.05
    // is not added to the slope, which would otherwise have become steeper.
    EXPECT_NEAR(w.B->road_pos.y, 0.23f, 1e-5f);
}

TEST(RoadParts, TheCentreLineKeepsTenPartsWorthOfPointsWhateverTheTemplates) {
    road_world w;
    w.hero_at(0);
    w.B->reset(false);
    // An 11-bone part adds 10 points, because its last bone shares its place with the first bone
    // of the next part and would otherwise be stored twice.
    ASSERT_EQ(w.B->spline_points.size(), 100u) << "10 parts of 11 bones: 10 x 10 points";
    for (size_t i = 1; i < w.B->spline_points.size(); ++i)
        ASSERT_EQ(w.B->spline_points[i].x - w.B->spline_points[i - 1].x, 1.0f) << "one point per unit of x";
    EXPECT_EQ(w.B->spline_points.back().x + 1, w.B->road_pos.x) << "the end bone is the next part's first";
    w.build(7);
    EXPECT_EQ(w.B->spline_points.size(), 100u);
    w.TC->change_road(w.road_named("road_short"));
    // Fifteen builds are more than the ten parts, so every part is laid again with the short
    // template. A part trims as many points as it adds; if it trimmed the 10 it had laid before
    // and added 5, ten builds would shrink the line from 100 to 50.
    w.build(15);
    EXPECT_EQ(w.B->spline_points.size(), 100u) << "a 6-bone template removes and appends 5 a part";
    EXPECT_EQ(w.B->spline_points.back().x + 1, w.B->road_pos.x);
}

TEST(RoadParts, AShortenedCentreLineIsNeverOverTrimmed) {
    road_world w;
    w.build(9);  // every part has its points on the line now
    w.B->spline_points.resize(4);  // shortened behind the parts' back
    w.build(1);
    // A part would normally drop 10 points here, but the count is limited to the 4 that exist, and
    // then its own 10 are added. Without that limit the removal would run past the end of the
    // container.
    EXPECT_EQ(w.B->spline_points.size(), 10u) << "the rebuilt part removed only the 4 points the line held";
}

TEST(RoadParts, BonesLieOnTheCourseAndTheBakeFollowsThem) {
    road_world w;
    w.B->road_bld_Zsmooth = 3;  // a winding road
    w.build(12);
    road_prt* part = w.B->road_prts[static_cast<size_t>(w.B->cur_road_prt)].get();
    // The template belongs to the theme and is posed anew for a part, so its bones still show the
    // last part built. That is why the current part is the one compared.
    proto_road_prt* proto = part->THEME->RPRT.get();
    ASSERT_NE(proto, nullptr);
    const auto& pts = w.B->spline_points;
    // The last bone is left out because its point is not on the line until the next part is laid.
    // The others match the last ten points: with 100 points, bone i belongs to point 90 + i.
    for (size_t i = 0; i + 1 < proto->points.size(); ++i) {
        const Vec3 bone = proto->points[i]->position();
        EXPECT_NEAR(bone.x, pts[pts.size() - 10 + i].x, 1e-4f);
        EXPECT_NEAR(bone.z, pts[pts.size() - 10 + i].z, 1e-4f);
    }
    // The part's origin is half its length of 10 ahead of its first point, which matches the
    // template's centred bones at -5 to 5.
    EXPECT_EQ(part->TR->position(), pts[pts.size() - 10] + Vec3(5, 0, 0));
    // Every baked vertex stands on its bones' course: the centre of the strip at each x (the
    // vertices with z in the road's middle) lies on the centre line.
    const eng::Mesh& mesh = *part->meshFilter->sharedMesh();
    ASSERT_FALSE(mesh.empty());
    const eng::Mat4 toWorld = part->TR->localToWorldMatrix();
    float lowest = 1e9f;
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
        // Baked vertices are in the part's local space, so they are taken to world space before
        // being compared with heights on the course.
        const Vec3 p = toWorld.multiplyPoint3x4(mesh.positions[v]);
        lowest = std::min(lowest, p.y);
        EXPECT_GT(toWorld.multiplyVector(mesh.normals[v]).y, 0.5f) << "the surface faces up";
    }
    EXPECT_NEAR(lowest, part->lowest_point, 0.05f);
    EXPECT_EQ(part->collider->mesh(), part->meshFilter->sharedMesh()) << "one skinned mesh for both";
}

TEST(RoadParts, TheGroundCastsOfBikesHitTheRoadOnLayerEight) {
    for (bool flip : {false, true}) {
        road_world w;
        w.B->road_bld_Ysmooth = 3;
        w.B->road_bld_Zsmooth = 2;
        w.TC->flipped = flip;
        w.theme_named("theme_plain")->RPRT->set_flip(flip);
        // Ten builds replace the ten parts laid by the constructor, before the flip was set;
        // otherwise the casts would meet a mix of plain and mirrored parts.
        w.build(10);
        // The parts were moved with no world step since, so the colliders have to be brought up to
        // date before casting.
        eng::Physics::syncTransforms();
        // A stride of 7.3 does not divide the part length of 10, so the casts land at varying
        // places along the parts, near the seams as well as in the middle.
        for (float x = w.B->spline_points.front().x + 0.5f; x < w.B->spline_points.back().x; x += 7.3f) {
            const Vec3 c = w.g->line_pos(x);
            eng::RaycastHit hit;
            // The cast starts 20 above the course and reaches 40, so it covers 20 below it too. It
            // is 1.5 off the centre to hit the surface away from the line itself.
            ASSERT_TRUE(eng::Physics::raycast(c + Vec3(0, 20, 1.5f), {0, -1, 0}, 40, w.B->collide_world_mask, hit))
                << (flip ? "mirrored" : "plain") << " at x " << x;
            EXPECT_NEAR(hit.point.y, c.y, 0.15f);
            EXPECT_EQ(hit.collider->gameObject()->layer(), 8);
        }
    }
}

TEST(RoadParts, AMirroredRoadStillFollowsTheCourseWithItsSidesSwapped) {
    // The strip's +z band is red: unmirrored it lies left of the centre line, mirrored right.
    for (bool flip : {false, true}) {
        road_world w;
        w.B->road_bld_Zsmooth = 2;
        w.TC->change_road(w.road_named("road_plain"));
        w.TC->flipped = flip;
        w.road_named("road_plain")->THEME->RPRT->set_flip(flip);
        w.build(6);
        road_prt* part = w.B->road_prts[static_cast<size_t>(w.B->cur_road_prt)].get();
        const eng::Mesh& mesh = *part->meshFilter->sharedMesh();
        const eng::Mat4 toWorld = part->TR->localToWorldMatrix();
        int red = 0;
        for (size_t v = 0; v < mesh.positions.size(); ++v) {
            // The grey bands have a green value of 128/255, about 0.502, which only just passes
            // 0.5, while red has 0. A darker grey in the template would be counted as red.
            if (mesh.colors[v].g > 0.5f) continue;
            const Vec3 p = toWorld.multiplyPoint3x4(mesh.positions[v]);
            const Vec3 c = w.g->line_pos(p.x);
            const float side = p.z - c.z;
            // The strip is 4 + 4 + 2 = 10 wide, so centred on the line its red band lies 3 to 5 to
            // one side. The limit of 2.5 leaves room for bends.
            EXPECT_GT(flip ? -side : side, 2.5f) << (flip ? "mirrored" : "plain") << " at x " << p.x;
            ++red;
            // The winding still faces up in the world: (b - a) x (c - a) of its triangles.
        }
        // Without this check a mesh with no red vertices would pass the loop above untested.
        EXPECT_GT(red, 0);
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const Vec3 a = toWorld.multiplyPoint3x4(mesh.positions[mesh.triangles[t]]);
            const Vec3 b = toWorld.multiplyPoint3x4(mesh.positions[mesh.triangles[t + 1]]);
            const Vec3 c = toWorld.multiplyPoint3x4(mesh.positions[mesh.triangles[t + 2]]);
            // The product of the scales has the sign of the transform's determinant, as rotation
            // does not change it. A scale of (-1, 1, 1) gives -1, and the cross product's sign is
            // turned to match.
            const float det = part->TR->localScale().x * part->TR->localScale().y * part->TR->localScale().z;
            // Under a mirroring transform the drawn winding is reversed by the renderer.
            ASSERT_GT(Vec3::cross(b - a, c - a).y * (det < 0 ? -1.0f : 1.0f), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(RoadParts, FlipIgnoredTemplatesAreLaidInTheirOwnOrder) {
    road_world w;
    w.TC->change_road(w.road_named("road_tunnel"));
    w.TC->flipped = true;
    w.build(1);
    proto_road_prt* proto = w.theme_named("theme_tunnel")->RPRT.get();
    // Bones still ordered along increasing x show that the controller's flipped flag did not
    // reverse this template, whose theme sets flip_ignore.
    EXPECT_LT(proto->points.front()->position().x, proto->points.back()->position().x);
    EXPECT_EQ(proto->T->localScale(), Vec3(1, 1, 1));
}

TEST(RoadParts, SetFlipMirrorsTheTemplateAndItsBonesAndUndoesIt) {
    road_world w;
    proto_road_prt* proto = w.theme_named("theme_plain")->RPRT.get();
    proto->set_flip(true);
    // The scale and the half turn together mirror only z. The point (1, 0, 0) is scaled to (-1, 0,
    // 0) and turned back to (1, 0, 0), while (0, 0, 1) is unchanged by the scale and turned to (0,
    // 0, -1). The road therefore still runs forward along x.
    EXPECT_EQ(proto->T->localScale(), Vec3(-1, 1, 1));
    EXPECT_NEAR(proto->T->localEulerAngles().y, 180, 1e-3f);
    // The template's bones are turned 270 degrees about z, so their local y lies along the road;
    // that is why the mirroring of a bone is on y and not on x.
    for (auto& b : proto->points) EXPECT_EQ(b->localScale(), Vec3(1, -1, 1));
    const Vec3 z = proto->T->transformVector({0, 0, 1});
    EXPECT_NEAR(z.z, -1, 1e-5f) << "its local z maps to -z";
    proto->set_flip(false);
    EXPECT_EQ(proto->T->localScale(), Vec3(1, 1, 1));
    EXPECT_NEAR(proto->T->localEulerAngles().y, 0, 1e-3f);
    for (auto& b : proto->points) EXPECT_EQ(b->localScale(), Vec3(1, 1, 1));
}

}  // namespace
