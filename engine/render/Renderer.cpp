#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/UiOverlay.h"
#include "engine/render/shaders/ShaderSources.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/time/Time.h"

namespace eng {

// Skinned meshes baked once per frame into a mesh of the renderer's own.
struct SkinnedBakeCache {
    struct Entry {
        Ref<SkinnedMeshRenderer> owner;
        MeshPtr mesh = std::make_shared<Mesh>();
        std::uint64_t frame = 0;
    };
    std::unordered_map<const SkinnedMeshRenderer*, Entry> entries;
    std::uint64_t frame = 1;

    MeshPtr baked(SkinnedMeshRenderer* smr) {
        Entry& e = entries[smr];
        if (e.owner.get() != smr) {
            e = Entry{};
            e.owner = smr;
        }
        if (e.frame != frame) {
            smr->bakeMesh(*e.mesh);
            e.mesh->markChanged();
            e.frame = frame;
        }
        return e.mesh;
    }
    void sweep() {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.owner.get() != it->first ? entries.erase(it) : std::next(it);
    }
};

namespace {

// ---- GPU resources shared by every world of one GL context -----------------------------------

// The programs built from one shader: one covering the whole viewport (the sky behind
// everything), and the surface builds by three switches that each leave work out of every pixel
// where it would change nothing: with the sun's shadow lookup, without the main texture's fetch
// (for materials that have none), without the rim light (for materials whose rim has no colour).
constexpr int kShadowedBuild = 1, kUntexturedBuild = 2, kRimlessBuild = 4, kScreenBuild = 8, kBuildCount = 9;

// One drawn copy's placement, read by the vertex stage per instance.
struct InstanceData {
    float model[16];
    float normal[9];
};

struct Resources {
    std::uint64_t generation = 0;
    std::uint64_t shaderRevision = 0;
    // Built programs by variant and shader name; null marks a shader that failed.
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs[kBuildCount];
    std::set<std::string> reported;  // problems already logged
    std::unordered_set<const Component*> noMaterialReported;
    std::unique_ptr<GlProgram> shadowProg, blurProg, compositeProg, stretchProg, errorProg, errorScreenProg;
    GpuMeshCache meshes;
    GLuint whiteTex = 0, emptyVao = 0;
    ColorTarget frame;
    bool frameDrawn = false;
    ShadowMap shadow;
    ColorTarget sky;  // the sky of one camera at a fraction of its size; only ever grows
    ColorTarget blurCopy, blurA, blurB;
    Material defaultSky{"sky"};
    Material defaultParticle{"unlit"};
    Texture2D particleTexture{32, 32};
    // Particle billboards, rebuilt per system per camera.
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
    int streamQuads = 0;
    std::vector<GpuVertex> streamVerts;
    // Placements of every drawn copy of one pass, uploaded once per pass.
    GLuint instanceVbo = 0;
    std::vector<InstanceData> instances;
    std::uint64_t pass = 0;
    std::uint64_t frames = 0;

    ~Resources() {
        if (!GraphicsContext::owns(generation)) return;
        if (whiteTex) glDeleteTextures(1, &whiteTex);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (streamVao) glDeleteVertexArrays(1, &streamVao);
        if (streamVbo) glDeleteBuffers(1, &streamVbo);
        if (streamIbo) glDeleteBuffers(1, &streamIbo);
        if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    }

    void reportOnce(const std::string& key, const std::string& message) {
        if (reported.insert(key).second) Log::error(message);
    }
};

std::unique_ptr<GlProgram> buildFixed(Resources& r, const char* name, const std::string& vs, const std::string& fs) {
    auto p = std::make_unique<GlProgram>();
    std::string error;
    if (!p->build(name, vs, fs, error)) {
        r.reportOnce(name, error);
        return nullptr;
    }
    return p;
}

void initResources(Resources& r) {
    r.generation = GraphicsContext::generation();
    glGenTextures(1, &r.whiteTex);
    glBindTexture(GL_TEXTURE_2D, r.whiteTex);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &r.emptyVao);
    glGenVertexArrays(1, &r.streamVao);
    glGenBuffers(1, &r.streamVbo);
    glGenBuffers(1, &r.streamIbo);
    glGenBuffers(1, &r.instanceVbo);
    r.instances.reserve(512);
    glBindVertexArray(r.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.streamVbo);
    bindGpuVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.streamIbo);
    glBindVertexArray(0);
    // Particles without a material of their own: soft round dots, alpha blended.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            r.particleTexture.setPixel(x, y, Color{1, 1, 1, a * a * (3 - 2 * a)});
        }
    r.particleTexture.apply();
    r.particleTexture.name = "default particle";
    r.defaultParticle.name = "default particle";
    r.defaultParticle.blend = MaterialBlend::Alpha;
    r.defaultParticle.render_queue = 3000;
    r.defaultParticle.cull = CullMode::Off;
    r.defaultParticle.main_texture = &r.particleTexture;
    using namespace shaders;
    std::string head = kCommonHeader;
    r.shadowProg = buildFixed(r, "shadow pass", kShadowVertex, kShadowFragment);
    r.blurProg = buildFixed(r, "blur pass", kFullscreenVertex, kBlurFragment);
    r.compositeProg = buildFixed(r, "blur composite pass", kFullscreenVertex, kCompositeFragment);
    r.stretchProg = buildFixed(r, "sky stretch pass", kFarFullscreenVertex, kStretchFragment);
    r.errorProg = buildFixed(r, "error", head + kStandardVertex, head + kFragmentLibrary + kErrorFragment);
    r.errorScreenProg = buildFixed(r, "error#screen", head + kFullscreenSkyVertex, head + kFragmentLibrary + kErrorFragment);
}

Resources* resources() {
    static std::unique_ptr<Resources> slot;
    if (!GraphicsContext::available()) return nullptr;
    if (!slot || slot->generation != GraphicsContext::generation()) {
        slot.reset();
        slot = std::make_unique<Resources>();
        initResources(*slot);
    }
    if (slot->shaderRevision != Shader::revision()) {
        for (auto& variant : slot->programs) variant.clear();
        slot->shaderRevision = Shader::revision();
    }
    return slot.get();
}

