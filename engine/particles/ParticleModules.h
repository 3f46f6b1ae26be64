#pragma once
// The settings records of a particle system, each loadable from content.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Color.h"
#include "engine/time/Random.h"

namespace eng {

class FieldLoader;
struct FieldPath;

template <class E> struct EnumNames;

// A value drawn at random from [min, max] for each new particle.
// Content: 2, [1, 3] or {"min": 1, "max": 3}.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float pick() const { return min == max ? min : Random::range(min, max); }
    template <class V> void fields(V& v) { v("min", min)("max", max); }
    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

// A colour blended at random between two colours for each new particle.
// Content: a colour ("#RRGGBBAA" or [r, g, b, a]) or {"min": colour, "max": colour}.
struct ColorRange {
    Color min = Color::white();
    Color max = Color::white();
    ColorRange() = default;
    ColorRange(Color c) : min(c), max(c) {}
    ColorRange(Color a, Color b) : min(a), max(b) {}
    Color pick() const { return min == max ? min : Color::lerp(min, max, Random::value()); }
    template <class V> void fields(V& v) { v("min", min)("max", max); }
    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart (cycles 0: every interval until the end of the duration).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    template <class V> void fields(V& v) { v("time", time)("count", count)("cycles", cycles)("interval", interval); }
};

struct EmissionModule {
    // The switch for continuous emission (rate and bursts). emit() works either way, and live
    // particles live on when it is off.
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second; 0 or less emits none
    std::vector<ParticleBurst> bursts;
    template <class V> void fields(V& v) { v("enabled", enabled)("rate_over_time", rateOverTime)("bursts", bursts); }
};

// Where new particles start and which way they fly, in the system's local space: a cone around
// +z (angle 0 is a straight jet), a sphere (all directions), or the hemisphere around +z.
// `radius` spreads the start points over the cone's base disc or the sphere's volume.
enum class ParticleShape { Cone, Sphere, Hemisphere };
template <> struct EnumNames<ParticleShape> {
    static std::vector<std::string> names() { return {"cone", "sphere", "hemisphere"}; }
};

struct ShapeModule {
    ParticleShape type = ParticleShape::Cone;
    float angle = 25.0f;  // degrees from the axis
    float radius = 0.0f;
    template <class V> void fields(V& v) { v("type", type)("angle", angle)("radius", radius); }
};

enum class SimulationSpace { Local, World };
template <> struct EnumNames<SimulationSpace> {
    static std::vector<std::string> names() { return {"local", "world"}; }
};

// An extra velocity over the particle's life (curves over its age 0..1; channels without keys
// add nothing).
struct VelocityOverLifetimeModule {
    CurveVec3 velocity;
    SimulationSpace space = SimulationSpace::Local;
    template <class V> void fields(V& v) { v("x", velocity.x)("y", velocity.y)("z", velocity.z)("space", space); }
};

// Particles cast a ray along their step each frame; on a hit they stop at the surface (offset by
// `radius`), bounce (`bounce`: the share of the normal speed kept), lose speed (`dampen`: the share
// lost) and life (`lifetimeLoss`: the share of their start lifetime lost).
struct CollisionModule {
    bool enabled = false;
    int layerMask = ~(1 << 2);  // every layer but 2, like the engine's default casts
    float bounce = 0.5f;
    float dampen = 0.0f;
    float lifetimeLoss = 0.0f;
    float radius = 0.01f;
    bool sendCollisionEvents = true;
    template <class V> void fields(V& v) {
        v("enabled", enabled)("layer_mask", layerMask)("bounce", bounce)("dampen", dampen)("lifetime_loss", lifetimeLoss)("radius", radius)
         ("send_collision_events", sendCollisionEvents);
    }
};

}  // namespace eng
