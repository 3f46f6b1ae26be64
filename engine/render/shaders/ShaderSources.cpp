/*
 * Holds the GLSL text of the material shaders and of the renderer's passes, and builds the list
 * that registers the material shaders. Material stages are fragments of source: the #version line
 * comes from kCommonHeader, and the fragment side also needs kFragmentLibrary, which declares the
 * varyings and fragColor. kErrorFragment depends on both in the same way, while the pass shaders
 * carry their own #version and stand alone. Vertex and fragment stages meet through the v_
 * variables, so a change of name or type must be made on both sides. builtinShaders() searches the
 * GLSL text to set flags, so editing a shader body can change how it is registered.
 */
#include "engine/render/shaders/ShaderSources.h"

namespace eng::shaders {

// GLSL requires #version before any other statement, so this string opens with it directly after
// the delimiter and has to be the first piece of a material stage. Switches such as
// RECEIVE_SHADOWS, UNTEXTURED and RIMLESS can therefore only be defined after that line, and they
// must precede the library that tests them. u_lightDir points away from the sun, which is why the
// lighting code negates it. At t = 10, u_time holds (0.5, 10, 20, 30).
const char* const kCommonHeader = R"GLSL(#version 330 core
// Surfaces with the standard vertex stage take their placement per instance (a_model,
// a_normalMatrix), so that copies of one mesh draw in one call; u_model and u_normalMatrix hold
// the same for a single drawn object, for stages of their own.
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_cameraForward;
uniform mat4 u_shadowMatrix;
uniform float u_shadowBias;
uniform float u_shadowNormalOffset;
uniform vec3 u_lightDir;      // the direction the sun's light travels (world, unit length)
uniform vec3 u_lightColor;    // colour x intensity
uniform vec4 u_time;          // (t / 20, t, 2t, 3t), game seconds
uniform float u_backdrop;     // 1: drawn at the far plane, behind everything
)GLSL";

const char* const kFragmentLibrary = R"GLSL(
uniform float u_shadowStrength;
uniform float u_shadowDistance;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform float u_fogOn;
uniform vec3 u_fogColor;
uniform float u_fogStart;
uniform float u_fogEnd;

in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_shadowCoord;
out vec4 fragColor;

// Three-colour ambient: the equator colour at the horizon, blending to the sky colour for
// normals facing up and to the ground colour for normals facing down.
vec3 ambientLight(vec3 n) {
    return n.y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
}

// 1 in full light, down to 1 - strength in the sun's shadow; fades out toward the shadow distance.
// Surfaces that receive no shadow are built without the lookup (RECEIVE_SHADOWS undefined):
// software rasterisers run both sides of a branch, so a switched-off lookup would still cost.
// The sun's map is orthographic (its coordinates need no division), and beside it the map's
// border reads as lit; only what lies beyond its far end is told apart here.
float sunShadow(float dist) {
#ifdef RECEIVE_SHADOWS
    vec3 p = v_shadowCoord;
    float inside = step(p.z, 1.0);
    float lit = texture(u_shadowMap, p);
    float fade = clamp((u_shadowDistance - dist) / max(u_shadowDistance * 0.1, 0.001), 0.0, 1.0);
    return mix(1.0, lit, u_shadowStrength * fade * inside);
#else
    return 1.0;
#endif
}

// The main texture at a mesh uv, scaled and offset; built with UNTEXTURED (the material has none,
// so it would read white) it is a constant one.
#ifdef UNTEXTURED
#define MAIN_TEXTURE(uv) vec4(1.0)
#else
#define MAIN_TEXTURE(uv) texture(_MainTex, (uv) * _MainTex_ST.xy + _MainTex_ST.zw)
#endif

float fogFactor(float dist) {
    if (u_fogOn < 0.5) return 1.0;
    return clamp((u_fogEnd - dist) / max(u_fogEnd - u_fogStart, 0.0001), 0.0, 1.0);
}

vec3 applyFog(vec3 c, float dist) { return mix(u_fogColor, c, fogFactor(dist)); }

vec3 surfaceNormal() {
    vec3 n = normalize(v_normal);
    return gl_FrontFacing ? n : -n;
}

