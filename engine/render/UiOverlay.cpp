/*
 * Draws a canvas's list of quads over the finished frame. draw() first has ensure() set up the
 * program, vertex buffer and white texel once per context, then gathers neighbouring quads that
 * share a texture into runs and streams each run through the one buffer. Glyph pages are uploaded
 * again when their version changes, while sprite shapes are computed once per name and kept. The
 * cached GL names belong to one context generation; when that changes, they are dropped and made
 * anew. draw() sets the GL state it needs and leaves fixed values behind instead of restoring the
 * caller's.
 */
#include "engine/render/UiOverlay.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlProgram.h"
#include "engine/text/GlyphCache.h"
#include "engine/ui/CanvasSystem.h"

namespace eng {

namespace {

// Positions are in screen units with the origin at the bottom left: on an 800 by 600 screen, (400,
// 600) maps to (0, 1), the middle of the top edge.
const char* const kUiVertex = R"GLSL(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Coverage textures (glyph pages) hold alpha in their red channel.
const char* const kUiFragment = R"GLSL(#version 330 core
uniform sampler2D u_tex;
uniform float u_coverage;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 t = texture(u_tex, v_uv);
    if (u_coverage > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = v_color * t;
}
)GLSL";

// Alpha of the built-in sprite shapes at (u, v) in 0..1.
float spriteAlpha(const std::string& name, float u, float v) {
    // Moves the centre to (0, 0) and the edges to -1 and 1, so 64 texels span 2 units and one
    // texel is 1/32. That is why edge() multiplies by 32: a distance of 0 gives alpha 0.5, and
    // 1/64 inside gives 1.
    float x = u * 2 - 1, y = v * 2 - 1;
    float r = std::sqrt(x * x + y * y);
    auto edge = [](float d) { return std::clamp(d * 32.0f + 0.5f, 0.0f, 1.0f); };  // one texel of softness
    if (name == "circle") return edge(1.0f - r);
    // The smaller of two masks keeps only the band between radius 0.72 and 1: at r = 0.5 the
    // second mask is 0.
    if (name == "ring") return std::min(edge(1.0f - r), edge(r - 0.72f));
    if (name == "rounded") {
        // Measures the distance to an inner square reaching 0.6 from the centre; within 0.4 of it
        // is opaque. At the corner (1, 1) the distance is 0.57, so alpha is 0.
        float qx = std::max(std::fabs(x) - 0.6f, 0.0f), qy = std::max(std::fabs(y) - 0.6f, 0.0f);
        return edge(0.4f - std::sqrt(qx * qx + qy * qy));
    }
    if (name == "gradient_v") return 1.0f - v;
    if (name == "glow") {  // bright in the middle, fading smoothly to nothing at the rim: no edge to see
        float t = std::clamp(1.0f - r, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }
    // Opaque where |x| is below v, so the shape widens to the full base at v = 1. The factor makes
    // the slanted edges softer, a little over two texels along x.
    if (name == "triangle") return edge((v - std::fabs(x)) * 0.45f);  // apex at the top edge (v = 0)
    // A name that matches no shape gives a solid square.
    return 1.0f;
}

}  // namespace

UiOverlay::~UiOverlay() { release(); }

void UiOverlay::release() {
    // Names from a lost context are only forgotten, since deleting them could hit objects of the
    // new one. All fields end up empty, so calling this again does nothing.
    if (GraphicsContext::owns(generation_)) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (white_) glDeleteTextures(1, &white_);
        for (auto& p : pages_)
            if (p.tex) glDeleteTextures(1, &p.tex);
        for (auto& [n, t] : sprites_) glDeleteTextures(1, &t);
    }
    program_.reset();  // deletes its program only while its context lives
    vao_ = vbo_ = white_ = 0;
    pages_.clear();
    sprites_.clear();
    generation_ = 0;
}

