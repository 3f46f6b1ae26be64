#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/content/FieldLoader.h"
#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

ENG_KIND(Animation)

Animation::~Animation() {
    if (system_) system_->remove(this);
}

void Animation::awake() { ensureStates(); }

void Animation::onEnable() {
    if (World* w = world()) w->system<AnimationSystem>().add(this);
    if (playAutomatically && clip && !isPlaying()) play();
}

void Animation::onDisable() {
    if (system_) system_->remove(this);
}

void Animation::onDestroy() {
    if (system_) system_->remove(this);
}

// ---- states ---------------------------------------------------------------------------------

void Animation::ensureStates() const {
    if (!built_) const_cast<Animation*>(this)->buildStates();
}

void Animation::buildStates() {
    built_ = true;
    for (const AnimationClipSlot& s : clips)
        if (s.clip) addClip(s.clip, s.name.empty() ? s.clip->name : s.name);
    if (clip && !getClip(clip->name)) {
        // The default clip plays under its asset name unless a slot already holds it.
        bool listed = false;
        for (auto& s : states_) listed = listed || s->clip() == clip;
        if (!listed) addClip(clip, clip->name);
    }
    // Every state's tracks find their targets now, with the states: the first play of a clip
    // during a ride then binds nothing new.
    for (auto& st : states_) bind(*st);
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::states() const {
    ensureStates();
    return states_;
}

AnimationState* Animation::state(std::string_view name) {
    ensureStates();
    // Game code asks for states by name every frame, among a score of names that often share a
    // length: the first letter settles most before the names are compared.
    for (auto& s : states_) {
        const std::string& n = s->name();
        if (n.size() == name.size() && (n.empty() || n[0] == name[0]) && n == name) return s.get();
    }
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    return const_cast<Animation*>(this)->state(name);
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = state(name)) return *s;
    inert_ = AnimationState();
    return inert_;
}

AnimationClip* Animation::getClip(std::string_view name) const {
    const AnimationState* s = state(name);
    return s ? s->clip() : nullptr;
}

void Animation::addClip(AnimationClip* c, const std::string& name) {
    if (!c) return;
    ensureStates();
    auto fresh = std::make_unique<AnimationState>(name, c);
    for (auto& s : states_)
        if (s->name() == name) {
            s = std::move(fresh);
            return;
        }
    states_.push_back(std::move(fresh));
    // Room for every state to play at once, so that no frame grows the list.
    live_.reserve(states_.size());
}

void Animation::addClip(AnimationClip* c) {
    if (c) addClip(c, c->name);
}

bool Animation::removeClip(const std::string& name) {
    ensureStates();
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name() == name) {
            states_.erase(states_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

void Animation::rebind() {
    for (Target& t : targets_) t.looked = false;
}

// ---- playing --------------------------------------------------------------------------------

namespace {

// Bit for bit: -0 over 0 is a change (it can place children differently through a product).
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A once clip that ran to its end starts over when played again.
void restartIfFinished(AnimationState& s) {
    if (s.enabled()) return;
    float len = s.length();
    if (s.wrapMode() == ClipWrap::Once && (s.speed() >= 0.0f ? s.time() >= len : s.time() <= 0.0f)) s.setTime(s.speed() >= 0.0f ? 0.0f : len);
}

}  // namespace

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s && o->enabled()) o->stopAndRewind();
    restartIfFinished(*s);
    if (!s->enabled()) s->holdTime_ = true;
    s->enabled_ = true;
    s->setWeight(1.0f);
    rebind();
    return true;
}

bool Animation::play() {
    if (clip) {
        for (auto& s : states())
            if (s->clip() == clip) return play(s->name());
    }
    return !states().empty() && play(states_.front()->name());
}

bool Animation::crossFade(std::string_view name, float seconds) {
    AnimationState* s = state(name);
    if (!s) return false;
    if (!(seconds > 0.0f)) return play(name);
    for (auto& o : states_)
        if (o.get() != s && o->enabled()) o->fadeTo(0.0f, seconds, true);
    restartIfFinished(*s);
    if (!s->enabled()) {
        s->enabled_ = true;
        s->holdTime_ = true;
        s->weight_ = 0.0f;
    }
    s->fadeTo(1.0f, seconds, false);
    rebind();
    return true;
}

bool Animation::blend(std::string_view name, float targetWeight, float seconds) {
    AnimationState* s = state(name);
    if (!s) return false;
    restartIfFinished(*s);
    if (!s->enabled()) {
        s->enabled_ = true;
        s->holdTime_ = true;
        s->weight_ = 0.0f;
    }
    s->fadeTo(targetWeight, seconds, false);
    rebind();
    return true;
}

