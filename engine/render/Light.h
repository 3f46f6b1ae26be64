#pragma once
// A directional light (the sun): it shines along its transform's forward axis. The brightest
// enabled one lights the scene and, when it casts shadows, draws them through a shadow map
// (shadow distance and resolution come from the device's display settings).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };  // soft is drawn as hard

class Light : public Component {
public:
    LightType type = LightType::Directional;  // not a content field: "type" names the component kind
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadow_strength = 1.0f;     // 0 no darkening .. 1 full shadow
    float shadow_bias = 0.05f;        // world units the lookup moves toward the light
    float shadow_normal_bias = 0.4f;  // shadow-map texels the lookup moves along the surface normal

    template <class V> void fields(V& v) {
        v("color", color)("intensity", intensity)("shadows", shadows)("shadow_strength", shadow_strength)
         ("shadow_bias", shadow_bias)("shadow_normal_bias", shadow_normal_bias);
    }

    // The direction the light travels (the transform's forward), unit length.
    Vec3 direction() const;
    // The light that lights the running world: the brightest enabled directional light.
    static Light* sun();
};

}  // namespace eng