// Sun and ambient on an albedo, plus the rim light. Built with RIMLESS (the material's rim has
// no colour, so it would add zero) it skips the rim: the same pixels, less work for each.
vec3 litColor(vec3 albedo, vec3 n, float dist, vec4 rim) {
    float ndl = max(dot(n, -u_lightDir), 0.0);
    vec3 c = albedo * (ambientLight(n) + u_lightColor * ndl * sunShadow(dist));
#ifdef RIMLESS
    return c;
#else
    vec3 toCamera = normalize(u_cameraPos - v_worldPos);
    float r = 1.0 - clamp(dot(n, toCamera), 0.0, 1.0);
    return c + rim.rgb * rim.a * r * r * r;
#endif
}
)GLSL";

// A mat4 attribute takes four locations and a mat3 three, so a_model fills 4 to 7 and
// a_normalMatrix 8 to 10; a new attribute must start at 11. Only gl_Position is bent: v_worldPos
// and v_shadowCoord stay in the flat world, so lighting, fog and shadows ignore the curve. At 100
// units ahead the squared distance is 10000, so horizon_depth 1 sinks a point by 0.2 and
// horizon_side -1 shifts it 10 units sideways. Points behind the camera do not move. A zero normal
// becomes straight up, as normalising it would divide by zero.
const char* const kStandardVertex = R"GLSL(
uniform float horizon_depth;
uniform float horizon_side;

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMatrix;

out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_shadowCoord;

// The curved horizon: points ahead of the camera sink with the square of their distance
// ("horizon_depth", 0 = flat) and lean sideways ("horizon_side", -0.5 = straight, -1 = fully
// to the left of the view).
vec3 bendWorld(vec3 p) {
    vec2 f = u_cameraForward.xz;
    float fl = length(f);
    if (fl < 0.0001) return p;
    f /= fl;
    float ahead = max(dot(p.xz - u_cameraPos.xz, f), 0.0);
    float a2 = ahead * ahead;
    p.y -= horizon_depth * a2 * 0.00002;
    float side = clamp(-(horizon_side + 0.5) * 2.0, -1.0, 1.0);
    vec2 left = vec2(-f.y, f.x);
    p.xz += left * (side * a2 * 0.001);
    return p;
}

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    vec3 n = a_normalMatrix * a_normal;
    float nl = length(n);
    n = nl > 0.0 ? n / nl : vec3(0.0, 1.0, 0.0);
    v_worldPos = world.xyz;
    v_normal = n;
    v_color = a_color;
    v_uv = a_uv;
    v_shadowCoord = (u_shadowMatrix * vec4(world.xyz + n * u_shadowNormalOffset - u_lightDir * u_shadowBias, 1.0)).xyz;
    gl_Position = u_viewProj * vec4(bendWorld(world.xyz), 1.0);
    if (u_backdrop > 0.5) gl_Position.z = gl_Position.w * 0.99999;
}
)GLSL";

// Needs no vertex attributes, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1)
// and (-1, 3), a triangle that contains the whole viewport. Each corner is taken back to the world
// at clip depth 1 and divided by w, so the fragment stage can subtract the camera position to get
// a view direction. The normal, colour and shadow coordinate are fillers: kFragmentLibrary
// declares them as inputs, and a fragment stage that reads an input the vertex stage does not
// write fails to link.
const char* const kFullscreenSkyVertex = R"GLSL(
uniform mat4 u_invViewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_shadowCoord;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.99999, 1.0);
    vec4 w = u_invViewProj * vec4(p, 1.0, 1.0);
    v_worldPos = w.xyz / w.w;
    v_normal = vec3(0.0, 1.0, 0.0);
    v_color = vec4(1.0);
    v_uv = p * 0.5 + 0.5;
    v_shadowCoord = vec3(0.0);
}
)GLSL";

// ---- material shaders --------------------------------------------------------------------------

const char* const kStandardFragment = R"GLSL(
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _RimColor;

void main() {
    vec4 albedo = v_color * _Color * _TintColor * MAIN_TEXTURE(v_uv);
    float dist = length(u_cameraPos - v_worldPos);
    vec3 c = litColor(albedo.rgb, surfaceNormal(), dist, _RimColor);
    fragColor = vec4(applyFog(c, dist), albedo.a);
}
)GLSL";

// Calls neither litColor() nor sunShadow(), so sun, ambient, rim and received shadows have no
// effect here, although the list below still lets it cast shadows. Fog does apply: the colour
// reaches u_fogColor at the fog's end, while alpha keeps the product of vertex colour, both tints
// and texture.
const char* const kUnlitFragment = R"GLSL(
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

void main() {
    vec4 c = v_color * _Color * _TintColor * MAIN_TEXTURE(v_uv);
    float dist = length(u_cameraPos - v_worldPos);
    fragColor = vec4(applyFog(c.rgb, dist), c.a);
}
)GLSL";

