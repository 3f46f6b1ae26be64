#pragma once
// CPU particles. The system emits at its transform (continuously by rate and bursts while it
// plays, or on request with emit), moves its live particles each frame in its update, and keeps
// them for a renderer to draw as billboards (position, colour, size, and `material`).
//
// Content:
//   {"type": "ParticleSystem", "duration": 1, "looping": false, "play_on_awake": false,
//    "start_lifetime": [0.4, 0.8], "start_speed": [2, 5], "start_size": 0.2,
//    "start_color": {"min": "#FFC040FF", "max": "#FF6020FF"}, "gravity_modifier": 1,
//    "simulation_space": "world", "max_particles": 200,
//    "emission": {"rate_over_time": 0, "bursts": [{"time": 0, "count": 20}]},
//    "shape": {"type": "sphere", "radius": 0.2},
//    "velocity_over_lifetime": {"y": [[0, 0], [1, 2]]},
//    "color_over_lifetime": {"alpha_keys": [[0, 1], [1, 0]]},
//    "size_over_lifetime": [[0, 1], [1, 0.2]],
//    "collision": {"enabled": true, "bounce": 0.3, "lifetime_loss": 0.2},
//    "material": "mat_particle"}
// An empty colour gradient or size curve leaves the start colour or size as they are.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Function.h"
#include "engine/math/Matrix.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCollision.h"
#include "engine/particles/ParticleModules.h"

namespace eng {

class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    Gradient colorOverLifetime;
    AnimationCurve sizeOverLifetime;
    CollisionModule collision;
    Asset* material = nullptr;  // the renderer's, cast to its material kind

    // Called after each frame's step for every collision of that step (collision.enabled and
    // sendCollisionEvents).
    std::function<void(ParticleSystem&, const ParticleCollisionEvent&)> onParticleCollision;

    template <class V> void fields(V& v) {
        v("duration", duration)("looping", looping)("play_on_awake", playOnAwake)("start_lifetime", startLifetime)("start_speed", startSpeed)
         ("start_size", startSize)("start_color", startColor)("gravity_modifier", gravityModifier)("simulation_space", simulationSpace)
         ("max_particles", maxParticles)("use_unscaled_time", useUnscaledTime)("emission", emission)("shape", shape)
         ("velocity_over_lifetime", velocityOverLifetime)("color_over_lifetime", colorOverLifetime)("size_over_lifetime", sizeOverLifetime)
         ("collision", collision)("material", material);
    }

    void awake() override;
    void onCopied() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Takes the room the system is expected to hold at once (see roomNeeded), so that its first
    // effect in a ride does not grow its storage. A system does this by itself when it wakes and
    // when the world copies it (a pooled copy is made long before it plays).
    void reserveRoom();
    // The particles the system is expected to hold at once: what its emission makes within a
    // lifetime (the rate and every burst cycle that can fire in that time, with a frame's slack),
    // and at least room for a few effects on request (emit); never more than maxParticles.
    int roomNeeded() const;

    // Starts playing from the beginning of the duration (no change when it is playing).
    void play();
    // Stops emitting; live particles live out their lives unless `clear`.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Emits now, at the transform's current placement, whether playing or not (up to
    // maxParticles).
    void emit(int count);

    // Playing: started and not stopped; a system that does not loop stops by itself once its
    // duration is over and its last particle is gone.
    bool isPlaying() const { return playing_; }
    // Playing, continuous emission on, and within its duration.
    bool isEmitting() const { return playing_ && emitting_ && emission.enabled; }
    // Playing or with particles left.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // The live particles, in the simulation space.
    const std::vector<Particle>& particles() const { return particles_; }
    int getParticles(std::vector<Particle>& out) const;
    // Replaces the live particles (at most maxParticles are kept; ones without life left are
    // dropped).
    void setParticles(const std::vector<Particle>& in);
    // Moves every live particle by dx along x of the simulation space, in place (a shift of the
    // world's origin under a world-space effect).
    void moveParticlesAlongX(float dx);
    // From the simulation space to the world (identity for world simulation).
    Mat4 simulationToWorld() const;

    // Collisions of the last step.
    const std::vector<ParticleCollisionEvent>& collisionEvents() const { return events_; }
    // The ray caster for collision; null uses defaultParticleCollisionQuery().
    void setCollisionQuery(ParticleCollisionQuery* q) { query_ = q; }

    // One step of dt seconds: ages and moves the particles, then emits (update calls this with
    // the frame time).
    void simulate(float dt);

private:
    void spawn(int count, const Mat4& toWorld, const Quat& rotation);
    void emitOverTime(float from, float to);
    int capacityLeft() const;

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> events_;
    std::vector<ParticleCollisionEvent> dispatched_;  // the step's events as handed to onParticleCollision
    ParticleCollisionQuery* query_ = nullptr;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    int owed_ = 0;  // particles the current step still has to emit
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace eng