// The program that draws a shader; `screen` is the variant that covers the whole viewport (the
// sky behind everything). A shader that is missing or does not build draws with the error
// program, and the reason is logged once.
// `shadowed` builds the variant that looks the sun's shadow up; `untextured` the one that skips
// the main texture, `rimless` the one without the rim light (a shader that does not read them
// through MAIN_TEXTURE and "_RimColor" has no such variants).
// Looking a built program up makes no string: the maps are searched by the shader's name.
GlProgram* programFor(Resources& r, const std::string& shaderName, bool screen, const std::string& materialName, bool shadowed = false,
                      bool untextured = false, bool rimless = false) {
    const int build = screen ? kScreenBuild
                             : (shadowed ? kShadowedBuild : 0) | (untextured ? kUntexturedBuild : 0) | (rimless ? kRimlessBuild : 0);
    auto& programs = r.programs[build];
    GlProgram* fallback = screen ? r.errorScreenProg.get() : r.errorProg.get();
    auto it = programs.find(shaderName);
    if (it != programs.end()) return it->second ? it->second.get() : fallback;
    const ShaderInfo* info = Shader::find(shaderName);
    if (info && ((untextured && !info->mainTextureOptional) || (rimless && !info->rimOptional)))
        return programFor(r, shaderName, screen, materialName, shadowed, untextured && info->mainTextureOptional,
                          rimless && info->rimOptional);
    std::string key = screen ? shaderName + "#screen" : (shadowed ? shaderName + "#shadowed" : shaderName);
    if (build & kUntexturedBuild) key += "#untextured";
    if (build & kRimlessBuild) key += "#rimless";
    if (!info) {
        r.reportOnce("missing:" + shaderName, "material \"" + materialName + "\": there is no shader named \"" + shaderName +
                                                  "\"; it is drawn magenta");
        programs[shaderName] = nullptr;
        return fallback;
    }
    using namespace shaders;
    std::string head = kCommonHeader;
    if (build & kShadowedBuild) head.insert(head.find('\n') + 1, "#define RECEIVE_SHADOWS\n");
    if (build & kUntexturedBuild) head.insert(head.find('\n') + 1, "#define UNTEXTURED\n");
    if (build & kRimlessBuild) head.insert(head.find('\n') + 1, "#define RIMLESS\n");
    std::string vs = head + (screen ? kFullscreenSkyVertex : (info->vertexSource.empty() ? kStandardVertex : info->vertexSource.c_str()));
    std::string fs = head + kFragmentLibrary + info->fragmentSource;
    auto p = std::make_unique<GlProgram>();
    std::string error;
    if (!p->build(key, vs, fs, error)) {
        r.reportOnce("build:" + key, error);
        programs[shaderName] = nullptr;
        return fallback;
    }
    p->info = info;
    GlProgram* out = p.get();
    programs[shaderName] = std::move(p);
    return out;
}

// ---- what one frame draws ----------------------------------------------------------------------

// One drawing component of this frame: a mesh renderer, a skinned mesh or a particle system.
struct Prepared {
    Component* owner = nullptr;
    RenderComponent* renderer = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
    ParticleSystem* particles = nullptr;
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    Vec3 center;   // world bounding sphere
    float radius = 0;
    bool mirrored = false;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;

    int materialCount() const {
        if (renderer) return renderer->materialCount();
        if (skinned) return static_cast<int>(skinned->materials.size());
        return 1;
    }
    const Material* material(int i) const {
        if (renderer) return renderer->slotMaterial(i);
        if (skinned) return i >= 0 && i < materialCount() ? dynamic_cast<const Material*>(skinned->materials[i]) : nullptr;
        return particles ? dynamic_cast<const Material*>(particles->material) : nullptr;
    }
};

// One material slot of a visible renderer, as one camera draws it.
struct DrawItem {
    const Prepared* src = nullptr;
    GlProgram* prog = nullptr;
    const Material* mat = nullptr;
    int queue = 2000;
    float dist = 0;
    float groupDist = 0;      // distance of the nearest item of its group
    std::uint32_t order = 0;  // place in the list as built, to break ties
    MaterialBlend blend = MaterialBlend::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    bool backdrop = false;
};

// What this frame draws, and the lists each camera works in. The renderer keeps one and reuses
// its buffers, so that a running frame allocates nothing.
struct SceneView {
    std::vector<Prepared> items;
    std::vector<Camera*> cameras;
    Light* sun = nullptr;
    std::vector<Component*> drawers;
    std::vector<DrawItem> drawItems;
    std::vector<std::uint32_t> casters;  // indices into items, in shadow-pass order

    // Room for a ride's worth from the start, so the lists rarely grow while it runs.
    SceneView() {
        items.reserve(512);
        cameras.reserve(8);
        drawers.reserve(512);
        drawItems.reserve(512);
        casters.reserve(512);
    }
    void clear() {
        items.clear();
        cameras.clear();
        sun = nullptr;
        drawers.clear();
    }
};

float maxScale(const Mat4& m) {
    float sx = Vec3{m.m[0][0], m.m[0][1], m.m[0][2]}.length();
    float sy = Vec3{m.m[1][0], m.m[1][1], m.m[1][2]}.length();
    float sz = Vec3{m.m[2][0], m.m[2][1], m.m[2][2]}.length();
    return std::max(sx, std::max(sy, sz));
}

void gatherScene(Resources& r, World& world, SkinnedBakeCache& skins, SceneView& v) {
    v.clear();
    // The world keeps the live components of each kind: no walk of the scene per frame.
    for (RenderComponent* rc : world.live<RenderComponent>()) v.drawers.push_back(rc);
    for (SkinnedMeshRenderer* smr : world.live<SkinnedMeshRenderer>()) v.drawers.push_back(smr);
    for (ParticleSystem* ps : world.live<ParticleSystem>()) v.drawers.push_back(ps);
    for (Camera* cam : world.live<Camera>()) v.cameras.push_back(cam);
    for (Light* l : world.live<Light>())
        if (l->type == LightType::Directional && (!v.sun || l->intensity > v.sun->intensity)) v.sun = l;
    for (Component* c : v.drawers) {
        Prepared p;
        p.owner = c;
        p.layer = c->gameObject()->layer();
        if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            if (ps->particleCount() == 0) continue;
            p.particles = ps;
            p.castShadows = p.receiveShadows = false;
            // Bounds of the live particles in the world.
            Mat4 toWorld = ps->simulationToWorld();
            Bounds b;
            bool first = true;
            float size = 0;
            for (const Particle& q : ps->particles()) {
                Vec3 w = toWorld.multiplyPoint3x4(q.position);
                if (first) b = {w, {}};
                else b.encapsulate(w);
                first = false;
                size = std::max(size, q.size);
            }
            p.center = b.center;
            p.radius = b.extents.length() + size;
            v.items.push_back(p);
            continue;
        }
        MeshPtr mesh;
        if (auto* rc = dynamic_cast<RenderComponent*>(c)) {
            p.renderer = rc;
            mesh = rc->meshToDraw(p.model);
            p.castShadows = rc->cast_shadows;
            p.receiveShadows = rc->receive_shadows;
        } else if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(c)) {
            p.skinned = smr;
            mesh = skins.baked(smr);
            p.model = smr->transform()->localToWorldMatrix();
        }
        if (!mesh) continue;
        p.mesh = r.meshes.get(mesh);
        if (!p.mesh) continue;
        p.center = p.model.multiplyPoint3x4(p.mesh->center);
        p.radius = p.mesh->radius * maxScale(p.model);
        p.mirrored = p.model.determinant3x3() < 0.0f;
        v.items.push_back(p);
    }
}

