#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/content/Registration.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace eng {

ENG_KIND(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 1e-3f;

// A direction within `angleDegrees` of +z, uniform over the spherical cap.
Vec3 coneDirection(float angleDegrees) {
    float cosA = std::cos(math::clamp(angleDegrees, 0.0f, 180.0f) * DEG2RAD);
    float z = Random::range(cosA, 1.0f);
    float phi = Random::range(0.0f, 2.0f * PI);
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(phi), s * std::sin(phi), z};
}

// The over-lifetime settings sampled at evenly spaced ages, for systems with many particles: a
// lookup and a blend per particle instead of curve evaluations (the piecewise-linear table stays
// within about 1e-4 of smooth curves; gradients are linear between keys anyway).
struct LifetimeTable {
    static constexpr int kSteps = 128;
    static constexpr size_t kWorthFrom = 256;  // below this many particles, evaluate directly
    Color color[kSteps + 1];
    float size[kSteps + 1];
    Vec3 velocity[kSteps + 1];

    void build(const ParticleSystem& ps, bool c, bool s, bool v) {
        for (int i = 0; i <= kSteps; ++i) {
            float age = static_cast<float>(i) / kSteps;
            if (c) color[i] = ps.colorOverLifetime.evaluate(age);
            if (s) size[i] = ps.sizeOverLifetime.evaluate(age);
            if (v) velocity[i] = ps.velocityOverLifetime.velocity.evaluate(age, Vec3{});
        }
    }
    static void locate(float age, int& i, float& f) {
        float x = age * kSteps;
        i = std::min(static_cast<int>(x), kSteps - 1);
        f = x - static_cast<float>(i);
    }
};

}  // namespace

namespace {
// Room for effects made on request (emit): an emitter's own settings do not tell how much it is
// asked for. Systems with a smaller maximum take their maximum; one asked for more grows.
constexpr int kRequestRoom = 256;
// What the storage is ever reserved ahead for at most; a bigger system grows as it fills.
constexpr int kReservedParticles = 4096;
// The lifetime's slack for the frames in which the oldest particles die and new ones are born.
constexpr float kFrameSlack = 0.125f;
// Collision events a step is expected to report at most.
constexpr size_t kReservedEvents = 16;
}  // namespace

int ParticleSystem::roomNeeded() const {
    const int cap = std::clamp(maxParticles, 0, kReservedParticles);
    const float life = std::max(startLifetime.min, startLifetime.max);
    if (!(life > 0.0f) || !std::isfinite(life)) return std::min(cap, kRequestRoom);
    double need = 1.0;
    // Counted whether the emission runs now or not: a weather effect is switched on and off by
    // the atmosphere of the ride, long after it woke.
    const float rate = emission.rateOverTime;
    if (rate > 0.0f && std::isfinite(rate)) need += std::ceil(static_cast<double>(rate) * (life + kFrameSlack));
    for (const ParticleBurst& b : emission.bursts) {
        if (b.count <= 0) continue;
        double cycles = 1.0;
        if (b.interval > 0.0f && b.cycles != 1) {
            cycles = std::floor((life + kFrameSlack) / b.interval) + 1.0;
            if (b.cycles > 0) cycles = std::min(cycles, static_cast<double>(b.cycles));
        }
        need += cycles * b.count;
    }
    need = std::max(need, static_cast<double>(kRequestRoom));
    return static_cast<int>(std::min(need, static_cast<double>(cap)));
}

void ParticleSystem::reserveRoom() {
    particles_.reserve(static_cast<size_t>(roomNeeded()));
    if (collision.enabled && collision.sendCollisionEvents) {
        events_.reserve(kReservedEvents);
        dispatched_.reserve(kReservedEvents);
    }
}

void ParticleSystem::awake() { reserveRoom(); }

