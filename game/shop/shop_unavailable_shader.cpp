/*
 * Registers, at most once, a see-through striped material whose stripes are computed from world
 * position, so the pattern runs on continuously across neighbouring meshes.
 */
#include "game/shop/shop_unavailable_shader.h"

#include "engine/render/Shader.h"

namespace {

// Before fog, the bright half of a stripe has the full tint at alpha 0.85, the dark half 0.6425 of
// it at 0.655. Raising the offset by 0.5 shifts the pattern one whole period.
const char* const kFragment = R"GLSL(
uniform vec4 _TintColor;
uniform float _unavailable_offset;

void main() {
    float stripe = fract((v_worldPos.x + v_worldPos.y + v_worldPos.z) * 6.0 + _unavailable_offset * 2.0);
    float band = stripe < 0.5 ? 1.0 : 0.35;
    float dist = length(u_cameraPos - v_worldPos);
    vec3 c = _TintColor.rgb * (0.45 + 0.55 * band);
    fragColor = vec4(applyFog(c, dist), 0.55 + 0.3 * band);
}
)GLSL";

}  // namespace

void add_shop_unavailable_shader() {
    if (eng::Shader::find("shop_unavailable")) return;
    eng::ShaderInfo info;
    info.name = "shop_unavailable";
    info.fragmentSource = kFragment;
    info.queue = 3000;
    info.blend = eng::MaterialBlend::Alpha;
    info.depthWrite = false;
    info.castsShadows = false;
    info.vectorDefaults = {{"_TintColor", {1, 1, 1, 1}}};
    info.floatDefaults = {{"_unavailable_offset", 0.0f}};
    eng::Shader::add(info);
}