// ---- one camera ----------------------------------------------------------------------------------

struct Pass {
    std::uint64_t id = 0;
    Mat4 viewProj, invViewProj;
    Vec3 cameraPos, cameraForward, cameraRight, cameraUp;
    Vec3 lightDir{0, -1, 0};
    Vec3 lightColor;
    bool shadows = false;
    float shadowStrength = 0, shadowDistance = 0, shadowBias = 0, shadowNormalOffset = 0;
    Mat4 shadowLookup;
    Vec4 time;
    float horizonDepth = 0, horizonSide = -0.5f;
};

void uniformMat4(int loc, const Mat4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.data());
}
void uniform3(int loc, Vec3 v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void uniform3(int loc, Color c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}
void uniform1(int loc, float f) {
    if (loc >= 0) glUniform1f(loc, f);
}

void bindProgram(GlProgram& p, const Pass& pass) {
    glUseProgram(p.id());
    if (p.passStamp == pass.id) return;
    p.passStamp = pass.id;
    const auto& e = p.engine();
    uniformMat4(e.viewProj, pass.viewProj);
    uniformMat4(e.invViewProj, pass.invViewProj);
    uniform3(e.cameraPos, pass.cameraPos);
    uniform3(e.cameraForward, pass.cameraForward);
    uniform3(e.lightDir, pass.lightDir);
    uniform3(e.lightColor, pass.lightColor);
    uniformMat4(e.shadowMatrix, pass.shadowLookup);
    uniform1(e.shadowBias, pass.shadowBias);
    uniform1(e.shadowNormalOffset, pass.shadowNormalOffset);
    uniform1(e.shadowStrength, pass.shadowStrength);
    uniform1(e.shadowDistance, pass.shadowDistance);
    if (e.time >= 0) glUniform4f(e.time, pass.time.x, pass.time.y, pass.time.z, pass.time.w);
    uniform1(e.backdrop, p.info && p.info->backdrop ? 1.0f : 0.0f);
    uniform3(e.ambientSky, RenderSettings::ambientSkyColor());
    uniform3(e.ambientEquator, RenderSettings::ambientEquatorColor());
    uniform3(e.ambientGround, RenderSettings::ambientGroundColor());
    uniform1(e.fogOn, RenderSettings::fog() ? 1.0f : 0.0f);
    uniform3(e.fogColor, RenderSettings::fogColor());
    uniform1(e.fogStart, RenderSettings::fogStartDistance());
    uniform1(e.fogEnd, RenderSettings::fogEndDistance());
}

// Generic defaults for properties no one set.
Vec4 defaultVector(std::string_view name) {
    if (name == "_Color" || name == "_TintColor") return {1, 1, 1, 1};
    return {};
}
float defaultFloat(std::string_view name) { return name == "horizon_side" ? -0.5f : 0.0f; }

Vec4 resolveVector(const std::string& name, const Material* m, const ShaderInfo* info) {
    if (m && m->hasColor(name)) return m->getVector(name);
    if (const Vec4* g = Shader::findGlobalVector(name)) return *g;
    if (info)
        for (auto& d : info->vectorDefaults)
            if (d.name == name) return d.value;
    return defaultVector(name);
}

float resolveFloat(const std::string& name, const Material* m, const ShaderInfo* info) {
    if (m && m->hasFloat(name)) return m->getFloat(name);
    if (const float* g = Shader::findGlobalFloat(name)) return *g;
    if (info)
        for (auto& d : info->floatDefaults)
            if (d.name == name) return d.value;
    return defaultFloat(name);
}

void setProperties(Resources& r, GlProgram& p, const Material* m, Texture* fallbackMain = nullptr) {
    for (const auto& prop : p.properties()) {
        if (prop.textureUnit >= 0) {
            Texture* t = m ? m->getTexture(prop.name) : nullptr;
            if (!t) t = Shader::getGlobalTexture(prop.name);
            if (!t && prop.name == "_MainTex") t = fallbackMain;
            glActiveTexture(GL_TEXTURE0 + prop.textureUnit);
            GLuint id = t ? t->glTexture() : 0;
            glBindTexture(GL_TEXTURE_2D, id ? id : r.whiteTex);
        } else if (prop.scaleOffset) {
            Vec2 s = m ? m->getTextureScale(prop.name) : Vec2{1, 1};
            Vec2 o = m ? m->getTextureOffset(prop.name) : Vec2{0, 0};
            glUniform4f(prop.location, s.x, s.y, o.x, o.y);
        } else if (prop.type == GL_FLOAT) {
            glUniform1f(prop.location, resolveFloat(prop.name, m, p.info));
        } else {
            Vec4 v = resolveVector(prop.name, m, p.info);
            if (prop.type == GL_FLOAT_VEC4) glUniform4f(prop.location, v.x, v.y, v.z, v.w);
            else if (prop.type == GL_FLOAT_VEC3) glUniform3f(prop.location, v.x, v.y, v.z);
            else glUniform2f(prop.location, v.x, v.y);
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void applyState(MaterialBlend blend, bool depthWrite, CullMode cull, bool mirrored) {
    if (blend == MaterialBlend::Alpha) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend == MaterialBlend::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Meshes wind clockwise seen from the front; a mirrored transform turns that around.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// The blend, depth and face state of the last call; apply() sets it only when it changes.
struct DrawState {
    struct Key {
        MaterialBlend blend;
        bool depthWrite;
        CullMode cull;
        bool mirrored;
        bool operator==(const Key&) const = default;
    };
    Key key{};
    bool known = false;
    void apply(const Key& k) {
        if (known && k == key) return;
        applyState(k.blend, k.depthWrite, k.cull, k.mirrored);
        key = k;
        known = true;
    }
};

void normalMatrix(const Mat4& model, float out[9]) {
    Mat4 n = model.inverse().transposed();
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out[c * 3 + row] = n.m[c][row];
}

void setInstance(InstanceData& out, const Mat4& model) {
    std::copy_n(model.data(), 16, out.model);
    normalMatrix(model, out.normal);
}

// The pass's placements into the instance buffer (a fresh store each time: draws already made
// keep reading the one they were made with).
void uploadInstances(Resources& r, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(count, 1) * sizeof(InstanceData)), r.instances.data(),
                 GL_STREAM_DRAW);
}

// Points the bound vertex array's per-instance attributes at the placements from `first` on.
void pointInstances(Resources& r, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceVbo);
    const size_t base = first * sizeof(InstanceData);
    for (unsigned c = 0; c < 4; ++c) {
        const GLuint loc = GlProgram::kInstanceModelAttribute + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    for (unsigned c = 0; c < 3; ++c) {
        const GLuint loc = GlProgram::kInstanceNormalAttribute + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
}

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        auto row = [&](int i) { return Vec4{m.m[0][i], m.m[1][i], m.m[2][i], m.m[3][i]}; };
        Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            float len = p[i].xyz().length();
            planes[i] = len > 0 ? p[i] * (1.0f / len) : p[i];
        }
    }
    bool sees(Vec3 c, float r) const {
        for (const Vec4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
        return true;
    }
};

void frustumCorners(const Camera& cam, float aspect, float nearD, float farD, Vec3 (&out)[8]) {
    Transform* t = cam.transform();
    Vec3 p = t->position();
    Quat q = t->rotation();
    int i = 0;
    for (float d : {nearD, farD}) {
        float hh = cam.orthographic ? cam.orthographic_size : d * std::tan(std::clamp(cam.field_of_view, 0.01f, 179.0f) * DEG2RAD * 0.5f);
        float hw = hh * aspect;
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f}) out[i++] = p + q * Vec3{sx * hw, sy * hh, d};
    }
}

