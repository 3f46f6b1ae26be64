#pragma once
// Scene-wide drawing values: linear fog, the three-colour ambient light and the sky drawn behind
// cameras that clear to the sky. Code changes them at run time (an atmosphere blend); a scene
// sets its starting values with a RenderEnvironment component.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace eng {

class Material;

class RenderSettings {
public:
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color c);
    static float fogStartDistance();
    static void setFogStartDistance(float d);
    static float fogEndDistance();
    static void setFogEndDistance(float d);

    static Color ambientSkyColor();
    static void setAmbientSkyColor(Color c);
    static Color ambientEquatorColor();
    static void setAmbientEquatorColor(Color c);
    static Color ambientGroundColor();
    static void setAmbientGroundColor(Color c);

    // The sky behind cameras that clear to the sky: a material with the "sky" shader, or (when
    // none is set) the plain gradient of skyColor overhead to horizonColor.
    static Material* skybox();
    static void setSkybox(Material* m);
    static Color skyColor();
    static void setSkyColor(Color c);
    static Color horizonColor();
    static void setHorizonColor(Color c);

    // Back to the defaults (no fog, neutral ambient, a blue sky).
    static void reset();
};

// A scene's starting drawing values, applied to RenderSettings when the component is enabled.
class RenderEnvironment : public Component {
public:
    bool fog = false;
    Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    float fog_start = 0.0f;
    float fog_end = 300.0f;
    Color ambient_sky{0.62f, 0.66f, 0.74f, 1.0f};
    Color ambient_equator{0.46f, 0.46f, 0.48f, 1.0f};
    Color ambient_ground{0.26f, 0.24f, 0.22f, 1.0f};
    Material* skybox = nullptr;
    Color sky_color{0.33f, 0.58f, 0.92f, 1.0f};
    Color horizon_color{0.82f, 0.89f, 0.96f, 1.0f};

    template <class V> void fields(V& v) {
        v("fog", fog)("fog_color", fog_color)("fog_start", fog_start)("fog_end", fog_end)("ambient_sky", ambient_sky)
         ("ambient_equator", ambient_equator)("ambient_ground", ambient_ground)("skybox", skybox)("sky_color", sky_color)
         ("horizon_color", horizon_color);
    }

    void onEnable() override { apply(); }
    void apply() const;
};

}  // namespace eng
