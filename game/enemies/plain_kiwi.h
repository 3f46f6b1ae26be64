#pragma once
// The allied propeller plane of the first episode's finale: a combatant on the hero's side that
// flies above and beside him at its slot and leaves ahead when told to. In the special modes the
// combat script sets it dives at the king with its guns ("attack_king", climbing out again in
// "attack_king_culldown") or flies to the camera and lifts the hero and his bike off the road
// ("fly_2_cam"). Its guns are tracer particles and sound only: they hit nothing.
#include <span>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/soundUnit.h"
#include "game/enemies/npc.h"

class plain_kiwi : public npc {
public:
    // local: construction
    eng::Ref<eng::Transform> TR;          // the root; rotation (axis_pitch_follow, axis_yaw, 0)
    eng::Ref<eng::Transform> rootTR;      // the model; its local rotation carries the bank
    eng::Ref<eng::Transform> airscrewTR;  // the propeller
    // Wing-tip trails: particle streams, cleared when the world origin moves.
    eng::Ref<eng::ParticleSystem> trail1, trail2;
    // local: bullets
    bool shooting = false;   // the guns fire this frame
    float bullets_phase = 0;  // seconds to the next shot
    eng::Ref<eng::ParticleSystem> bulletsPS;  // one tracer per shot
    eng::Ref<eng::Transform> bulletsTR;       // the muzzle; its local z flips wing at each shot
    // flying
    float alt = 3;  // height of the flying target above the hero
    eng::Ref<eng::Transform> flying_targetTR;  // nothing reads it
    eng::Vec3 flying_targetV3{};               // the point the plane steers for
    float fly_dist = 0;                        // the slot: hero x + fly_dist
    float axis_roll = 0, axis_roll_follow = 0;
    float axis_yaw = 0;
    float axis_pitch = 0, axis_pitch_follow = 0;
    soundUnit* shot = nullptr;
    eng::Ref<eng::AudioSource> engineAS;
    // special
    eng::Ref<eng::GameObject> ep1fin_GO;  // the pickup carried under the plane, shown in "fly_2_cam"
    eng::Ref<eng::Transform> ep1fin_TR;
    eng::Ref<eng::Transform> ep1fin_targetTR;  // the pose the plane takes in the pickup
    eng::Ref<eng::Animation> ep1fin_ANIM;      // with the clip "ep1fin_plane"

    template <class V> void fields(V& v) {
        npc::fields(v);
        v("TR", TR)("rootTR", rootTR)("airscrewTR", airscrewTR)("trail1", trail1)("trail2", trail2)("shooting", shooting)
         ("bullets_phase", bullets_phase)("bulletsPS", bulletsPS)("bulletsTR", bulletsTR)("alt", alt)
         ("flying_targetTR", flying_targetTR)("flying_targetV3", flying_targetV3)("fly_dist", fly_dist)
         ("axis_roll", axis_roll)("axis_roll_follow", axis_roll_follow)("axis_yaw", axis_yaw)("axis_pitch", axis_pitch)
         ("axis_pitch_follow", axis_pitch_follow)("shot", shot)("engineAS", engineAS)("ep1fin_GO", ep1fin_GO)
         ("ep1fin_TR", ep1fin_TR)("ep1fin_targetTR", ep1fin_targetTR)("ep1fin_ANIM", ep1fin_ANIM);
    }
    template <class M> static void methods(M& m) { m("xpos_offset", &plain_kiwi::xpos_offset); }

    void prepare_add_front(int life) override;  // prepare_add at 90
    void prepare_add_back(int life) override;   // prepare_add at -90
    void remove_front() override;      // slot 100 at alt 5; off once 45 ahead (25 riding backwards)
    void follow_mid_dist() override;   // alt 4, slot mid_dist
    void follow_hold_dist() override;  // alt 10, slot hold_dist

    // Entry on the centre line at hero x + dist, 10 up, following; the life is not used.
    void prepare_add(int life, float dist);
    void control_flight();
    void control_shooting();
    // The pickup: the bike is lifted toward the plane and vanishes once it passes the camera.
    void catch_heto_ep1fin();
    // World-origin reset: trails cleared, the flying target and the pickup follow the road back.
    void xpos_offset();

    // The special modes' names are written into the plane's own text mid-ride: it is made with
    // room for the longest ("attack_king_culldown").
    plain_kiwi() { special.reserve(32); }

    void awake() override;
    // Replaces the combatant's enable step: the plane never joins player.npcs.
    void onEnable() override;
    void update() override;
    void lateUpdate() override;  // the slot snap
};
