#pragma once
// The clip player: named clip states on one object, played, cross-faded and blended by name.
// The AnimationSystem advances and samples every enabled player once a frame, after update and
// the routines and before lateUpdate, so late code can override the pose.
//
// Content:
//   {"type": "Animation", "clip": "rider_idle", "play_automatically": true,
//    "clips": ["rider_idle", {"name": "ride", "clip": "rider_ride"}]}
// A clip listed by asset name plays under that name; {"name", "clip"} gives it another name.
//
// Names that match no clip do nothing (the calls return false, operator[] hands back an inert
// state).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class FieldLoader;
struct FieldPath;

class AnimationSystem;

struct AnimationClipSlot {
    std::string name;  // empty: the clip's asset name
    AnimationClip* clip = nullptr;

    template <class V> void fields(V& v) { v("name", name)("clip", clip); }
    void loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path);
};

class Animation : public Component {
public:
    AnimationClip* clip = nullptr;  // the default clip, played at enable when playAutomatically
    std::vector<AnimationClipSlot> clips;
    bool playAutomatically = true;

    ~Animation() override;

    template <class V> void fields(V& v) { v("clip", clip)("clips", clips)("play_automatically", playAutomatically); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Plays the state at full weight at once and stops every other. A state that is already
    // playing keeps its time; a once clip that has finished starts over.
    bool play(std::string_view name);
    bool play();  // the default clip
    // Fades the state in to weight 1 and every other playing state out (they stop at weight 0)
    // over the given seconds.
    bool crossFade(std::string_view name, float seconds = 0.3f);
    // Fades one state toward a weight over the given seconds; other states are left alone.
    bool blend(std::string_view name, float targetWeight = 1.0f, float seconds = 0.3f);
    // Stops and rewinds.
    bool stop(std::string_view name);
    void stop();
    bool rewind(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    // The named state, or an inert state that no sampling reads when the name is unknown.
    AnimationState& operator[](std::string_view name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const;

    bool hasClip(std::string_view name) const { return state(name) != nullptr; }
    AnimationClip* getClip(std::string_view name) const;
    // Adds (or replaces) the state of that name. A null clip does nothing.
    void addClip(AnimationClip* clip, const std::string& name);
    void addClip(AnimationClip* clip);
    bool removeClip(const std::string& name);
    int clipCount() const { return static_cast<int>(states().size()); }
    // Builds the states from the clips now instead of on first use or wake (a copy made ahead of
    // need does it before it enters a world). The tracks find their bones when first played.
    void prepareStates() { ensureStates(); }
    // Looks the tracks' paths up again (after the hierarchy below changed).
    void rebind();

    // Advances fades and times by dt, then writes the blended pose. The animation system calls
    // this each frame; a test or tool may call it directly.
    void advance(float dt);
    // Writes the pose of the current times and weights without advancing.
    void sample();

private:
    friend class AnimationSystem;
    struct Target {
        std::string path;
        Ref<Transform> transform;
        bool looked = false;
        // Accumulated per sampling: weighted sums and weights per channel.
        float pos[3], posW[3], scl[3], sclW[3];
        Quat rot;
        float rotW;
        Vec3 euler;
        bool eulerRead;
        // The last rotation whose Euler angles were read and those angles: a bone that holds
        // its pose is read again without the trigonometry.
        Quat anglesOf;
        Vec3 angles;
        bool anglesKnown = false;
        bool touched = false;  // reached by a track in the sampling under way
    };
    void ensureStates() const;
    void buildStates();
    void bind(AnimationState& s);
    int targetIndex(const std::string& path);
    Transform* resolve(Target& t);
    // Blends the given states (enabled ones, in list order) into the targets and writes the pose.
    template <class States> void sampleStates(const States& states);

    mutable bool built_ = false;
    mutable std::vector<std::unique_ptr<AnimationState>> states_;
    // The states enabled in this frame's advance, in states_ order, and the targets a sampling
    // reached, in the order first reached: most players hold many states and bones but play one
    // clip of a few tracks, so a frame walks those alone. Both keep their room between frames.
    std::vector<AnimationState*> live_;
    std::vector<int> touched_;
    std::vector<Target> targets_;
    AnimationState inert_;
    AnimationSystem* system_ = nullptr;
};

}  // namespace eng
