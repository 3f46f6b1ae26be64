#pragma once
// The one highway speed sign: a scripted combat puts it on the road as the start ("high") or
// the end ("normal") of a high-speed stretch. Passing it raises or clears the hero bike's speed
// limit; flying into it 2 to 4 above its base breaks it into flung pieces.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshDesc.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/soundUnit.h"

class highway_speed_switcher : public eng::Behaviour {
public:
    eng::MeshDesc high;
    eng::MeshDesc red_light;
    eng::MeshDesc normal;
    eng::MeshDesc green_light;
    eng::Ref<eng::MeshFilter> MF;
    eng::Ref<eng::MeshFilter> lightsMF;
    eng::Ref<eng::Transform> lightsTR;
    eng::Ref<eng::AudioSource> lightsAS;
    bool monitor_heroxpos = false;
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::GameObject> brokenGO;
    eng::Ref<eng::MeshRenderer> MR;
    soundUnit* crash = nullptr;

    template <class V> void fields(V& v) {
        v("high", high)("red_light", red_light)("normal", normal)("green_light", green_light)("MF", MF)("lightsMF", lightsMF)
         ("lightsTR", lightsTR)("lightsAS", lightsAS)("monitor_heroxpos", monitor_heroxpos)("TR", TR)("brokenGO", brokenGO)
         ("MR", MR)("crash", crash);
    }

    // "high" or "normal": shows the sign intact, waiting for the hero.
    void prepare(const std::string& MODE);
    void update() override;
    // The sign's kind: which of the two sign meshes it shows.
    bool is_high();
    // Builds the sign's four meshes and keeps them for as long as the sign lives (the road builder
    // calls it at its start): the shared-mesh cache drops a mesh nobody shows, and a sign turning
    // from one kind to the other would otherwise build the other's meshes anew during the ride.
    void keep_meshes();

    template <class M> static void methods(M& m) { m("prepare", &highway_speed_switcher::prepare); }

private:
    float last_blink_ = 0;
    eng::MeshPtr high_mesh_, red_light_mesh_, normal_mesh_, green_light_mesh_;
};

// The broken sign: each time it is shown its pieces start from where they were authored and fly.
class highway_broken_controller : public eng::Behaviour {
public:
    struct _part {
        eng::Ref<eng::Transform> TR;
        eng::Ref<eng::Rigidbody> RB;
        eng::Vec3 start_pos;
        template <class V> void fields(V& v) { v("TR", TR)("RB", RB)("start_pos", start_pos); }
    };
    eng::Ref<eng::MeshRenderer> MR;  // the intact sign's renderer, hidden when the pieces fly
    bool started = false;
    std::vector<_part> parts;

    template <class V> void fields(V& v) { v("MR", MR)("started", started)("parts", parts); }

    void onEnable() override;
};