bool UiOverlay::ensure() {
    if (!GraphicsContext::available()) return false;
    // The generation matches even after a failed build, and the missing program then reports the
    // failure.
    if (GraphicsContext::owns(generation_)) return program_ != nullptr;
    // A new context (or the first): whatever names were held belong to one that is gone.
    release();
    // Recorded before the build, so a shader that fails is compiled and logged once per context
    // rather than on each draw.
    generation_ = GraphicsContext::generation();
    program_ = std::make_unique<GlProgram>();
    std::string error;
    if (!program_->build("interface", kUiVertex, kUiFragment, error)) {
        Log::error(error);
        program_.reset();
        return false;
    }
    locScreen_ = program_->uniform("u_screen");
    locTex_ = program_->uniform("u_tex");
    locCoverage_ = program_->uniform("u_coverage");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because the vertex array
    // records which buffer each one reads.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Position, uv and colour take 2 + 2 + 4 floats, 32 bytes, at offsets 0, 8 and 16. The
    // shader's locations and the vertex array in draw() must keep the same order.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    // Plain quads sample this single texel, so the shader's multiplication leaves their colour
    // unchanged and they need no program of their own.
    const std::uint8_t w[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

unsigned UiOverlay::pageTexture(CanvasSystem& canvas, int page) {
    const GlyphAtlas& atlas = canvas.glyphs().atlas();
    // A result of 0 makes draw() skip the run.
    if (page < 0 || page >= atlas.pageCount()) return 0;
    if (static_cast<int>(pages_.size()) <= page) pages_.resize(page + 1);
    // Taken after the resize, which may move the entries and would leave an earlier reference
    // dangling.
    Page& p = pages_[page];
    if (p.tex && p.version == atlas.version(page)) return p.tex;
    if (!p.tex) glGenTextures(1, &p.tex);
    glBindTexture(GL_TEXTURE_2D, p.tex);
    // Pages hold one byte a pixel, so with the default alignment of 4 GL would expect padding for
    // page sizes not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the page is v = 0, as the draw list's uvs expect.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.pageSize(), atlas.pageSize(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pagePixels(page).data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    p.version = atlas.version(page);
    return p.tex;
}

unsigned UiOverlay::spriteTexture(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    constexpr int n = 64;
    // Starts fully white and only alpha is overwritten, so the quad's own colour tints the shape.
    std::vector<std::uint8_t> px(n * n * 4, 255);
    // Samples at texel centres, from 0.5 / 64 to 63.5 / 64, which keeps the shapes symmetric. Row
    // 0 is v = 0, so nothing is flipped.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) px[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(spriteAlpha(name, (x + 0.5f) / n, (y + 0.5f) / n) * 255));
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sprites_[name] = t;
    return t;
}

int UiOverlay::draw(CanvasSystem& canvas) {
    const UiDrawList& list = canvas.drawList();
    // An empty list returns before any GL object is made.
    if (list.quads.empty() || !ensure()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha uses a factor of one so that an opaque frame stays opaque: a quad of alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    glUniform2f(locScreen_, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    glUniform1i(locTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);

    // Runs of quads with the same texture go out in one draw; the order stays back to front.
    // A quad without alpha changes no pixel (its colour and the frame's alpha both stay), so it
    // is left out: a fader or screen overlay resting at alpha 0 over the whole screen would cost
    // a blend of every pixel, which a software rasteriser pays in full.
    auto invisible = [](const UiQuad& q) { return !(q.color.a > 0.0f); };
    size_t i = 0;
    int drawn = 0;
    while (i < list.quads.size()) {
        const UiQuad& first = list.quads[i];
        if (invisible(first)) {
            ++i;
            continue;
        }
        // The blend mode is compared too, as it cannot change within one draw. The sprite name
        // matters only for sprite quads.
        auto sameTexture = [&](const UiQuad& q) {
            return q.texture == first.texture && q.page == first.page && q.additive == first.additive &&
                   (q.texture != UiTexture::Sprite || q.sprite == first.sprite) && q.picture == first.picture;
        };
        size_t j = i;
        int inRun = 0;
        verts_.clear();
        // An invisible quad does not end a run: two glyph quads of one page with a faded-out panel
        // between them still go out together. The first quad is visible and matches itself, so j
        // always moves past i.
        for (; j < list.quads.size() && (invisible(list.quads[j]) || sameTexture(list.quads[j])); ++j) {
            const UiQuad& q = list.quads[j];
            if (invisible(q)) continue;
            ++inRun;
            // Two triangles sharing the diagonal from corner 0 to corner 2, which needs the
            // corners in order around the quad.
            static const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order) {
                const float v[8] = {q.corners[k].x, q.corners[k].y, q.uvs[k].x, q.uvs[k].y, q.color.r, q.color.g, q.color.b, q.color.a};
                verts_.insert(verts_.end(), v, v + 8);
            }
        }
        // Also the fallback for a picture quad whose picture is null, which then shows its plain
        // colour.
        GLuint tex = white_;
        bool coverage = false;
        if (first.texture == UiTexture::GlyphPage) {
            tex = pageTexture(canvas, first.page);
            coverage = true;
        } else if (first.texture == UiTexture::Sprite) {
            tex = spriteTexture(first.sprite);
        } else if (first.texture == UiTexture::Picture && first.picture) {
            // This may upload pixels or create buffers and change the binding, so the run's
            // texture is bound only afterwards.
            tex = first.picture->glTexture();
        }
        // Without a texture the run is skipped and its quads are left out of the count.
        if (tex) {
            // Additive quads brighten the colour by their alpha and leave the frame's alpha alone.
            // The mode is set for each run because the previous run may have used the other one.
            if (first.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1f(locCoverage_, coverage ? 1.0f : 0.0f);
            // Replacing the whole store lets the driver hand out fresh memory while earlier draws
            // still read the old data.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(float)), verts_.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size() / 8));
            drawn += inRun;
        }
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Depth writes must be open again, since a closed mask would also block the next depth clear.
    // Culling and the scissor test stay off; a later pass that wants them must enable them.
    glDepthMask(GL_TRUE);
    return drawn;
}

}  // namespace eng