bool Animation::stop(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    s->stopAndRewind();
    return true;
}

void Animation::stop() {
    ensureStates();
    for (auto& s : states_) s->stopAndRewind();
}

bool Animation::rewind(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    s->setTime(0.0f);
    return true;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled();
}

bool Animation::isPlaying() const {
    for (auto& s : states())
        if (s->enabled()) return true;
    return false;
}

// ---- sampling -------------------------------------------------------------------------------

int Animation::targetIndex(const std::string& path) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<int>(i);
    Target t{};
    t.path = path;
    targets_.push_back(t);
    touched_.reserve(targets_.size());
    return static_cast<int>(targets_.size() - 1);
}

Transform* Animation::resolve(Target& t) {
    Transform* tr = t.transform.get();
    if (tr) return tr;
    // A missing path is looked up once per play call (or rebind), not every frame; a bound
    // transform that was destroyed is looked up again at once.
    if (t.looked && t.transform.id().generation == 0) return nullptr;
    t.looked = true;
    Transform* self = transform();
    if (!self) return nullptr;
    tr = t.path.empty() ? self : self->find(t.path);
    t.transform = tr;
    return tr;
}

void Animation::bind(AnimationState& s) {
    if (s.bound_) return;
    s.bound_ = true;
    s.targets_.clear();
    if (!s.clip_) return;
    s.targets_.reserve(s.clip_->tracks.size());
    for (const ClipTrack& track : s.clip_->tracks) s.targets_.push_back(targetIndex(track.path));
}

void Animation::advance(float dt) {
    if (!std::isfinite(dt)) dt = 0.0f;
    ensureStates();
    live_.clear();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled_) continue;
        if (s.fading_) {
            s.fadeElapsed_ += dt;
            // A fade of n frames ends on its n-th frame even when the frame times add up to a
            // hair under its length.
            float k = s.fadeElapsed_ >= s.fadeLength_ * (1.0f - 1e-5f) ? 1.0f : s.fadeElapsed_ / s.fadeLength_;
            s.weight_ = s.fadeFrom_ + (s.fadeTarget_ - s.fadeFrom_) * k;
            if (k >= 1.0f) {
                s.fading_ = false;
                s.weight_ = s.fadeTarget_;
                if (s.stopWhenFaded_ && s.weight_ <= 0.0f) {
                    s.stopAndRewind();
                    continue;
                }
            }
        }
        if (s.holdTime_) s.holdTime_ = false;
        else s.time_ += dt * s.speed_;
        if (s.wrap_ == ClipWrap::Once) {
            float len = s.length();
            if (s.speed_ >= 0.0f && s.time_ >= len) {
                s.time_ = len;
                s.endsAfterSample_ = true;
            } else if (s.speed_ < 0.0f && s.time_ <= 0.0f) {
                s.time_ = 0.0f;
                s.endsAfterSample_ = true;
            }
        }
        live_.push_back(&s);
    }
    // The states still enabled are the ones sampled; nothing between here and the sampling
    // enables or stops one.
    sampleStates(live_);
    for (AnimationState* sp : live_)
        if (sp->endsAfterSample_) {
            // The last pose was written; the state stops and its time stays at the end.
            sp->endsAfterSample_ = false;
            sp->enabled_ = false;
            sp->fading_ = false;
        }
}

void Animation::sample() {
    ensureStates();
    sampleStates(states_);
}

namespace {
AnimationState& stateOf(AnimationState* s) { return *s; }
AnimationState& stateOf(const std::unique_ptr<AnimationState>& s) { return *s; }
}  // namespace

