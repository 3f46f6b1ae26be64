#pragma once
// One of the road builder's recycled road parts: the course is stepped here and the theme's
// template is laid along it and baked into this part's meshes.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/theme.h"

class road_prt : public eng::Behaviour {
public:
    bool points_exist = false;  // its points are on the centre line since the last ride reset
    eng::Ref<eng::MeshFilter> meshFilter;
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::Ref<eng::MeshCollider> collider;
    eng::Ref<eng::Transform> TR;
    eng::Ref<theme> THEME;  // the theme the part was last built from
    float lowest_point = 0;

    template <class V> void fields(V& v) {
        v("points_exist", points_exist)("meshFilter", meshFilter)("meshRenderer", meshRenderer)("collider", collider)
         ("TR", TR)("THEME", THEME)("lowest_point", lowest_point);
    }

    // One step of the course (acts on the road builder's path state and the current theme).
    void calculate_road_step();
    // Lays the current theme's template along the next stretch of the course, appends the
    // centre-line points and bakes the meshes.
    void build_road();
    // Bakes the template's current shape into this part's drawn and collision meshes.
    void UpdateCollider();

private:
    eng::MeshPtr drawMesh_;  // the baked meshes this part owns
    eng::MeshPtr physMesh_;
};
