/*
 * Holds a material's values and answers lookups by property name. "_Color" and "_MainTex" go to
 * dedicated fields; other names are searched linearly in per-kind lists, where a setter overwrites
 * the first match or appends an entry. Getters return fixed fallbacks without asking the shader;
 * only the draw queue and the blend mode fall back to the registered shader.
 */
#include "engine/render/Material.h"

#include "engine/content/Registration.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace eng {

template <> struct EnumNames<MaterialBlend> { static std::vector<std::string> names() { return {"default", "opaque", "alpha", "additive"}; } };
template <> struct EnumNames<CullMode> { static std::vector<std::string> names() { return {"back", "off", "front"}; } };

namespace {
// Gives a pointer to the first entry of that name, or null. It points into the vector, so adding a
// property to the same list can invalidate it. The returned pointer is const when the list is.
template <class L> auto* findIn(L& list, std::string_view name) {
    for (auto& p : list)
        if (p.name == name) return &p;
    // Both returns must deduce the same pointer type, hence the cast; list[0] inside decltype is
    // never evaluated, so an empty list is fine.
    return static_cast<decltype(&list[0])>(nullptr);
}
}  // namespace

// Materials made in code carry their kind too, so they copy and dump like loaded ones.
Material::Material() { KindInfo::stamp(this, kindOf<Material>()); }
Material::Material(std::string shaderName, Color c) : shader(std::move(shaderName)), color(c) {
    KindInfo::stamp(this, kindOf<Material>());
}

const MaterialColor* Material::findColor(std::string_view n) const { return findIn(colors, n); }
const MaterialVector* Material::findVector(std::string_view n) const { return findIn(vectors, n); }
const MaterialFloat* Material::findFloat(std::string_view n) const { return findIn(floats, n); }
const MaterialTexture* Material::findTexture(std::string_view n) const { return findIn(textures, n); }

// Colours and vectors are both four numbers: either setter updates the property of that name
// wherever it is held.
void Material::setColor(std::string_view n, Color c) {
    if (n == "_Color") { color = c; return; }
    if (auto* p = findIn(colors, n)) { p->value = c; return; }
    // Updating the vector entry in place keeps one name from ending up in both lists with
    // different values.
    if (auto* p = findIn(vectors, n)) { p->value = {c.r, c.g, c.b, c.a}; return; }
    colors.push_back({std::string(n), c});
}

Color Material::getColor(std::string_view n) const {
    if (n == "_Color") return color;
    if (auto* p = findColor(n)) return p->value;
    if (auto* p = findVector(n)) return {p->value.x, p->value.y, p->value.z, p->value.w};
    return Color::white();
}

void Material::setVector(std::string_view n, Vec4 v) {
    if (n == "_Color") { color = {v.x, v.y, v.z, v.w}; return; }
    // Vectors are searched first here and colours first in setColor, so a name that content wrote
    // into both lists is updated in a different one by each setter.
    if (auto* p = findIn(vectors, n)) { p->value = v; return; }
    if (auto* p = findIn(colors, n)) { p->value = {v.x, v.y, v.z, v.w}; return; }
    vectors.push_back({std::string(n), v});
}

Vec4 Material::getVector(std::string_view n) const {
    if (n == "_Color") return {color.r, color.g, color.b, color.a};
    if (auto* p = findVector(n)) return p->value;
    if (auto* p = findColor(n)) return {p->value.r, p->value.g, p->value.b, p->value.a};
    return {};
}

void Material::setFloat(std::string_view n, float f) {
    if (auto* p = findIn(floats, n)) { p->value = f; return; }
    floats.push_back({std::string(n), f});
}

float Material::getFloat(std::string_view n) const {
    auto* p = findFloat(n);
    return p ? p->value : 0.0f;
}

void Material::setTexture(std::string_view n, Texture* t) {
    if (n == "_MainTex") { main_texture = t; return; }
    if (auto* p = findIn(textures, n)) { p->texture = t; return; }
    // A new entry starts with offset 0 and scale 1, the values the getters also report for an
    // unknown name.
    textures.push_back({std::string(n), t, {0, 0}, {1, 1}});
}

Texture* Material::getTexture(std::string_view n) const {
    if (n == "_MainTex") return main_texture;
    auto* p = findTexture(n);
    return p ? p->texture : nullptr;
}

void Material::setTextureOffset(std::string_view n, Vec2 o) {
    if (n == "_MainTex") { main_texture_offset = o; return; }
    if (auto* p = findIn(textures, n)) { p->offset = o; return; }
    // The offset may be set before the texture: the entry waits with a null texture, and a later
    // setTexture fills it in without touching the offset.
    textures.push_back({std::string(n), nullptr, o, {1, 1}});
}

Vec2 Material::getTextureOffset(std::string_view n) const {
    if (n == "_MainTex") return main_texture_offset;
    auto* p = findTexture(n);
    return p ? p->offset : Vec2{0, 0};
}

void Material::setTextureScale(std::string_view n, Vec2 s) {
    if (n == "_MainTex") { main_texture_scale = s; return; }
    if (auto* p = findIn(textures, n)) { p->scale = s; return; }
    textures.push_back({std::string(n), nullptr, {0, 0}, s});
}

Vec2 Material::getTextureScale(std::string_view n) const {
    if (n == "_MainTex") return main_texture_scale;
    auto* p = findTexture(n);
    return p ? p->scale : Vec2{1, 1};
}

bool Material::hasColor(std::string_view n) const { return n == "_Color" || findColor(n) || findVector(n); }
bool Material::hasVector(std::string_view n) const { return hasColor(n); }
bool Material::hasFloat(std::string_view n) const { return findFloat(n) != nullptr; }
// "_MainTex" counts only while a texture is set; another name counts as soon as it has an entry,
// even one with a null texture.
bool Material::hasTexture(std::string_view n) const { return n == "_MainTex" ? main_texture != nullptr : findTexture(n) != nullptr; }

int Material::renderQueue() const {
    // Zero is a valid queue of the material's own; a negative value defers to the shader.
    if (render_queue >= 0) return render_queue;
    const ShaderInfo* s = Shader::find(shader);
    return s ? s->queue : 2000;
}

MaterialBlend Material::effectiveBlend() const {
    if (blend != MaterialBlend::Default) return blend;
    const ShaderInfo* s = Shader::find(shader);
    return s ? s->blend : MaterialBlend::Opaque;
}

std::unique_ptr<Material> Material::instantiate() const {
    // The property lists are duplicated, but textures are held by plain pointer, so the copy and
    // the source refer to the same ones.
    auto copy = std::make_unique<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace eng

ENG_KIND(eng::Material)