// The shadow map's size follows the quality level: 256 texels at level 1, 512 at level 2, 1024
// from level 3 on (over the shadow distance that is sharp enough for hard shadows, and software
// rasterisers pay for every texel), never above the device's shadow resolution (nor below 256).
int shadowMapSize() {
    static constexpr int kByLevel[] = {256, 256, 512, 1024, 1024, 1024};
    const DisplaySettings& d = Device::displaySettings();
    const int level = std::clamp(d.qualityLevel, 0, 5);
    return std::min(kByLevel[level], std::max(d.shadowResolution, 256));
}

// The part of the camera's view that gets shadows (near plane to the shadow distance) as six
// planes facing inward, and whether a caster can throw a shadow into it: the caster's sphere,
// swept along the light up to the map's reach, must pass through it. The map's
// own box is a square around that part, with room beside and behind the view; what stands
// there only would be drawn into the map for nothing.
struct ShadowedView {
    Vec4 planes[6];
    Vec3 sweep;  // the light's direction times the reach

    ShadowedView(const Vec3 (&c)[8], Vec3 lightDir) : sweep(lightDir.normalized() * ShadowMap::kCasterReach) {
        Vec3 mid;
        for (const Vec3& p : c) mid += p;
        mid = mid / 8.0f;
        // Corners: near 0..3, far 4..7; in each, bit 0 is right of the view, bit 1 above it.
        static constexpr int kFaces[6][3] = {{0, 1, 2}, {4, 5, 6}, {0, 2, 4}, {1, 3, 5}, {0, 1, 4}, {2, 3, 6}};
        for (int i = 0; i < 6; ++i) {
            const Vec3 a = c[kFaces[i][0]], b = c[kFaces[i][1]], d = c[kFaces[i][2]];
            Vec3 n = Vec3::cross(b - a, d - a).normalized();
            float w = -Vec3::dot(n, a);
            if (Vec3::dot(n, mid) + w < 0.0f) {
                n = -n;
                w = -w;
            }
            planes[i] = {n.x, n.y, n.z, w};
        }
    }
    // The swept centre, center + t * sweep for t in 0..1, is clipped plane by plane against the
    // view grown by the radius: a caster whose sweep passes beside one plane and under another
    // is left out, which testing each plane alone would keep.
    bool reaches(Vec3 center, float radius) const {
        float t0 = 0.0f, t1 = 1.0f;
        for (const Vec4& p : planes) {
            const Vec3 n = p.xyz();
            const float d = Vec3::dot(n, center) + p.w + radius;  // inside where d + t * along >= 0
            const float along = Vec3::dot(n, sweep);
            if (std::fabs(along) < 1e-6f) {
                if (d < 0.0f) return false;
                continue;
            }
            const float t = -d / along;
            if (along > 0.0f) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
        return true;
    }
};

void drawShadowMap(Resources& r, SceneView& scene, const ShadowMap::Fit& fit, const ShadowedView& view, int size,
                   Renderer::FrameStats& stats) {
    if (!r.shadowProg) return;
    // The casters, grouped by mesh and face state: depth alone does not depend on the order, and
    // copies of one mesh then cast in one call.
    std::vector<std::uint32_t>& casters = scene.casters;
    casters.clear();
    for (std::uint32_t i = 0; i < scene.items.size(); ++i) {
        const Prepared& p = scene.items[i];
        if (!p.castShadows || !p.mesh) continue;
        const Material* m = p.material(0);
        if (m) {
            const ShaderInfo* info = Shader::find(m->shader);
            if ((info && !info->castsShadows) || m->renderQueue() >= 2500 || m->effectiveBlend() != MaterialBlend::Opaque) continue;
        }
        if (!fit.touches(p.center, p.radius) || !view.reaches(p.center, p.radius)) continue;
        casters.push_back(i);
    }
    auto twoSided = [&](std::uint32_t i) {
        const Material* m = scene.items[i].material(0);
        return m && m->cull == CullMode::Off;
    };
    std::sort(casters.begin(), casters.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Prepared& pa = scene.items[a];
        const Prepared& pb = scene.items[b];
        if (pa.mesh != pb.mesh) return pa.mesh < pb.mesh;
        if (twoSided(a) != twoSided(b)) return twoSided(b);
        if (pa.mirrored != pb.mirrored) return pb.mirrored;
        return a < b;
    });
    r.instances.resize(casters.size());
    for (size_t k = 0; k < casters.size(); ++k) setInstance(r.instances[k], scene.items[casters[k]].model);
    uploadInstances(r, casters.size());

