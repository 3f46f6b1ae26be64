#pragma once
// Shaders by name and the global shader values.
//
// A shader is GLSL for the renderer's fixed vertex layout (position, normal, colour, uv). Uniforms
// whose names start with "u_" are the engine's (matrices, camera, sun, ambient, fog, shadows);
// every other uniform is a property found by name: the material's value, else the global value
// of that name, else the shader's default. A sampler "X" also gets "X_ST" (scale in xy, offset
// in zw) from the material's texture scale and offset of "X".
//
// Built in: "standard", "unlit", "transparent", "additive", "water", "sky". The game may add its
// own with Shader::add (for example a shader reading "_unavailable_offset").
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace eng {

class Texture;

struct ShaderInfo {
    std::string name;
    // The vertex stage; empty uses the standard one (world transform, horizon bend, shadow
    // coordinates). Both stages get the engine's common declarations in front.
    std::string vertexSource;
    std::string fragmentSource;
    int queue = 2000;
    MaterialBlend blend = MaterialBlend::Opaque;
    bool depthWrite = true;
    // Drawn at the far plane behind everything (a sky backdrop), never clipped by the far plane.
    bool backdrop = false;
    bool castsShadows = true;
    // The fragment stage reads its main texture through MAIN_TEXTURE(uv): a material without one
    // then draws with a build that skips the fetch (a white texel, a factor of one, that a
    // software rasteriser would still fetch for every pixel).
    bool mainTextureOptional = false;
    // The fragment stage lights with a rim colour "_RimColor" (litColor): a material whose rim
    // colour has no alpha (or no colour) draws with a build without the rim term.
    bool rimOptional = false;
    // Values used when neither the material nor the globals hold the property.
    std::vector<MaterialVector> vectorDefaults;
    std::vector<MaterialFloat> floatDefaults;
};

class Shader {
public:
    static const ShaderInfo* find(std::string_view name);
    // Adds or replaces a shader; programs are (re)built on next use.
    static void add(ShaderInfo info);
    static std::vector<std::string> names();
    // Bumped by every add, so the renderer knows to rebuild programs.
    static std::uint64_t revision();

    // Global values, read by every shader that declares a uniform of that name.
    static void setGlobalColor(std::string_view name, Color c);
    static void setGlobalVector(std::string_view name, Vec4 v);
    static void setGlobalFloat(std::string_view name, float f);
    static void setGlobalTexture(std::string_view name, Texture* t);
    static Color getGlobalColor(std::string_view name);   // white when unset
    static Vec4 getGlobalVector(std::string_view name);   // zero when unset
    static float getGlobalFloat(std::string_view name);   // 0 when unset
    static Texture* getGlobalTexture(std::string_view name);
    static const Vec4* findGlobalVector(std::string_view name);
    static const float* findGlobalFloat(std::string_view name);
    static void clearGlobals();
};

}  // namespace eng
