/*
 * Keeps one process-wide set of drawing values behind static accessors, where the last writer
 * wins. A RenderEnvironment pushes all its fields through the same setters when enabled, so it
 * overwrites what code set before.
 */
#include "engine/render/RenderSettings.h"

#include "engine/content/Registration.h"
#include "engine/render/Material.h"

namespace eng {

namespace {
// These defaults equal the field defaults of RenderEnvironment, so a component with nothing
// written applies the same values as reset(). Change both together.
struct Settings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambientSky{0.62f, 0.66f, 0.74f, 1.0f};
    Color ambientEquator{0.46f, 0.46f, 0.48f, 1.0f};
    Color ambientGround{0.26f, 0.24f, 0.22f, 1.0f};
    // Not owned: the material must outlive its use here, or be cleared with setSkybox or reset().
    Material* skybox = nullptr;
    Color sky{0.33f, 0.58f, 0.92f, 1.0f};
    Color horizon{0.82f, 0.89f, 0.96f, 1.0f};
};
// The static is built on the first call, so the settings can be used even while other globals are
// being initialised.
Settings& s() {
    static Settings v;
    return v;
}
}  // namespace

bool RenderSettings::fog() { return s().fog; }
void RenderSettings::setFog(bool on) { s().fog = on; }
Color RenderSettings::fogColor() { return s().fogColor; }
void RenderSettings::setFogColor(Color c) { s().fogColor = c; }
float RenderSettings::fogStartDistance() { return s().fogStart; }
void RenderSettings::setFogStartDistance(float d) { s().fogStart = d; }
float RenderSettings::fogEndDistance() { return s().fogEnd; }
void RenderSettings::setFogEndDistance(float d) { s().fogEnd = d; }
Color RenderSettings::ambientSkyColor() { return s().ambientSky; }
void RenderSettings::setAmbientSkyColor(Color c) { s().ambientSky = c; }
Color RenderSettings::ambientEquatorColor() { return s().ambientEquator; }
void RenderSettings::setAmbientEquatorColor(Color c) { s().ambientEquator = c; }
Color RenderSettings::ambientGroundColor() { return s().ambientGround; }
void RenderSettings::setAmbientGroundColor(Color c) { s().ambientGround = c; }
Material* RenderSettings::skybox() { return s().skybox; }
void RenderSettings::setSkybox(Material* m) { s().skybox = m; }
Color RenderSettings::skyColor() { return s().sky; }
void RenderSettings::setSkyColor(Color c) { s().sky = c; }
Color RenderSettings::horizonColor() { return s().horizon; }
void RenderSettings::setHorizonColor(Color c) { s().horizon = c; }
// Forgets the skybox pointer without freeing the material.
void RenderSettings::reset() { s() = Settings{}; }

// Writes every setting, including the fields the scene left at their defaults. A value added to
// Settings and the component needs a line here too.
void RenderEnvironment::apply() const {
    RenderSettings::setFog(fog);
    RenderSettings::setFogColor(fog_color);
    RenderSettings::setFogStartDistance(fog_start);
    RenderSettings::setFogEndDistance(fog_end);
    RenderSettings::setAmbientSkyColor(ambient_sky);
    RenderSettings::setAmbientEquatorColor(ambient_equator);
    RenderSettings::setAmbientGroundColor(ambient_ground);
    RenderSettings::setSkybox(skybox);
    RenderSettings::setSkyColor(sky_color);
    RenderSettings::setHorizonColor(horizon_color);
}

}  // namespace eng

ENG_KIND(eng::RenderEnvironment)