template <class States>
void Animation::sampleStates(const States& states) {
    for (auto& sp : states)
        if (stateOf(sp).enabled_) bind(stateOf(sp));
    // Only the targets some track reaches are cleared, summed and written; the others would
    // sum nothing and be left as they are.
    touched_.clear();
    for (auto& sp : states) {
        AnimationState& s = stateOf(sp);
        if (!s.enabled_ || !s.clip_ || !(s.weight_ > 0.0f)) continue;
        const float w = s.weight_;
        const float ct = s.sampleTime();
        const auto& tracks = s.clip_->tracks;
        for (size_t i = 0; i < tracks.size() && i < s.targets_.size(); ++i) {
            if (s.targets_[i] < 0) continue;
            Target& t = targets_[static_cast<size_t>(s.targets_[i])];
            Transform* tr = resolve(t);
            if (!tr) continue;
            if (!t.touched) {
                t.touched = true;
                touched_.push_back(s.targets_[i]);
                for (int c = 0; c < 3; ++c) t.pos[c] = t.posW[c] = t.scl[c] = t.sclW[c] = 0.0f;
                t.rot = Quat{0, 0, 0, 0};
                t.rotW = 0.0f;
                t.eulerRead = false;
            }
            const ClipTrack& k = tracks[i];
            const AnimationCurve* pc[3] = {&k.position.x, &k.position.y, &k.position.z};
            const AnimationCurve* sc[3] = {&k.scale.x, &k.scale.y, &k.scale.z};
            for (int c = 0; c < 3; ++c) {
                if (!pc[c]->empty()) { t.pos[c] += w * pc[c]->evaluate(ct); t.posW[c] += w; }
                if (!sc[c]->empty()) { t.scl[c] += w * sc[c]->evaluate(ct); t.sclW[c] += w; }
            }
            bool hasRot = false;
            Quat q;
            if (k.rotation.animated()) {
                q = k.rotation.evaluate(ct);
                hasRot = true;
            } else if (k.euler.animated()) {
                if (!t.eulerRead) {
                    const Quat held = tr->localRotation();
                    if (!t.anglesKnown || !sameBits(held, t.anglesOf)) {
                        t.anglesOf = held;
                        t.angles = held.eulerAngles();
                        t.anglesKnown = true;
                    }
                    t.euler = t.angles;
                    t.eulerRead = true;
                }
                q = Quat::euler(k.euler.evaluate(ct, t.euler));
                hasRot = true;
            }
            if (hasRot) {
                // Blend on the shortest path: align each rotation with the first one summed.
                if (t.rotW > 0.0f && Quat::dot(t.rot, q) < 0.0f) q = Quat{-q.x, -q.y, -q.z, -q.w};
                t.rot = Quat{t.rot.x + q.x * w, t.rot.y + q.y * w, t.rot.z + q.z * w, t.rot.w + q.w * w};
                t.rotW += w;
            }
        }
    }
    if (touched_.empty()) return;
    // Written in the order of the target list, whichever state reached a bone first: a bone
    // moved above another marks it moved, so the order of the writes shows.
    std::sort(touched_.begin(), touched_.end());
    // A pose often holds from one frame to the next (a held key, a clip at its end, a channel
    // keyed to one value): a bone already placed so is left untouched, so that it and everything
    // below it keep their world matrices and count as unmoved.
    for (int index : touched_) {
        Target& t = targets_[static_cast<size_t>(index)];
        t.touched = false;
        Transform* tr = t.transform.get();
        if (!tr) continue;
        if (t.posW[0] > 0.0f || t.posW[1] > 0.0f || t.posW[2] > 0.0f) {
            const Vec3 held = tr->localPosition();
            Vec3 p = held;
            if (t.posW[0] > 0.0f) p.x = t.pos[0] / t.posW[0];
            if (t.posW[1] > 0.0f) p.y = t.pos[1] / t.posW[1];
            if (t.posW[2] > 0.0f) p.z = t.pos[2] / t.posW[2];
            if (!sameBits(p, held)) tr->setLocalPosition(p);
        }
        if (t.sclW[0] > 0.0f || t.sclW[1] > 0.0f || t.sclW[2] > 0.0f) {
            const Vec3 held = tr->localScale();
            Vec3 s = held;
            if (t.sclW[0] > 0.0f) s.x = t.scl[0] / t.sclW[0];
            if (t.sclW[1] > 0.0f) s.y = t.scl[1] / t.sclW[1];
            if (t.sclW[2] > 0.0f) s.z = t.scl[2] / t.sclW[2];
            if (!sameBits(s, held)) tr->setLocalScale(s);
        }
        // The transform keeps the rotation normalised, so the held one is compared with the
        // normalised sample.
        if (t.rotW > 0.0f && Quat::dot(t.rot, t.rot) > 1e-12f && !sameBits(t.rot.normalized(), tr->localRotation()))
            tr->setLocalRotation(t.rot);
    }
}

void AnimationClipSlot::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_string()) {
        loader.read(j, clip, path);
    } else if (j.is_object() && !j.contains("kind")) {
        loader.readFields(j, *this, path);
    } else {
        loader.read(j, clip, path);  // a clip written in place
    }
}

}  // namespace eng
