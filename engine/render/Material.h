#pragma once
// Materials: which shader draws a surface and the values it draws it with. Content writes them
// as data assets:
//
//   {"kind": "Material", "name": "mat_gold", "shader": "standard", "color": [1, 0.8, 0.2, 1],
//    "colors": [{"name": "_RimColor", "value": [1, 1, 1, 0.4]}]}
//
// Shaders: "standard" (lit: sun, three-colour ambient, shadows, fog; vertex colour x colour x
// "_TintColor" x texture; rim colour "_RimColor"), "unlit" (the same without light), "sky" (the gradient sky with horizon band, clouds and
// mountains), "water", "additive", "transparent" (lit, alpha blended), and any shader the game
// registers (see Shader.h). Properties are looked up by name when drawing: the material's own
// value first, then the global value of that name (Shader::setGlobal...), then the shader's
// default. "_Color" is `color`, "_MainTex" is `main_texture` with its offset and scale.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {

class Texture;

enum class MaterialBlend { Default, Opaque, Alpha, Additive };
enum class CullMode { Back, Off, Front };

struct MaterialColor {
    std::string name;
    Color value = Color::white();
    template <class V> void fields(V& v) { v("name", name)("value", value); }
};
struct MaterialVector {
    std::string name;
    Vec4 value;
    template <class V> void fields(V& v) { v("name", name)("value", value); }
};
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    template <class V> void fields(V& v) { v("name", name)("value", value); }
};
struct MaterialTexture {
    std::string name;
    Texture* texture = nullptr;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    template <class V> void fields(V& v) { v("name", name)("texture", texture)("offset", offset)("scale", scale); }
};

class Material : public Asset {
public:
    std::string shader = "standard";
    Color color = Color::white();
    Texture* main_texture = nullptr;
    Vec2 main_texture_offset{0, 0};
    Vec2 main_texture_scale{1, 1};
    int render_queue = -1;  // -1: the shader's queue (sky 1000, opaque 2000, blended 3000)
    MaterialBlend blend = MaterialBlend::Default;
    CullMode cull = CullMode::Back;
    std::vector<MaterialColor> colors;
    std::vector<MaterialVector> vectors;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialTexture> textures;

    template <class V> void fields(V& v) {
        v("shader", shader)("color", color)("main_texture", main_texture)("main_texture_offset", main_texture_offset)
         ("main_texture_scale", main_texture_scale)("render_queue", render_queue)("blend", blend)("cull", cull)
         ("colors", colors)("vectors", vectors)("floats", floats)("textures", textures);
    }

    Material();
    explicit Material(std::string shaderName, Color c = Color::white());

    // Named properties. Setting adds the property to this material when it has none of that name.
    void setColor(std::string_view name, Color c);
    Color getColor(std::string_view name) const;          // white when the material has none
    void setVector(std::string_view name, Vec4 v);
    Vec4 getVector(std::string_view name) const;          // zero when the material has none
    void setFloat(std::string_view name, float f);
    float getFloat(std::string_view name) const;          // 0 when the material has none
    void setTexture(std::string_view name, Texture* t);
    Texture* getTexture(std::string_view name) const;
    void setTextureOffset(std::string_view name, Vec2 offset);
    Vec2 getTextureOffset(std::string_view name) const;
    void setTextureScale(std::string_view name, Vec2 scale);
    Vec2 getTextureScale(std::string_view name) const;
    // Whether the material itself holds a value of that name (of the kind asked for).
    bool hasColor(std::string_view name) const;
    bool hasVector(std::string_view name) const;
    bool hasFloat(std::string_view name) const;
    bool hasTexture(std::string_view name) const;

    // The drawing order bucket: the material's own queue, or the shader's.
    int renderQueue() const;
    MaterialBlend effectiveBlend() const;

    // A copy with the same values, for a renderer that changes its material on its own.
    std::unique_ptr<Material> instantiate() const;

    const MaterialColor* findColor(std::string_view name) const;
    const MaterialVector* findVector(std::string_view name) const;
    const MaterialFloat* findFloat(std::string_view name) const;
    const MaterialTexture* findTexture(std::string_view name) const;
};

}  // namespace eng
