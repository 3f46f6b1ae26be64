/*
 * Keeps two process-wide tables, each a static built on first use: shader records by name, seeded
 * with the built-ins, and global uniform values split into vector, float and texture maps. Adding
 * a shader raises a revision number that users of the records can compare; setting a global does
 * not. Colours are stored as vectors, so a colour and a vector of the same name are one value,
 * while a float of that name is separate. No lock guards either table.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

#include "engine/render/shaders/ShaderSources.h"

namespace eng {

namespace {

struct Registry {
    std::map<std::string, ShaderInfo, std::less<>> shaders;
    std::uint64_t revision = 1;
    Registry() {
        // The key is copied into the map before the record is moved; seeding leaves the revision
        // at 1.
        for (auto& s : shaders::builtinShaders()) shaders[s.name] = std::move(s);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

struct Globals {
    std::map<std::string, Vec4, std::less<>> vectors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Texture*, std::less<>> textures;
};

Globals& globals() {
    static Globals g;
    return g;
}

template <class M, class V> void put(M& map, std::string_view name, V value) {
    // The maps compare with std::less<>, so a string_view is looked up without building a string;
    // only a first insert allocates the key.
    auto it = map.find(name);
    if (it == map.end()) map.emplace(std::string(name), value);
    else it->second = value;
}

}  // namespace

const ShaderInfo* Shader::find(std::string_view name) {
    auto& r = registry();
    // Nothing erases shaders and map nodes do not move, so the returned pointer survives later
    // adds; replacing that name overwrites the record behind it.
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : &it->second;
}

void Shader::add(ShaderInfo info) {
    auto& r = registry();
    std::string key = info.name;
    r.shaders[key] = std::move(info);
    ++r.revision;
}

std::vector<std::string> Shader::names() {
    std::vector<std::string> out;
    for (auto& [n, s] : registry().shaders) out.push_back(n);
    return out;
}

std::uint64_t Shader::revision() { return registry().revision; }

void Shader::setGlobalColor(std::string_view name, Color c) { put(globals().vectors, name, Vec4{c.r, c.g, c.b, c.a}); }
void Shader::setGlobalVector(std::string_view name, Vec4 v) { put(globals().vectors, name, v); }
void Shader::setGlobalFloat(std::string_view name, float f) { put(globals().floats, name, f); }
// Only the pointer is kept: the texture must outlive its entry.
void Shader::setGlobalTexture(std::string_view name, Texture* t) { put(globals().textures, name, t); }

Color Shader::getGlobalColor(std::string_view name) {
    const Vec4* v = findGlobalVector(name);
    return v ? Color{v->x, v->y, v->z, v->w} : Color::white();
}

Vec4 Shader::getGlobalVector(std::string_view name) {
    const Vec4* v = findGlobalVector(name);
    return v ? *v : Vec4{};
}

float Shader::getGlobalFloat(std::string_view name) {
    const float* f = findGlobalFloat(name);
    return f ? *f : 0.0f;
}

Texture* Shader::getGlobalTexture(std::string_view name) {
    auto& m = globals().textures;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

// Null means unset, unlike a stored zero. Pointers handed out here dangle after clearGlobals().
const Vec4* Shader::findGlobalVector(std::string_view name) {
    auto& m = globals().vectors;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

const float* Shader::findGlobalFloat(std::string_view name) {
    auto& m = globals().floats;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

void Shader::clearGlobals() {
    auto& g = globals();
    g.vectors.clear();
    g.floats.clear();
    g.textures.clear();
}

}  // namespace eng
