#pragma once
// The king boss: a giant combatant running along the road behind the hero (or ahead of him) at a
// target distance kept by matching the hero bike's speed. Every footfall stamps the road, and at
// his stamping distance a foot coming down on the hero knocks him off; on request of the king
// actions he leaps at the hero or swings his sword, which sends a road crack along the road.
// After the frame's updates his head turns to the hero and his legs keep the planted foot where
// it touched the ground.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/core/soundUnit.h"
#include "game/enemies/npc.h"

class ene_king : public npc {
public:
    std::string_view killed_event() const override;
    // KING
    eng::Ref<eng::Transform> TR;  // the king's root
    eng::AnimationCurve RUNCURVE;  // kept with the king; nothing reads it
    float Y = 180;                 // current yaw in degrees: the root turns (0, Y, 0)
    float oldNTIMER = 0;           // last frame's phase, for the marks crossed
    float NTIMER = 0;              // run phase: the clip "run"'s normalised time modulo 1
    float IKtimer = 0;             // 0..1: how firmly the planted foot is pinned
    int IKqueue = 0;               // the planted foot, 0 or 1
    // sounds
    soundUnit* sound_footstep = nullptr;
    soundUnit* sound_jumpattack = nullptr;
    soundUnit* sound_swordattack = nullptr;
    // RUN
    bool start_run = true;  // false: he stands until the hero is over 10 ahead of him
    float run_dist = 0;     // the target distance: he aims at the hero's x + run_dist (aim_dist: stamping)
    // HEAD
    eng::Ref<eng::Transform> headTR;
    eng::Ref<eng::Transform> head_aimTR;  // where the finale drops the hero's bike
    // SWORD
    eng::Ref<eng::Transform> sword_shake_roadTR;  // the sword's tip, where the road crack starts
    // LEGS (index 0 and 1 per list)
    std::vector<eng::Ref<eng::Transform>> legThighTR, legShinTR, pointFootTR, legFootTR;
    eng::Ref<eng::Transform> root_from, root_to;  // root_to - root_from: the thighs' up
    // BEHAVIOUR
    float foot_hit_hero_delay = 0;  // seconds the hero has spent in the stamp zone (up to 10)
    eng::Vec3 legPOS{};             // world pose of the planted foot
    eng::Quat legQUAT{};
    float move_speed = 0;  // kept with the king; nothing reads it
    bool attack_action = false;   // a leap or a sword blow runs
    bool start_movement = false;  // he runs (set by the king's start and stop action)
    // DEBUG
    int debug_leg = -1;  // nothing reads it
    bool debug_disableIK = false;
    bool debug_disableSHAKE = false;  // nothing reads it

    template <class V> void fields(V& v) {
        npc::fields(v);
        v("TR", TR)("RUNCURVE", RUNCURVE)("Y", Y)("oldNTIMER", oldNTIMER)("NTIMER", NTIMER)("IKtimer", IKtimer)
         ("IKqueue", IKqueue)("sound_footstep", sound_footstep)("sound_jumpattack", sound_jumpattack)
         ("sound_swordattack", sound_swordattack)("start_run", start_run)("run_dist", run_dist)("headTR", headTR)
         ("head_aimTR", head_aimTR)("sword_shake_roadTR", sword_shake_roadTR)("legThighTR", legThighTR)
         ("legShinTR", legShinTR)("pointFootTR", pointFootTR)("legFootTR", legFootTR)("root_from", root_from)
         ("root_to", root_to)("foot_hit_hero_delay", foot_hit_hero_delay)("legPOS", legPOS)("legQUAT", legQUAT)
         ("move_speed", move_speed)("attack_action", attack_action)("start_movement", start_movement)
         ("debug_leg", debug_leg)("debug_disableIK", debug_disableIK)("debug_disableSHAKE", debug_disableSHAKE);
    }

    // Bound in scene data to the offset event of the king's world-origin reset marker.
    template <class M> static void methods(M& m) { m("Xoffset", &ene_king::Xoffset); }

    void prepare_add_front(int life) override;  // prepare_add at 90
    void prepare_add_back(int life) override;   // prepare_add at -50
    void remove_front() override;               // run_dist 100: he overtakes and runs on ahead
    void follow_mid_dist() override;
    void follow_hold_dist() override;
    void king_attack_steps() override;  // run_dist = aim_dist: stamping
    // One frame of the leap or of the sword blow, called each frame by its action until the
    // king asks the combat for its next action.
    void king_attack_jump() override;
    void king_attack_sword() override;
    std::span<const std::string_view> attack_operations() const override;

    // Entry: the run clip at 0.75, his distances, life, on the centre line at hero x + dist.
    void prepare_add(int life, float dist);
    void add_leg_dirt(int leg);  // one foot's footfall: sound, dirt, the origin reset held
    float BIKE_prop_speed() const;
    void control_run();
    void Xoffset();  // world-origin reset: the planted foot's x follows

    void update() override;      // running, or coasting to rest
    void lateUpdate() override;  // head look and leg IK
};
