#include "game/world/road_prt.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/world/proto_road_prt.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"

using eng::Random;
using eng::Vec3;

void road_prt::calculate_road_step() {
    G* g = G::AME;
    road_builder* builder = G::get(&G::BLD);
    if (!builder) return;
    road_builder& B = *builder;
    theme_controller* TC = G::get(&G::THEME);
    theme* T = TC ? TC->cur_theme() : nullptr;
    const float W = TC ? TC->water_lvl : 0.0f;
    const float ys = (T ? T->road_bld_Ysmooth : 1.0f) * B.road_bld_Ysmooth;
    const float zs = (T ? T->road_bld_Zsmooth : 1.0f) * B.road_bld_Zsmooth;
    const bool wet = T && T->water_enable;

    // Timed modes: straightening always follows a shaping mode and the other way round.
    if (B.road_bmod_timer <= 0) {
        B.road_bmode = B.road_bmode != 0 ? 0 : Random::range(1, 4);
        B.road_bmod_timer = 5 * Random::range(1, 4);
        switch (B.road_bmode) {
            case 1: B.road_vec_f = {0, Random::range(-0.1f, 0.1f) * ys, 0}; break;
            case 2: B.road_vec_f = {0, 0, Random::range(-0.1f, 0.1f) * zs}; break;
            case 3: {
                const float r1 = Random::range(-0.05f, 0.05f);
                const float r2 = Random::range(-0.05f, 0.05f);
                B.road_vec_f = {0, r1 * ys, r2 * zs};
                break;
            }
            default: break;
        }
        if (B.special_build_scheme == "shop") {
            B.road_vec_f = {};
            B.road_vec = {};
        }
        // A downhill starting within 50 of the previous one's start extends the same range.
        if (B.road_vec_f.y < -0.02f) {
            if (B.hilldown_start < B.road_pos.x - 50) B.hilldown_start = B.road_pos.x;
            B.hilldown_end = B.road_pos.x + static_cast<float>(B.road_bmod_timer) + 2;
        }
    } else {
        B.road_bmod_timer -= 1;
    }

    // Water: a hill that would dive into the water (or climb too far above it) ends now.
    if (wet && (B.road_bmode == 1 || B.road_bmode == 3)) {
        if ((B.road_pos.y < W + 1 && B.road_vec.y < 0) || (B.road_pos.y > W + T->water_y_max && B.road_vec.y > 0)) {
            B.road_bmod_timer = 0;
            B.road_vec_f = {0, -B.road_vec.y, -B.road_vec.z};
            if (B.road_vec_f.length() > 0.11f) {
                B.road_vec_f.y = -0.1f * B.road_vec.y;
            } else {
                B.road_vec_f = {};
                B.road_vec.y = 0;
            }
        }
    }

    // Straightening: slope and drift shrink together by 0.1 per step, then snap.
    if (B.road_bmode == 0) {
        const Vec3 bend{0, B.road_vec.y, B.road_vec.z};
        if (bend.length() > 0.11f) {
            B.road_vec_f = bend.normalized() * -0.1f;
        } else {
            B.road_vec_f = {};
            B.road_vec = {1, 0, 0};
        }
    }

    // One unit of x per step.
    B.road_vec = g->clampV3(B.road_vec + B.road_vec_f, {1, -0.5f, -0.5f}, {1, 0.5f, 0.5f});
    B.road_pos += B.road_vec;
    if (wet) B.road_pos.y = std::max(B.road_pos.y, W);
}

void road_prt::build_road() {
    road_builder* builder = G::get(&G::BLD);
    theme_controller* themes = G::get(&G::THEME);
    if (!builder || !themes) return;
    road_builder& B = *builder;
    theme_controller& TC = *themes;
    theme* T = TC.cur_theme();
    if (!T) return;
    // A theme that became current without having been loaded gets its template now.
    if (!T->RPRT) T->load_prefab();
    proto_road_prt* proto = T->RPRT.get();
    if (!proto) return;

    gameObject()->setActive(true);
    if (THEME.get() != T) THEME = T;

    eng::Transform* partTR = TR ? TR.get() : transform();
    eng::Transform* protoTR = proto->T ? proto->T.get() : proto->transform();
    const Vec3 at = B.road_pos + Vec3{5, 0, 0};
    partTR->setPosition(at);
    protoTR->setPosition(at);

    const size_t bones = proto->points.size();
    if (bones == 0) return;
    if (points_exist) {
        // Never more than the line holds (a line replaced behind this part's back).
        const size_t drop = std::min(bones - 1, B.spline_points.size());
        B.spline_points.erase(B.spline_points.begin(), B.spline_points.begin() + static_cast<std::ptrdiff_t>(drop));
    }

    lowest_point = B.road_pos.y + 100;
    const bool reverse = TC.flipped && !T->flip_ignore;
    for (size_t k = 0; k < bones; ++k) {
        eng::Transform* bone = proto->points[reverse ? bones - 1 - k : k].get();
        if (bone) bone->setPosition(B.road_pos);
        lowest_point = std::min(lowest_point, B.road_pos.y);
        if (k + 1 < bones) {
            const Vec3 here = B.road_pos;
            calculate_road_step();
            B.spline_points.push_back(here);
        }
    }
    points_exist = true;
    UpdateCollider();
}

void road_prt::UpdateCollider() {
    theme* T = THEME.get();
    proto_road_prt* proto = T ? T->RPRT.get() : nullptr;
    if (!proto || !proto->mesh_MR) return;
    eng::SkinnedMeshRenderer* drawSkin = proto->mesh_MR.get();
    eng::SkinnedMeshRenderer* physSkin = proto->phus_MR ? proto->phus_MR.get() : drawSkin;

    // The bake is expressed in the skinned renderer's frame: the part is drawn in that frame
    // (same place, turn and mirroring), so the baked road lies exactly on the course.
    if (eng::Transform* partTR = TR ? TR.get() : transform()) {
        const eng::Transform* frame = drawSkin->transform();
        partTR->setPosition(frame->position());
        partTR->setRotation(frame->rotation());
        partTR->setLocalScale(frame->lossyScale());
    }

    // The part owns its baked meshes and bakes into the same storage each time.
    if (!drawMesh_) drawMesh_ = std::make_shared<eng::Mesh>();
    drawSkin->bakeMesh(*drawMesh_);
    if (meshFilter) meshFilter->setSharedMesh(drawMesh_);
    else if (meshRenderer) meshRenderer->setMesh(drawMesh_);

    eng::MeshPtr phys = drawMesh_;
    if (physSkin != drawSkin) {
        if (!physMesh_) physMesh_ = std::make_shared<eng::Mesh>();
        physSkin->bakeMesh(*physMesh_);
        phys = physMesh_;
    }
    if (collider) {
        collider->setMesh(nullptr);
        collider->setMesh(phys);
    }
}

ENG_KIND(road_prt)