// Light that adds up: fog fades it to nothing rather than to the fog colour.
const char* const kAdditiveFragment = R"GLSL(
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

void main() {
    vec4 c = v_color * _Color * _TintColor * MAIN_TEXTURE(v_uv);
    float dist = length(u_cameraPos - v_worldPos);
    fragColor = vec4(c.rgb * fogFactor(dist), c.a);
}
)GLSL";

// Moving ripples over "_WaterColor" (times "_MainTex" when one is set), scrolled by the texture
// offset, animated by the global "_WaterWave" (0..2, one full wave cycle every 1/30), with a sun
// glint toward "global_lightDir" (or the sun when that is unset).
const char* const kWaterFragment = R"GLSL(
uniform vec4 _WaterColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _WaterWave;
uniform vec4 global_lightDir;

void main() {
    vec2 uv = v_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    float phase = _WaterWave * 3.14159265 * 30.0;
    float w = 0.5 + 0.25 * sin(uv.x * 25.1327 + phase) * sin(uv.y * 18.8496 - phase * 0.5)
                  + 0.25 * sin((uv.x + uv.y) * 12.5664 + phase);
    vec4 tex = texture(_MainTex, uv);
    vec3 n = normalize(vec3(0.08 * cos(uv.x * 25.1327 + phase), 1.0, 0.08 * sin(uv.y * 18.8496 - phase * 0.5)));
    float dist = length(u_cameraPos - v_worldPos);
    vec3 base = _WaterColor.rgb * tex.rgb * (0.85 + 0.3 * w);
    vec3 c = litColor(base, n, dist, vec4(0.0));
    vec3 l = length(global_lightDir.xyz) > 0.001 ? normalize(global_lightDir.xyz) : u_lightDir;
    vec3 toCamera = normalize(u_cameraPos - v_worldPos);
    float glint = pow(max(dot(reflect(l, n), toCamera), 0.0), 48.0);
    c += u_lightColor * glint * 0.6;
    fragColor = vec4(applyFog(c, dist), _WaterColor.a * tex.a);
}
)GLSL";

// The sky seen along the view direction: "_ColorSky" overhead blending into the horizon band
// (the fog colour when fog is on and "_HorizonFog" is 1, else "_ColorHorizon"), clouds in
// "_ColorCloud" (alpha = amount, 0 = none), a mountain ridge in "_ColorMountains" (alpha 0 = none)
// with "_ColorPik" on the high peaks, and a glow toward the sun ("_lightDir" when set, else the
// sun light). On a backdrop object the ridge turns with the object's yaw.
const char* const kSkyFragment = R"GLSL(
uniform vec4 _ColorSky;
uniform vec4 _ColorHorizon;
uniform vec4 _ColorCloud;
uniform vec4 _ColorMountains;
uniform vec4 _ColorPik;
uniform vec4 _lightDir;
uniform float _HorizonFog;

// A cheap hash (no sin): software rasterisers pay dearly for transcendental functions, so the
// sky is built from multiplications (the ridge from powers of the azimuth's unit vector).
float hash21(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash21(i), hash21(i + vec2(1.0, 0.0)), f.x), mix(hash21(i + vec2(0.0, 1.0)), hash21(i + vec2(1.0, 1.0)), f.x), f.y);
}
vec2 cmul(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }
// sin(n * az + phase) from w^n = (cos n az, sin n az) and (cos phase, sin phase).
float sinShift(vec2 wn, vec2 phase) { return wn.y * phase.x + wn.x * phase.y; }