void ParticleSystem::onCopied() { reserveRoom(); }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::update() { simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::play() {
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    rateCarry_ = 0.0f;
    if (clearParticles) particles_.clear();
}

int ParticleSystem::capacityLeft() const {
    int cap = std::max(0, maxParticles);
    return std::max(0, cap - static_cast<int>(particles_.size()));
}

Mat4 ParticleSystem::simulationToWorld() const {
    const Transform* tr = transform();
    return simulationSpace == SimulationSpace::Local && tr ? tr->localToWorldMatrix() : Mat4::identity();
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const Transform* tr = transform();
    spawn(count, tr ? tr->localToWorldMatrix() : Mat4::identity(), tr ? tr->rotation() : Quat::identity());
}

void ParticleSystem::spawn(int count, const Mat4& toWorld, const Quat& rotation) {
    count = std::min(count, capacityLeft());
    if (count <= 0) return;
    // Normally taken when the system woke; a system asked to emit before that takes it now.
    if (particles_.capacity() == 0) reserveRoom();
    const bool world = simulationSpace == SimulationSpace::World;
    const float radius = std::isfinite(shape.radius) ? std::fabs(shape.radius) : 0.0f;
    for (int i = 0; i < count; ++i) {
        Vec3 dir, offset;
        switch (shape.type) {
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere:
                dir = coneDirection(shape.type == ParticleShape::Sphere ? 180.0f : 90.0f);
                if (radius > 0.0f) offset = dir * (radius * std::cbrt(Random::value()));
                break;
            case ParticleShape::Cone:
            default:
                dir = coneDirection(shape.angle);
                if (radius > 0.0f) {
                    float r = radius * std::sqrt(Random::value());
                    float a = Random::range(0.0f, 2.0f * PI);
                    offset = {r * std::cos(a), r * std::sin(a), 0.0f};
                }
                break;
        }
        Particle p;
        p.startLifetime = startLifetime.pick();
        float speed = startSpeed.pick();
        p.startSize = startSize.pick();
        p.startColor = startColor.pick();
        if (!(p.startLifetime > 0.0f) || !std::isfinite(p.startLifetime)) continue;
        p.remainingLifetime = p.startLifetime;
        Vec3 v = dir * (std::isfinite(speed) ? speed : 0.0f);
        p.position = world ? toWorld.multiplyPoint3x4(offset) : offset;
        p.velocity = world ? rotation * v : v;
        p.color = colorOverLifetime.empty() ? p.startColor : p.startColor * colorOverLifetime.evaluate(0.0f);
        p.size = sizeOverLifetime.empty() ? p.startSize : p.startSize * sizeOverLifetime.evaluate(0.0f);
        particles_.push_back(p);
    }
}

// Counts what the continuous emission owes for the system time [from, to) of one cycle.
void ParticleSystem::emitOverTime(float from, float to) {
    if (!emission.enabled) {
        rateCarry_ = 0.0f;
        return;
    }
    const float rate = emission.rateOverTime;
    if (rate > 0.0f && std::isfinite(rate)) {
        rateCarry_ += rate * (to - from);
        float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        owed_ = static_cast<int>(std::min(owed_ + static_cast<double>(whole), 1e6));
    } else {
        rateCarry_ = 0.0f;
    }
    const double end = std::max(duration, kMinDuration);
    for (const ParticleBurst& b : emission.bursts) {
        if (b.count <= 0 || !std::isfinite(b.time)) continue;
        // Cycle c fires at b.time + c * interval, inside [from, to) and before the cycle's end.
        long long lo = 0, hi = 0;
        if (b.interval > 0.0f && b.cycles != 1) {
            const double iv = b.interval;
            lo = std::max(0LL, static_cast<long long>(std::ceil((from - b.time) / iv)));
            hi = static_cast<long long>(std::ceil((to - b.time) / iv)) - 1;
            hi = std::min(hi, static_cast<long long>(std::ceil((end - b.time) / iv)) - 1);
            if (b.cycles > 0) hi = std::min(hi, static_cast<long long>(b.cycles) - 1);
        } else {
            if (!(b.time >= from && b.time < to && b.time < end)) continue;
        }
        long long fired = hi - lo + 1;
        if (fired > 0) owed_ = static_cast<int>(std::min<double>(owed_ + static_cast<double>(fired) * b.count, 1e6));
    }
}

void ParticleSystem::simulate(float dt) {
    events_.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Stopped with nothing left to move: a pooled effect between uses, the common case.
    if (!playing_ && particles_.empty()) return;

    const Transform* tr = transform();
    const bool local = simulationSpace == SimulationSpace::Local;
    const bool hasVol = velocityOverLifetime.velocity.animated();
    const bool volLocal = velocityOverLifetime.space == SimulationSpace::Local;
    // The placement is read only where the step needs it: local particles, a local extra
    // velocity on world particles, and emission (read there, below).
    const bool turnsVol = hasVol && volLocal && !local;
    Mat4 l2w = local && tr ? tr->localToWorldMatrix() : Mat4::identity();
    Quat rot = turnsVol && tr ? tr->rotation() : Quat::identity();
    const Mat4 w2l = local && tr ? tr->worldToLocalMatrix() : Mat4::identity();  // kept with the transform

    Vec3 gravity = Vec3{0.0f, -kGravity, 0.0f} * (std::isfinite(gravityModifier) ? gravityModifier : 0.0f);
    if (local) gravity = w2l.multiplyVector(gravity);
    const bool hasColor = !colorOverLifetime.empty();
    const bool hasSize = !sizeOverLifetime.empty();
    ParticleCollisionQuery* query = collision.enabled ? (query_ ? query_ : defaultParticleCollisionQuery()) : nullptr;
    const float radius = std::isfinite(collision.radius) ? std::max(0.0f, collision.radius) : 0.0f;
    const float keep = 1.0f - math::clamp01(collision.dampen);
    const float loss = std::isfinite(collision.lifetimeLoss) ? std::max(0.0f, collision.lifetimeLoss) : 0.0f;

    // The extra velocity, from its own space into the simulation space.
    auto volToSim = [&](Vec3 v) {
        if (volLocal && !local) return rot * v;
        if (!volLocal && local) return w2l.multiplyVector(v);
        return v;
    };
    const bool tabled = (hasVol || hasColor || hasSize) && particles_.size() >= LifetimeTable::kWorthFrom;
    // One table a thread, filled afresh by each step that uses it, so a busy effect does not
    // allocate one every frame (collision handlers run after the table's last use).
    thread_local LifetimeTable shared;
    LifetimeTable* table = tabled ? &shared : nullptr;
    if (tabled) {
        table->build(*this, hasColor, hasSize, hasVol);
        if (hasVol)
            for (Vec3& v : table->velocity) v = volToSim(v);
    }

    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (!(p.remainingLifetime > 0.0f)) continue;
        const float age = p.age01();
        int li = 0;
        float lf = 0.0f;
        if (tabled) LifetimeTable::locate(age, li, lf);
        p.velocity += gravity * dt;
        Vec3 extra;
        if (hasVol) {
            extra = tabled ? Vec3::lerpUnclamped(table->velocity[li], table->velocity[li + 1], lf)
                           : volToSim(velocityOverLifetime.velocity.evaluate(age, Vec3{}));
        }
        const Vec3 step = (p.velocity + extra) * dt;
        bool moved = false;
        if (query) {
            Vec3 fromW = local ? l2w.multiplyPoint3x4(p.position) : p.position;
            Vec3 stepW = local ? l2w.multiplyVector(step) : step;
            float len = stepW.length();
            ParticleRayHit hit;
            if (len > 1e-7f && query->raycast(fromW, stepW / len, len + radius, collision.layerMask, hit)) {
                Vec3 n = hit.normal.normalized();
                if (n == Vec3{}) n = -(stepW / len);
                Vec3 vW = local ? l2w.multiplyVector(p.velocity) : p.velocity;
                float into = Vec3::dot(vW, n);
                if (into < 0.0f) {
                    Vec3 vn = n * into;
                    vW = (vW - vn - vn * collision.bounce) * keep;
                } else {
                    vW = vW * keep;
                }
                Vec3 posW = hit.point + n * radius;
                p.position = local ? w2l.multiplyPoint3x4(posW) : posW;
                p.velocity = local ? w2l.multiplyVector(vW) : vW;
                p.remainingLifetime -= p.startLifetime * loss;
                if (collision.sendCollisionEvents) events_.push_back({hit.point, n, vW, hit.object, hit.collider});
                moved = true;
            }
        }
        if (!moved) p.position += step;
        if (!(p.remainingLifetime > 0.0f)) continue;
        if (hasColor) {
            Color c = tabled ? table->color[li] + (table->color[li + 1] - table->color[li]) * lf : colorOverLifetime.evaluate(age);
            p.color = p.startColor * c;
        } else {
            p.color = p.startColor;
        }
        if (hasSize) p.size = p.startSize * (tabled ? math::lerpUnclamped(table->size[li], table->size[li + 1], lf) : sizeOverLifetime.evaluate(age));
        else p.size = p.startSize;
        if (live != i) particles_[live] = p;
        ++live;
    }
    particles_.resize(live);

    if (playing_) {
        owed_ = 0;
        if (emitting_) {
            float from = time_;
            time_ += dt;
            const float end = std::max(duration, kMinDuration);
            if (looping) {
                for (int wraps = 0; time_ >= end && wraps < 10000; ++wraps) {
                    emitOverTime(from, end);
                    time_ -= end;
                    from = 0.0f;
                }
                if (time_ >= end) time_ = 0.0f;
                emitOverTime(from, time_);
            } else if (time_ >= end) {
                emitOverTime(from, end);
                time_ = end;
                emitting_ = false;
            } else {
                emitOverTime(from, time_);
            }
        }
        if (owed_ > 0) {
            if (tr && !local) l2w = tr->localToWorldMatrix();
            if (tr && !turnsVol) rot = tr->rotation();
            spawn(owed_, l2w, rot);
        }
        owed_ = 0;
        if (!emitting_ && particles_.empty()) playing_ = false;
    }

    if (onParticleCollision && !events_.empty()) {
        // A copy, since a handler may step or clear this system; the buffer keeps its capacity.
        dispatched_.assign(events_.begin(), events_.end());
        for (const ParticleCollisionEvent& e : dispatched_) onParticleCollision(*this, e);
    }
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::moveParticlesAlongX(float dx) {
    for (Particle& p : particles_) p.position.x += dx;
}

void ParticleSystem::setParticles(const std::vector<Particle>& in) {
    particles_.clear();
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    for (const Particle& p : in) {
        if (particles_.size() >= cap) break;
        if (p.remainingLifetime > 0.0f) particles_.push_back(p);
    }
}

}  // namespace eng