    glBindFramebuffer(GL_FRAMEBUFFER, r.shadow.fbo());
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Closed meshes cast with their back faces: lit faces never shadow themselves, and open
    // one-sided surfaces (the ground, road strips) cost nothing here. Double-sided materials
    // (cull off) cast with both sides.
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.0f);
    glUseProgram(r.shadowProg->id());
    uniformMat4(r.shadowProg->uniform("u_lightViewProj"), fit.lightViewProj);
    for (size_t k = 0; k < casters.size();) {
        const Prepared& p = scene.items[casters[k]];
        const bool both = twoSided(casters[k]);
        size_t n = 1;
        while (k + n < casters.size()) {
            const Prepared& q = scene.items[casters[k + n]];
            if (q.mesh != p.mesh || q.mirrored != p.mirrored || twoSided(casters[k + n]) != both) break;
            ++n;
        }
        if (both) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glFrontFace(p.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(p.mesh->vao);
        pointInstances(r, k);
        glDrawElementsInstanced(GL_TRIANGLES, p.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
        stats.shadowCasters += static_cast<int>(n);
        ++stats.shadowDrawCalls;
        k += n;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void drawFullscreen(Resources& r) {
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Blurs the viewport (x, y, w, h) of the bound target `fbo` in place.
void applyBlur(Resources& r, const BlurEffect& blur, GLuint fbo, int x, int y, int w, int h) {
    if (!r.blurProg || !r.compositeProg) return;
    int level = std::clamp(blur.downsample, 0, 4);
    int bw = std::max(1, w >> level), bh = std::max(1, h >> level);
    if (!r.blurCopy.ensure(w, h, false) || !r.blurA.ensure(bw, bh, false) || !r.blurB.ensure(bw, bh, false)) return;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.blurCopy.fbo());
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.blurCopy.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.blurA.fbo());
    glBlitFramebuffer(0, 0, w, h, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    GlProgram& bp = *r.blurProg;
    glUseProgram(bp.id());
    int src = bp.uniform("u_source"), step = bp.uniform("u_step");
    glUniform1i(src, 0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, bw, bh);
    int passes = std::clamp(blur.passes, 1, 16);
    for (int i = 0; i < passes; ++i) {
        float spread = 1.0f + static_cast<float>(i);
        glBindFramebuffer(GL_FRAMEBUFFER, r.blurB.fbo());
        glBindTexture(GL_TEXTURE_2D, r.blurA.texture());
        glUniform2f(step, spread / static_cast<float>(bw), 0.0f);
        drawFullscreen(r);
        glBindFramebuffer(GL_FRAMEBUFFER, r.blurA.fbo());
        glBindTexture(GL_TEXTURE_2D, r.blurB.texture());
        glUniform2f(step, 0.0f, spread / static_cast<float>(bh));
        drawFullscreen(r);
    }

    GlProgram& cp = *r.compositeProg;
    glUseProgram(cp.id());
    glUniform1i(cp.uniform("u_sharp"), 0);
    glUniform1i(cp.uniform("u_blurred"), 1);
    glUniform1f(cp.uniform("u_strength"), blur.strength);
    glUniform4f(cp.uniform("u_sharpRect"), 0, 0, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.blurCopy.texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, r.blurA.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    drawFullscreen(r);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Camera-facing quads for the live particles of one system; returns how many were drawn.
int drawParticles(Resources& r, const ParticleSystem& ps, const Pass& pass) {
    const auto& parts = ps.particles();
    const int n = static_cast<int>(parts.size());
    if (n == 0) return 0;
    Mat4 toWorld = ps.simulationToWorld();
    r.streamVerts.resize(static_cast<size_t>(n) * 4);
    const Vec3 normal = -pass.cameraForward;
    static const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < n; ++i) {
        const Particle& q = parts[i];
        Vec3 c = toWorld.multiplyPoint3x4(q.position);
        float h = q.size * 0.5f;
        Color32 col = q.color.to32();
        for (int k = 0; k < 4; ++k) {
            Vec3 pos = c + pass.cameraRight * (corner[k][0] * h) + pass.cameraUp * (corner[k][1] * h);
            GpuVertex& v = r.streamVerts[static_cast<size_t>(i) * 4 + k];
            v.px = pos.x; v.py = pos.y; v.pz = pos.z;
            v.nx = normal.x; v.ny = normal.y; v.nz = normal.z;
            v.u = corner[k][0] * 0.5f + 0.5f;
            v.v = corner[k][1] * 0.5f + 0.5f;
            v.r = col.r; v.g = col.g; v.b = col.b; v.a = col.a;
        }
    }
    glBindVertexArray(r.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.streamVerts.size() * sizeof(GpuVertex)), r.streamVerts.data(), GL_STREAM_DRAW);
    if (r.streamQuads < n) {
        int quads = std::max(n, 256);
        std::vector<std::uint32_t> idx(static_cast<size_t>(quads) * 6);
        for (int i = 0; i < quads; ++i) {
            std::uint32_t b = static_cast<std::uint32_t>(i) * 4;
            std::uint32_t* o = &idx[static_cast<size_t>(i) * 6];
            o[0] = b; o[1] = b + 1; o[2] = b + 2; o[3] = b; o[4] = b + 2; o[5] = b + 3;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
        r.streamQuads = quads;
    }
    glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_INT, nullptr);
    return n;
}

// The sky is drawn at a quarter of the viewport's width and height and stretched over it: it
// changes slowly across the picture, and at full size its clouds, ridge and sun glow were a
// quarter of a software rasteriser's frame.
constexpr int kSkyDivisor = 4;

struct SkyPicture {
    bool drawn = false;
    float uvScale[2] = {1, 1};  // the part of the sky target this camera drew into
    float uvMax[2] = {1, 1};    // the centre of its last texels: no stale texel bleeds in
};

// Draws the sky of a viewport of vw x vh into the small target. Done before the frame is bound,
// so that a software rasteriser does not finish the frame's work twice.
SkyPicture drawSkySmall(Resources& r, const Pass& pass, int vw, int vh, Renderer::FrameStats& stats) {
    SkyPicture out;
    if (!r.stretchProg) return out;
    Material* sky = RenderSettings::skybox();
    if (!sky) {
        r.defaultSky.setColor("_ColorSky", RenderSettings::skyColor());
        r.defaultSky.setColor("_ColorHorizon", RenderSettings::horizonColor());
        sky = &r.defaultSky;
    }
    GlProgram* p = programFor(r, sky->shader, true, sky->name);
    if (!p) return out;
    const int sw = std::max(1, (vw + kSkyDivisor - 1) / kSkyDivisor), sh = std::max(1, (vh + kSkyDivisor - 1) / kSkyDivisor);
    // Grown to the largest asked for, so that cameras of several sizes do not remake it per frame.
    if (!r.sky.ensure(std::max(sw, r.sky.width()), std::max(sh, r.sky.height()), false)) return out;
    const float tw = static_cast<float>(r.sky.width()), th = static_cast<float>(r.sky.height());
    out.uvScale[0] = static_cast<float>(sw) / tw;
    out.uvScale[1] = static_cast<float>(sh) / th;
    out.uvMax[0] = (static_cast<float>(sw) - 0.5f) / tw;
    out.uvMax[1] = (static_cast<float>(sh) - 0.5f) / th;
    glBindFramebuffer(GL_FRAMEBUFFER, r.sky.fbo());
    glViewport(0, 0, sw, sh);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    bindProgram(*p, pass);
    setProperties(r, *p, sky);
    uniformMat4(p->engine().model, Mat4::identity());
    drawFullscreen(r);
    ++stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
    out.drawn = true;
    return out;
}

// Stretches the small sky over the bound viewport at the far plane, behind what is drawn.
void stretchSky(Resources& r, const SkyPicture& sky) {
    GlProgram& p = *r.stretchProg;
    glUseProgram(p.id());
    glUniform1i(p.uniform("u_source"), 0);
    glUniform2f(p.uniform("u_uvScale"), sky.uvScale[0], sky.uvScale[1]);
    glUniform2f(p.uniform("u_uvMax"), sky.uvMax[0], sky.uvMax[1]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.sky.texture());
    drawFullscreen(r);
}

void drawCamera(Resources& r, Camera& cam, SceneView& scene, Renderer::FrameStats& stats) {
    // The target: the camera's texture, or the frame at the render scale.
    GLuint fbo = 0;
    int tw = 0, th = 0;
    RenderTexture* rt = cam.target_texture;
    if (rt) {
        fbo = rt->glFramebuffer();
        tw = rt->width();
        th = rt->height();
    } else if (r.frame.ensure(Screen::renderWidth(), Screen::renderHeight(), true)) {
        fbo = r.frame.fbo();
        tw = r.frame.width();
        th = r.frame.height();
    }
    if (!fbo) return;
    const ViewportRect& rc = cam.rect;
    float fx0 = std::clamp(rc.x, 0.0f, 1.0f), fy0 = std::clamp(rc.y, 0.0f, 1.0f);
    float fx1 = std::clamp(rc.x + rc.width, 0.0f, 1.0f), fy1 = std::clamp(rc.y + rc.height, 0.0f, 1.0f);
    int vx = static_cast<int>(std::lround(fx0 * tw)), vy = static_cast<int>(std::lround(fy0 * th));
    int vw = static_cast<int>(std::lround(fx1 * tw)) - vx, vh = static_cast<int>(std::lround(fy1 * th)) - vy;
    if (vw <= 0 || vh <= 0) return;
    ++stats.cameras;

    Pass pass;
    pass.id = ++r.pass;
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    Mat4 view = cam.worldToCameraMatrix();
    pass.viewProj = cam.projectionMatrix(aspect) * view;
    pass.invViewProj = pass.viewProj.inverse();
    pass.cameraPos = cam.transform()->position();
    pass.cameraForward = cam.transform()->forward();
    pass.cameraRight = cam.transform()->right();
    pass.cameraUp = cam.transform()->up();
    float t = Time::time();
    pass.time = {t / 20.0f, t, t * 2.0f, t * 3.0f};
    if (const float* g = Shader::findGlobalFloat("horizon_depth")) pass.horizonDepth = *g;
    if (const float* g = Shader::findGlobalFloat("horizon_side")) pass.horizonSide = *g;

    // The sun and its shadow map.
    const DisplaySettings& ds = Device::displaySettings();
    if (Light* sun = scene.sun) {
        pass.lightDir = sun->direction();
        pass.lightColor = Vec3{sun->color.r, sun->color.g, sun->color.b} * std::max(sun->intensity, 0.0f);
        float distance = std::min(ds.shadowDistance, cam.far_clip);
        if (sun->shadows != LightShadows::None && ds.shadows && ds.qualityLevel > 0 && distance > cam.near_clip &&
            sun->shadow_strength > 0.0f) {
            int size = shadowMapSize();
            if (r.shadow.ensure(size)) {
                Vec3 corners[8];
                frustumCorners(cam, aspect, std::max(cam.near_clip, 0.01f), distance, corners);
                ShadowMap::Fit fit = ShadowMap::fit(corners, pass.lightDir, size);
                drawShadowMap(r, scene, fit, ShadowedView(corners, pass.lightDir), size, stats);
                stats.shadowMapSize = size;
                pass.shadows = true;
                pass.shadowStrength = std::clamp(sun->shadow_strength, 0.0f, 1.0f);
                pass.shadowDistance = distance;
                pass.shadowBias = std::max(sun->shadow_bias, 0.0f);
                pass.shadowNormalOffset = std::max(sun->shadow_normal_bias, 0.0f) * fit.texelWorld;
                pass.shadowLookup = fit.lookup;
            }
        }
    }
    const SkyPicture sky = cam.clear_flags == CameraClearFlags::Sky ? drawSkySmall(r, pass, vw, vh, stats) : SkyPicture{};
    glActiveTexture(GL_TEXTURE0 + GlProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, pass.shadows ? r.shadow.texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (cam.clear_flags) {
        case CameraClearFlags::Sky:
        case CameraClearFlags::SolidColor: {
            Color bg = cam.clear_flags == CameraClearFlags::Sky ? RenderSettings::horizonColor() : cam.background_color;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // Build the list: one item per material slot of every visible renderer.
    Frustum frustum(pass.viewProj);
    Vec2 fwd{pass.cameraForward.x, pass.cameraForward.z};
    float fl = fwd.length();
    std::vector<DrawItem>& items = scene.drawItems;
    items.clear();
    // A global main texture reaches every material without one of its own.
    const bool globalMainTexture = Shader::getGlobalTexture("_MainTex") != nullptr;
    // A rim colour without alpha (the material's, else the global one, else the shader's default)
    // adds nothing.
    auto noRim = [](const Material* m) {
        static const std::string kRim = "_RimColor";
        const ShaderInfo* info = Shader::find(m->shader);
        if (!info || !info->rimOptional) return false;
        const Vec4 rim = resolveVector(kRim, m, info);
        return rim.w == 0.0f || (rim.x == 0.0f && rim.y == 0.0f && rim.z == 0.0f);
    };
    for (const Prepared& p : scene.items) {
        if (((static_cast<unsigned>(cam.culling_mask) >> p.layer) & 1u) == 0) continue;
        float radius = p.radius;
        if (fl > 1e-4f && (pass.horizonDepth != 0.0f || pass.horizonSide != -0.5f)) {
            // The curved horizon moves far surfaces; widen their bounds by as much.
            float ahead = std::max(0.0f, ((p.center.x - pass.cameraPos.x) * fwd.x + (p.center.z - pass.cameraPos.z) * fwd.y) / fl) + p.radius;
            radius += ahead * ahead * (std::fabs(pass.horizonDepth) * 0.00002f + std::fabs(pass.horizonSide + 0.5f) * 0.002f);
        }
        if (!frustum.sees(p.center, radius)) continue;
        float dist = (p.center - pass.cameraPos).length();
        // Shadows fade out at the shadow distance: what lies wholly beyond it draws without the lookup.
        const bool receivesShadow = pass.shadows && p.receiveShadows;
        int slots = std::max(p.materialCount(), 1);
        for (int i = 0; i < slots; ++i) {
            const Material* m = p.material(i);
            if (!m && p.particles) m = &r.defaultParticle;
            DrawItem d;
            d.src = &p;
            d.mat = m;
            d.dist = dist;
            d.order = static_cast<std::uint32_t>(items.size());
            if (m) {
                // Particles without a texture draw with the default dot, not with white.
                const bool untextured = !m->main_texture && !globalMainTexture && !p.particles;
                d.prog = programFor(r, m->shader, false, m->name, receivesShadow, untextured, noRim(m));
                d.queue = m->renderQueue();
                d.blend = m->effectiveBlend();
                d.cull = m->cull;
            } else {
                // Reported once per renderer; the path (a new string) is made only then.
                if (r.noMaterialReported.insert(p.owner).second) {
                    std::string path = p.owner->gameObject()->transform()->path();
                    r.reportOnce("nomat:" + path, "renderer on \"" + path + "\" has no material; it is drawn magenta");
                }
                d.prog = r.errorProg.get();
            }
            if (!d.prog) continue;
            const ShaderInfo* info = d.prog->info;
            d.depthWrite = (info ? info->depthWrite : true) && d.blend == MaterialBlend::Opaque;
            d.backdrop = info && info->backdrop;
            if (p.particles) {
                d.cull = CullMode::Off;
                d.backdrop = false;
            }
            items.push_back(d);
        }
    }
    // Opaque surfaces by program, and within one program in groups of one material, mesh and
    // winding (copies of one mesh then draw in one call): groups front to back by their nearest
    // member, each group front to back, so that near surfaces hide far ones before those are
    // shaded. Backdrops by queue; blended surfaces back to front. The list's own order breaks
    // ties, so equal items keep scene order (std::sort needs no buffer, unlike std::stable_sort).
    auto opaqueEnd = std::partition(items.begin(), items.end(), [](const DrawItem& d) { return !d.backdrop && d.queue < 2500; });
    auto backdropEnd = std::partition(opaqueEnd, items.end(), [](const DrawItem& d) { return d.backdrop; });
    auto byGroup = [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.prog != b.prog) return a.prog < b.prog;
        if (a.mat != b.mat) return a.mat < b.mat;
        if (a.src->mesh != b.src->mesh) return a.src->mesh < b.src->mesh;
        if (a.src->mirrored != b.src->mirrored) return b.src->mirrored;
        if (a.dist != b.dist) return a.dist < b.dist;
        return a.order < b.order;
    };
    std::sort(items.begin(), opaqueEnd, byGroup);
    auto sameGroup = [](const DrawItem& a, const DrawItem& b) {
        return a.queue == b.queue && a.prog == b.prog && a.mat == b.mat && a.src->mesh == b.src->mesh && a.src->mirrored == b.src->mirrored;
    };
    for (auto g = items.begin(); g != opaqueEnd;) {
        auto next = g;
        while (next != opaqueEnd && sameGroup(*g, *next)) (next++)->groupDist = g->dist;
        g = next;
    }
    std::sort(items.begin(), opaqueEnd, [&](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.prog != b.prog) return a.prog < b.prog;
        if (a.groupDist != b.groupDist) return a.groupDist < b.groupDist;
        return byGroup(a, b);
    });
    std::sort(opaqueEnd, backdropEnd, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.order < b.order;
    });
    std::sort(backdropEnd, items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.dist != b.dist) return a.dist > b.dist;
        return a.order < b.order;
    });

    // Every item's placement, in draw order, in one upload.
    r.instances.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        setInstance(r.instances[i], d.src->particles ? Mat4::identity() : d.src->model);
    }
    uploadInstances(r, r.instances.size());

    // What the previous call left set, so that a run of one material sets it once.
    const GlProgram* boundProg = nullptr;
    const Material* boundMat = nullptr;
    DrawState boundState;
    auto drawRun = [&](size_t first, size_t count) {
        const DrawItem& d = items[first];
        GlProgram& p = *d.prog;
        bindProgram(p, pass);
        const auto& e = p.engine();
        if (d.src->particles) {
            setProperties(r, p, d.mat, &r.particleTexture);
            boundProg = nullptr;
            uniformMat4(e.model, Mat4::identity());
            if (e.normalMatrix >= 0) glUniformMatrix3fv(e.normalMatrix, 1, GL_FALSE, r.instances[first].normal);
            boundState.apply({d.blend, d.depthWrite, CullMode::Off, false});
            glBindVertexArray(r.streamVao);
            pointInstances(r, first);
            int quads = drawParticles(r, *d.src->particles, pass);
            ++stats.drawCalls;
            stats.triangles += quads * 2;
            return;
        }
        if (&p != boundProg || d.mat != boundMat) {
            setProperties(r, p, d.mat);
            boundProg = &p;
            boundMat = d.mat;
        }
        // Stages of their own read the placement from uniforms; such items come one at a time.
        uniformMat4(e.model, d.src->model);
        if (e.normalMatrix >= 0) glUniformMatrix3fv(e.normalMatrix, 1, GL_FALSE, r.instances[first].normal);
        boundState.apply({d.blend, d.depthWrite, d.cull, d.src->mirrored});
        glBindVertexArray(d.src->mesh->vao);
        pointInstances(r, first);
        glDrawElementsInstanced(GL_TRIANGLES, d.src->mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.triangles += d.src->mesh->indexCount / 3 * static_cast<int>(count);
    };
    // Items that may share one call: the same program (reading the placement per instance),
    // material, mesh and state.
    auto sameRun = [](const DrawItem& a, const DrawItem& b) {
        return a.prog == b.prog && a.mat == b.mat && !a.src->particles && !b.src->particles && a.src->mesh == b.src->mesh &&
               a.cull == b.cull && a.blend == b.blend && a.depthWrite == b.depthWrite && a.src->mirrored == b.src->mirrored &&
               a.prog->engine().model < 0 && a.prog->engine().normalMatrix < 0;
    };
    auto drawRange = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end;) {
            size_t n = 1;
            while (i + n < end && sameRun(items[i], items[i + n])) ++n;
            drawRun(i, n);
            i += n;
        }
    };
    const size_t opaqueCount = static_cast<size_t>(opaqueEnd - items.begin());
    drawRange(0, opaqueCount);

    // The sky behind everything drawn so far (the depth test keeps it off covered pixels).
    if (sky.drawn) {
        boundProg = nullptr;
        boundMat = nullptr;
        boundState.apply({MaterialBlend::Opaque, false, CullMode::Off, false});
        stretchSky(r, sky);
    }
    drawRange(opaqueCount, items.size());

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (auto* blur = cam.getComponent<BlurEffect>(); blur && blur->active()) applyBlur(r, *blur, fbo, vx, vy, vw, vh);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (rt) rt->markDrawn();
    else r.frameDrawn = true;
}

}  // namespace