void main() {
    vec3 d = normalize(v_worldPos - u_cameraPos);
    float e = d.y;
    vec3 horizon = mix(_ColorHorizon.rgb, u_fogColor, clamp(_HorizonFog, 0.0, 1.0) * u_fogOn);
    vec3 c = mix(horizon, _ColorSky.rgb, smoothstep(0.0, 0.45, e));

    vec3 sunDir = length(_lightDir.xyz) > 0.001 ? -normalize(_lightDir.xyz) : -u_lightDir;
    float s = max(dot(d, sunDir), 0.0);
    float s8 = s * s; s8 *= s8; s8 *= s8;
    float s256 = s8 * s8; s256 *= s256; s256 *= s256; s256 *= s256; s256 *= s256;
    float sunStrength = min(length(u_lightColor), 1.0);
    c += vec3(1.0, 0.92, 0.75) * (s8 * 0.18 + s256 * 0.8) * smoothstep(-0.05, 0.02, e) * sunStrength;

    if (_ColorCloud.a > 0.0 && e > 0.0) {
        vec2 q = d.xz / (e + 0.12) * 1.3 + vec2(u_time.x * 0.4, 0.0);
        float n = noise2(q) * 0.65 + noise2(q * 2.3 + 3.7) * 0.35;
        float cover = smoothstep(0.5, 0.78, n) * smoothstep(0.0, 0.15, e) * _ColorCloud.a;
        c = mix(c, _ColorCloud.rgb, cover);
    }

    if (_ColorMountains.a > 0.0) {
        // The azimuth relative to the backdrop's own x axis, as a unit vector.
        vec2 ax = u_model[0].xz;
        vec2 yaw = length(ax) > 0.0001 ? normalize(ax) : vec2(1.0, 0.0);
        vec2 w = cmul(d.xz / max(length(d.xz), 0.0001), vec2(yaw.x, -yaw.y));
        vec2 w2 = cmul(w, w), w3 = cmul(w2, w), w4 = cmul(w2, w2), w7 = cmul(w4, w3);
        vec2 w16 = cmul(cmul(w4, w4), cmul(w4, w4)), w17 = cmul(w16, w);
        float h = 0.035 + 0.03 * (0.5 + 0.5 * sinShift(w3, vec2(0.2675, 0.9636)))
                + 0.025 * (0.5 + 0.5 * sinShift(w7, vec2(0.9211, 0.3894)))
                + 0.012 * sinShift(w17, vec2(-0.4161, 0.9093));
        float edge = clamp((h - e) / max(fwidth(e) * 1.5, 0.0001), 0.0, 1.0);
        float peak = smoothstep(0.075, 0.1, h) * smoothstep(h - 0.025, h - 0.006, e) * _ColorPik.a;
        vec3 m = mix(_ColorMountains.rgb, _ColorPik.rgb, peak);
        m = mix(horizon, m, 0.45 + 0.55 * clamp(e / max(h, 0.001), 0.0, 1.0));
        c = mix(c, m, edge * _ColorMountains.a);
    }
    fragColor = vec4(c, 1.0);
}
)GLSL";

// ---- the renderer's passes ---------------------------------------------------------------------

const char* const kShadowVertex = R"GLSL(#version 330 core
uniform mat4 u_lightViewProj;
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
void main() { gl_Position = u_lightViewProj * (a_model * vec4(a_position, 1.0)); }
)GLSL";

// Empty because a shadow map needs only depth, which the rasteriser writes without any colour
// output.
const char* const kShadowFragment = R"GLSL(#version 330 core
void main() {}
)GLSL";

// The same three-vertex triangle as the sky's, again without attributes. Its uv corners are (0,
// 0), (2, 0) and (0, 2), so the visible part runs exactly from 0 to 1, and one triangle avoids the
// diagonal seam of a two-triangle quad. Depth is 0, the middle of clip space, so with depth
// testing on it would be hidden behind nearer geometry and cover farther geometry. kBlurFragment
// and kCompositeFragment take this v_uv as their input.
const char* const kFullscreenVertex = R"GLSL(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)GLSL";

// One direction of a separable 9-tap Gaussian.
const char* const kBlurFragment = R"GLSL(#version 330 core
uniform sampler2D u_source;
uniform vec2 u_step;   // texel offset between taps, in uv
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(u_source, v_uv) * 0.2270270;
    c += (texture(u_source, v_uv + u_step * 1.3846154) + texture(u_source, v_uv - u_step * 1.3846154)) * 0.3162162;
    c += (texture(u_source, v_uv + u_step * 3.2307692) + texture(u_source, v_uv - u_step * 3.2307692)) * 0.0702703;
    fragColor = c;
}
)GLSL";

// The sharp picture blended with the blurred one by strength.
const char* const kCompositeFragment = R"GLSL(#version 330 core
uniform sampler2D u_sharp;
uniform sampler2D u_blurred;
uniform float u_strength;
uniform vec4 u_sharpRect;  // uv rectangle of the camera's viewport in the sharp copy
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 a = texture(u_sharp, u_sharpRect.xy + v_uv * u_sharpRect.zw);
    vec4 b = texture(u_blurred, v_uv);
    fragColor = mix(a, b, clamp(u_strength, 0.0, 1.0));
}
)GLSL";

