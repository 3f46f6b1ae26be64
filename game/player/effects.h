#pragma once
// The one place where blasts are made (hub field EF): `bang` plays an explosion (sound, particles,
// camera shake and flash, a delay of the world-origin reset) and pushes and damages every living
// object in range through `add_hit_force`; `bike_bang` is the smaller blast of a wreck. The
// component also trails smoke behind the hero's bike when his life is low, and holds the wreck of
// exploded enemy bikes (BB).
//
// The `add_hit_force` family returns the number of objects whose life changed. A condition names
// the cause ("bomb", "nitro", "item_explosion", "jeep" ...); it ends the life-change cause
// "hit_force: " and the game events the hits raise.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class ParticleSystem;
struct VelocityOverLifetimeModule;
}
class broken_bike;
class obj;

class effects : public eng::Behaviour {
public:
    eng::Ref<broken_bike> BB;
    eng::Ref<eng::ParticleSystem> heroSmokePS;
    eng::Ref<eng::Transform> heroSmokeTR;
    // The smoke's velocity over lifetime, taken from heroSmokePS when the scene starts; it lives
    // inside that particle system, so it is no field of its own.
    eng::VelocityOverLifetimeModule* VEL = nullptr;

    template <class V> void fields(V& v) { v("BB", BB)("heroSmokePS", heroSmokePS)("heroSmokeTR", heroSmokeTR); }

    void start() override;
    void update() override;

    // Explosions; the short forms use range 1.6, no hit offset and do not exclude enemies.
    void bang(float x, float y, float z, const std::string& condition);
    void bang(float x, float y, float z, float range, float hit_Xoffset, const std::string& condition);
    void bang(float x, float y, float z, float range, float hit_Xoffset, bool exclude_enes, const std::string& condition);
    // The small blast of a wreck: no hit force; the hero's bike within 3 spins out for 1 s.
    void bike_bang(float x, float y, float z);

    // Scalar force: pushes each living object within `range` of `pos` away by `force` and up by
    // 1.5, then changes its life by `change_life`.
    int add_hit_force(eng::Vec3 pos, float range, float force, float change_life, const std::vector<obj*>& exclude,
                      const std::string& condition);
    int add_hit_force(eng::Vec3 pos, float range, float force, float change_life, const std::string& condition);
    int add_hit_force(eng::Vec3 pos, float range, float force, float change_life, bool aEne_mask, const std::string& condition);
    int add_hit_force(eng::Vec3 pos, float range, float force, float change_life, obj* a, const std::string& condition);
    // Vector force (the nitro ram): excludes the objects whose `ene` equals `aEne_mask` (and the
    // hero while his bike ignores crashes when the mask is set); enemies it kills are thrown ahead
    // of the hero along `v3_force`.
    int add_hit_force(eng::Vec3 pos, float range, eng::Vec3 v3_force, float change_life, bool aEne_mask,
                      const std::string& condition);
    int add_hit_force(eng::Vec3 pos, float range, eng::Vec3 v3_force, float change_life, const std::vector<obj*>& exclude,
                      const std::string& condition);

private:
    // The shared walk of both cores; `v3_force` is null for the scalar one.
    int hit_objects(eng::Vec3 pos, float range, float force, eng::Vec3* v3_force, float change_life,
                    const std::vector<obj*>& exclude, const std::string& condition);
    void hit_feedback_hero(obj* o, const std::string& condition);
    void hit_feedback_scalar(obj* o, const std::string& condition);
    void hit_feedback_vector(obj* o, float range, eng::Vec3& v3_force, const std::string& condition);
    void raise(std::string_view prefix, const std::string& condition);
    void low_life_smoke();

    // Buffers reused between calls, so that a blast or a ram in a running ride allocates nothing
    // once they have grown: the registry as it was when the walk began (a hit may knock an object
    // off and so change the registry), the exclusions, and the texts of causes and events. A hit
    // can set off another blast inside the walk (a dead rider's explosive box), so each nesting
    // level has its own set.
    struct _scratch {
        std::vector<eng::Ref<obj>> walk;
        std::vector<obj*> exclude;
        std::string text;
    };
    static constexpr int kMaxNesting = 4;
    std::array<_scratch, kMaxNesting> scratch_;
    int depth_ = 0;
    _scratch& scratch() { return scratch_[depth_ < kMaxNesting ? depth_ : kMaxNesting - 1]; }
};