struct RenderLists {
    SceneView scene;
};

// ---- Renderer --------------------------------------------------------------------------------

Renderer::Renderer(World& world)
    : world_(world), skins_(std::make_unique<SkinnedBakeCache>()), lists_(std::make_unique<RenderLists>()), ui_(std::make_unique<UiOverlay>()) {}
Renderer::~Renderer() = default;

bool Renderer::prepareShaders() {
    Resources* r = resources();
    if (!r) return true;
    bool ok = r->shadowProg && r->blurProg && r->compositeProg && r->stretchProg && r->errorProg;
    for (const std::string& name : Shader::names()) {
        for (bool shadowed : {false, true})
            for (bool untextured : {false, true})
                for (bool rimless : {false, true}) {
                    GlProgram* p = programFor(*r, name, false, name, shadowed, untextured, rimless);
                    ok = ok && p && p != r->errorProg.get();
                }
        if (const ShaderInfo* info = Shader::find(name); info && info->backdrop) {
            GlProgram* s = programFor(*r, name, true, name);
            ok = ok && s && s != r->errorScreenProg.get();
        }
    }
    return ok;
}

void Renderer::render(World& world) {
    auto start = std::chrono::steady_clock::now();
    stats_ = {};
    Resources* r = filter_ && !filter_() ? nullptr : resources();
    if (!r) {
        lastSeconds_ = 0.0;
        return;
    }
    ++skins_->frame;
    SceneView& scene = lists_->scene;
    gatherScene(*r, world, *skins_, scene);
    // Cameras drawing into textures first (their pictures may be shown by later ones), then
    // each group by depth; equal depths keep scene order. Cameras are few: an insertion sort
    // keeps that order without the buffer std::stable_sort takes.
    std::vector<Camera*>& cams = scene.cameras;
    auto before = [](Camera* a, Camera* b) {
        bool ta = a->target_texture != nullptr, tb = b->target_texture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);

    if (r->frame.ensure(Screen::renderWidth(), Screen::renderHeight(), true)) {
        glBindFramebuffer(GL_FRAMEBUFFER, r->frame.fbo());
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        r->frameDrawn = true;
    }
    for (Camera* c : cams) drawCamera(*r, *c, scene, stats_);

    if (r->frame.fbo()) {
        glBindFramebuffer(GL_FRAMEBUFFER, r->frame.fbo());
        glViewport(0, 0, r->frame.width(), r->frame.height());
        if (CanvasSystem* canvas = world.findSystem<CanvasSystem>()) stats_.interfaceQuads = ui_->draw(*canvas);
        if (overlay_) overlay_(r->frame.width(), r->frame.height());
    }
    Platform* platform = Platform::current();
    if (platform && platform->windowed() && r->frame.fbo()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r->frame.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        int sw = Screen::width(), sh = Screen::height();
        bool same = sw == r->frame.width() && sh == r->frame.height();
        glBlitFramebuffer(0, 0, r->frame.width(), r->frame.height(), 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (++r->frames % 120 == 0) {
        r->meshes.sweep();
        skins_->sweep();
    }
    if (finish_) glFinish();
    else glFlush();
    lastSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::renderCamera(Camera& camera) {
    Resources* r = resources();
    if (!r || !camera.gameObject()) return;
    SceneView& scene = lists_->scene;
    gatherScene(*r, world_, *skins_, scene);
    FrameStats stats;
    drawCamera(*r, camera, scene, stats);
    // A canvas drawing through this camera puts the interface over its picture as well (a photo
    // taken with the interface on it). The draw list is rebuilt first: the caller may just have
    // switched elements on or off.
    RenderTexture* rt = camera.target_texture;
    CanvasSystem* canvas = world_.findSystem<CanvasSystem>();
    if (rt && canvas && rt->glFramebuffer()) {
        bool through = false;
        for (Canvas* c : world_.live<Canvas>()) through = through || c->worldCamera == &camera;
        if (through) {
            canvas->refreshDrawList();
            glBindFramebuffer(GL_FRAMEBUFFER, rt->glFramebuffer());
            glViewport(0, 0, rt->width(), rt->height());
            ui_->draw(*canvas);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::hasFrame() const {
    Resources* r = resources();
    return r && r->frameDrawn && r->frame.fbo();
}

int Renderer::frameWidth() const {
    Resources* r = resources();
    return r ? r->frame.width() : 0;
}

int Renderer::frameHeight() const {
    Resources* r = resources();
    return r ? r->frame.height() : 0;
}

PixelImage Renderer::readFrame() const {
    Resources* r = resources();
    if (!r || !r->frameDrawn || !r->frame.fbo()) return {};
    int w = r->frame.width(), h = r->frame.height();
    PixelImage img(w, h);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, r->frame.fbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * row, row, img.rgba.data() + static_cast<size_t>(y) * row);
    // The frame is opaque; what a blended surface left in alpha is not part of the picture.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace eng