// Differs from kFullscreenVertex only in depth. At 0.99999 the triangle lies behind nearly all
// geometry yet just in front of a depth buffer cleared to 1, so an ordinary less-than test passes
// where nothing was drawn; a depth of exactly 1 would fail that test. The standard stage's
// backdrop and the sky triangle use the same value, so keep the three in step.
const char* const kFarFullscreenVertex = R"GLSL(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.99999, 1.0);
}
)GLSL";

// The picture may fill only the lower-left part of its texture. A picture 320 texels wide in a
// texture of 512 has a scale of 320 / 512 = 0.625, and a limit of 319.5 / 512 stops linear
// filtering from blending in the unused texels beyond the edge. Alpha is forced to 1, whatever the
// source holds.
const char* const kStretchFragment = R"GLSL(#version 330 core
uniform sampler2D u_source;
uniform vec2 u_uvScale;  // the part of the source that holds the picture
uniform vec2 u_uvMax;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(u_source, min(v_uv * u_uvScale, u_uvMax)).rgb, 1.0); }
)GLSL";

// What a surface whose shader is missing or broken looks like: plain magenta, impossible to miss.
const char* const kErrorFragment = R"GLSL(
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)GLSL";

// Builds a new list on each call, so a caller may change its copy freely. "transparent" runs the
// same GLSL as "standard" and differs only in queue, blending, depth writing and shadow casting; a
// change to kStandardFragment therefore reaches both.
std::vector<ShaderInfo> builtinShaders() {
    std::vector<ShaderInfo> list;
    auto add = [&](const char* name, const char* fragment, int queue, MaterialBlend blend, bool depthWrite, bool shadows,
                   std::vector<MaterialVector> vecs = {}, std::vector<MaterialFloat> floats = {}) {
        ShaderInfo s;
        s.name = name;
        s.fragmentSource = fragment;
        s.queue = queue;
        s.blend = blend;
        s.depthWrite = depthWrite;
        s.castsShadows = shadows;
        // A plain text search, with the bracket included so that it matches a use of the macro. It
        // is true for the standard, unlit and additive sources. Water samples _MainTex directly,
        // so an UNTEXTURED build would not change it and the flag stays false. Even a mention in a
        // GLSL comment would set it.
        s.mainTextureOptional = std::string_view(fragment).find("MAIN_TEXTURE(") != std::string_view::npos;
        // True for the sources that name _RimColor, which are the ones where a RIMLESS build can
        // save work. Water passes litColor() a zero rim without naming the uniform, so it does not
        // count.
        s.rimOptional = std::string_view(fragment).find("_RimColor") != std::string_view::npos;
        s.vectorDefaults = std::move(vecs);
        s.floatDefaults = std::move(floats);
        list.push_back(std::move(s));
    };
    // With a zero default the rim term in litColor() adds nothing until a material sets a colour
    // and an alpha.
    add("standard", kStandardFragment, 2000, MaterialBlend::Opaque, true, true, {{"_RimColor", {0, 0, 0, 0}}});
    add("unlit", kUnlitFragment, 2000, MaterialBlend::Opaque, true, true);
    // Writes no depth, so a blended surface does not block others that are drawn after it and lie
    // behind it.
    add("transparent", kStandardFragment, 3000, MaterialBlend::Alpha, false, false, {{"_RimColor", {0, 0, 0, 0}}});
    add("additive", kAdditiveFragment, 3000, MaterialBlend::Additive, false, false);
    add("water", kWaterFragment, 2000, MaterialBlend::Opaque, true, false, {{"_WaterColor", {0.2f, 0.45f, 0.6f, 1}}});
    // Clouds and mountains start with alpha 0, and kSkyFragment skips each branch unless that
    // alpha is above 0, so a default sky pays for neither. _ColorPik has alpha 1 but is read only
    // inside the mountain branch. _HorizonFog 1 makes the horizon take the fog colour while fog is
    // on.
    add("sky", kSkyFragment, 1000, MaterialBlend::Opaque, false, false,
        {{"_ColorSky", {0.33f, 0.58f, 0.92f, 1}}, {"_ColorHorizon", {0.82f, 0.89f, 0.96f, 1}}, {"_ColorCloud", {1, 1, 1, 0}},
         {"_ColorMountains", {0.3f, 0.36f, 0.48f, 0}}, {"_ColorPik", {0.95f, 0.96f, 1, 1}}},
        {{"_HorizonFog", 1.0f}});
    // Marks the entry added last, so it must directly follow the sky's add(); a shader inserted
    // between them would become the backdrop instead.
    list.back().backdrop = true;
    return list;
}

}  // namespace eng::shaders
