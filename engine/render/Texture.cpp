/*
 * Turns patterns, PNG files and pixels set by code into GL textures, and manages the framebuffers
 * behind render textures. A Texture2D builds its pixels in memory on first need, and glTexture()
 * uploads them when the version counter has moved past the uploaded one. A RenderTexture makes its
 * buffers in create(), which its GL accessors go through, and remakes them when size, depth or
 * context has changed. Both remember the context generation their GL names came from, so names of
 * a lost context are forgotten rather than deleted. Images in memory run top to bottom and are
 * flipped on the way to and from GL.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/GraphicsContext.h"


namespace eng {

// Each list below follows the order of its enum in Texture.h; a new enumerator needs its name at
// the same place.
template <> struct EnumNames<TextureFilter> { static std::vector<std::string> names() { return {"linear", "point"}; } };
template <> struct EnumNames<TextureWrap> { static std::vector<std::string> names() { return {"repeat", "clamp"}; } };
template <> struct EnumNames<TexturePattern> {
    static std::vector<std::string> names() { return {"solid", "checker", "stripes", "grid", "noise", "gradient"}; }
};

namespace {

// Rows of a PixelImage are top to bottom; GL wants the bottom row first (v = 0 at the bottom).
std::vector<std::uint8_t> flipRows(const std::uint8_t* src, int w, int h) {
    // Four bytes a pixel, no padding. With h = 2, output row 0 is source row 1. Flipping twice
    // restores the input, so one function serves both upload and readback.
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::copy_n(src + static_cast<size_t>(h - 1 - y) * row, row, out.data() + static_cast<size_t>(y) * row);
    return out;
}

float hashNoise(int x, int y) {
    // Unsigned arithmetic wraps without undefined behaviour, also for negative coordinates. The
    // same cell gives the same value each time, from 0 to 1 inclusive, so a pattern rebuilds
    // identically.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float valueNoise(float x, float y) {
    // floor, not a plain cast, keeps cells even below zero, where a cast would round towards zero.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Smooths the blend weight so its slope is zero at cell borders and no creases show: 0.25
    // becomes 0.0625 * 2.5 = 0.156, while 0 and 1 stay put.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hashNoise(xi, yi), b = hashNoise(xi + 1, yi), c = hashNoise(xi, yi + 1), d = hashNoise(xi + 1, yi + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// A path below the content folder, or empty when the name would leave it.
std::filesystem::path contentFile(const std::string& name) {
    std::filesystem::path rel(name);
    // Joining an absolute path with operator/ would discard the root, so it is refused before the
    // join. The test for ".." reads the name only and does not touch the disk.
    if (rel.empty() || rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    Content* c = Content::current();
    return (c ? c->root() : Content::defaultRoot()) / rel;
}

}  // namespace

// ---- Texture ---------------------------------------------------------------------------------

Texture::~Texture() { deleteGlTexture(); }

void Texture::deleteGlTexture() {
    // After a context change the same number may name someone else's texture, so the name is
    // deleted only in the context that made it. Clearing both fields makes a second call harmless.
    if (glTex_ && GraphicsContext::owns(glGeneration_)) glDeleteTextures(1, &glTex_);
    glTex_ = 0;
    glGeneration_ = 0;
}

void Texture::applySampling() const {
    // The minifying filter is left to the callers, since Texture2D has mipmaps when linear and
    // RenderTexture has none.
    GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
}

// ---- Texture2D -------------------------------------------------------------------------------

// Textures made in code carry their kind too, so they copy and dump like loaded ones.
Texture2D::Texture2D() { KindInfo::stamp(this, kindOf<Texture2D>()); }

Texture2D::Texture2D(int w, int h, Color fill) : size_x(std::max(w, 1)), size_y(std::max(h, 1)) {
    KindInfo::stamp(this, kindOf<Texture2D>());
    color_a = fill;
    image_ = PixelImage(size_x, size_y, fill.to32());
    // Marking the image as built keeps build() from replacing these pixels with the pattern.
    built_ = true;
}

// The size can change at the first build: a PNG brings its own, and a pattern is limited to 4096,
// so a size_x of 5000 reads 4096 afterwards.
int Texture2D::width() const { return built_ ? image_.width : std::max(size_x, 1); }
int Texture2D::height() const { return built_ ? image_.height : std::max(size_y, 1); }

void Texture2D::build() {
    // Set before the file is tried, so an unreadable file is reported once and not on each access.
    // Later edits to the pattern fields do not redraw the image.
    built_ = true;
    if (!file.empty()) {
        std::filesystem::path p = contentFile(file);
        std::string why;
        if (!p.empty() && Device::readPng(p.string(), image_.width, image_.height, image_.rgba, &why)) return;
        Log::error("texture \"" + name + "\": cannot read \"" + file + "\"" +
                   (p.empty() ? " (the path must stay below the content folder)" : " (" + why + ")") +
                   "; drawing its pattern instead");
    }
    const int w = std::clamp(size_x, 1, 4096), h = std::clamp(size_y, 1, 4096);
    // At least one cell, because n is a divisor below.
    const int n = std::max(cells, 1);
    image_ = PixelImage(w, h);
    Color32 a = color_a.to32(), b = color_b.to32();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c = a;
            switch (pattern) {
                case TexturePattern::Solid: break;
                // With w = 64 and n = 8, x = 9 gives 72 / 64 = 1; in the top row the sum is 1,
                // which is odd, so color_b.
                case TexturePattern::Checker: c = (((x * n) / w + (y * n) / h) % 2) ? b : a; break;
                // Each cell holds one stripe of either colour: with w = 64 and n = 8 stripes are 4
                // pixels wide, and x = 5 gives 80 / 64 = 1, so color_b.
                case TexturePattern::Stripes: c = (((x * n * 2) / w) % 2) ? b : a; break;
                case TexturePattern::Grid: {
                    // Lines take an eighth of a cell, but at least one pixel: w = 64 and n = 8
                    // give one-pixel lines every 8 pixels.
                    int lw = std::max(1, w / (n * 8)), lh = std::max(1, h / (n * 8));
                    // With more cells than pixels w / n is 0; the max avoids a modulo by zero.
                    c = ((x % std::max(w / n, 1)) < lw || (y % std::max(h / n, 1)) < lh) ? b : a;
                    break;
                }
                case TexturePattern::Noise: {
                    float fx = static_cast<float>(x) * n / w, fy = static_cast<float>(y) * n / h;
                    // Three layers of finer and finer noise; the weights add up to 1, so v stays
                    // within 0 to 1 for the lerp.
                    float v = 0.6f * valueNoise(fx, fy) + 0.3f * valueNoise(fx * 2.03f, fy * 2.03f) + 0.1f * valueNoise(fx * 4.1f, fy * 4.1f);
                    c = Color::lerp(color_a, color_b, v).to32();
                    break;
                }
                // color_a is the top row and color_b the bottom one; a single row takes color_a
                // instead of dividing by zero.
                case TexturePattern::Gradient: c = Color::lerp(color_a, color_b, h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f).to32(); break;
            }
            image_.set(x, y, c);
        }
}

const PixelImage& Texture2D::image() {
    if (!built_) build();
    return image_;
}

void Texture2D::setPixels(const PixelImage& img) {
    // The image may have another size; width() and height() follow it, while size_x and size_y
    // keep their values.
    image_ = img;
    built_ = true;
    apply();
}

void Texture2D::setPixel(int x, int y, Color c) {
    if (!built_) build();
    // This does not raise the version, so a batch of edits costs one upload: call apply() after
    // the last, or an already uploaded texture keeps its old pixels.
    image_.set(x, y, c.to32());
}

Color Texture2D::getPixel(int x, int y) {
    if (!built_) build();
    return image_.at(x, y).toColor();
}

void Texture2D::readPixels(RenderTexture& source) { setPixels(source.readPixels()); }

unsigned Texture2D::glTexture() {
    if (!GraphicsContext::available()) return 0;
    if (!built_) build();
    // The old name died with its context. The version starts at 1, so an uploaded_ of 0 forces a
    // new upload.
    if (!GraphicsContext::owns(glGeneration_)) {
        glTex_ = 0;
        uploaded_ = 0;
    }
    // This path binds nothing, while the upload below leaves the texture bound, so callers must
    // bind the result themselves. Filter and wrap are read only during an upload.
    if (glTex_ && uploaded_ == version_) return glTex_;
    if (!glTex_) {
        glGenTextures(1, &glTex_);
        glGeneration_ = GraphicsContext::generation();
    }
    glBindTexture(GL_TEXTURE_2D, glTex_);
    std::vector<std::uint8_t> rows = flipRows(image_.rgba.data(), image_.width, image_.height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    applySampling();
    if (filter == TextureFilter::Linear) {
        // Mipmaps are derived from level 0, so this has to follow the upload. A point texture has
        // no further levels and must not use a mipmap filter, or GL treats it as incomplete.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    uploaded_ = version_;
    return glTex_;
}

// ---- RenderTexture ---------------------------------------------------------------------------

RenderTexture::RenderTexture() {
    KindInfo::stamp(this, kindOf<RenderTexture>());
    // Clamping keeps linear sampling at one edge from blending in the opposite edge.
    wrap = TextureWrap::Clamp;
}

RenderTexture::RenderTexture(int w, int h, int depthBits) : size_x(std::max(w, 1)), size_y(std::max(h, 1)), depth(depthBits) {
    KindInfo::stamp(this, kindOf<RenderTexture>());
    wrap = TextureWrap::Clamp;
}

// The base destructor knows only the colour texture, so the framebuffer and depth buffer must go
// here.
RenderTexture::~RenderTexture() { release(); }

void RenderTexture::setSize(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    // An unchanged size keeps the buffers and what was drawn; a real change discards both.
    if (w == size_x && h == size_y) return;
    size_x = w;
    size_y = h;
    release();
}

bool RenderTexture::isCreated() const { return fbo_ && GraphicsContext::owns(glGeneration_); }

bool RenderTexture::create() {
    if (!GraphicsContext::available()) return false;
    // Comparing with the made sizes also catches size_x, size_y or depth being edited directly,
    // without setSize().
    if (isCreated() && madeW_ == width() && madeH_ == height() && madeDepth_ == depth) return true;
    release();
    // Making the buffers must not disturb what is being drawn into right now.
    GLint previousFbo = 0, previousTex = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTex);
    madeW_ = width();
    madeH_ = height();
    madeDepth_ = depth;
    // Recorded before any name is made, so that release() on the failure path recognises the names
    // as current and deletes them.
    glGeneration_ = GraphicsContext::generation();
    glGenTextures(1, &glTex_);
    glBindTexture(GL_TEXTURE_2D, glTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, madeW_, madeH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    applySampling();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTex_, 0);
    if (depth > 0) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // Any depth from 1 to 16 gets 16 bits, and anything larger gets 24.
        glRenderbufferStorage(GL_RENDERBUFFER, depth <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, madeW_, madeH_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Start from opaque black, like the blank image read back without GL.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // The scissor box would clip the clear and a closed depth mask would block its depth part, so
    // both are opened here and put back after it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | (depth > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    glDepthMask(depthMask);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTex));
    // Tested only once the earlier bindings are back, so a refusal also leaves the caller's target
    // in place.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("render texture \"" + name + "\" (" + std::to_string(madeW_) + "x" + std::to_string(madeH_) +
                   "): the driver refused the framebuffer (status " + std::to_string(status) + ")");
        release();
        return false;
    }
    return true;
}

void RenderTexture::release() {
    if (GraphicsContext::owns(glGeneration_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    }
    fbo_ = 0;
    depthRb_ = 0;
    // Must come last: it zeroes glGeneration_, which the ownership test above depends on.
    deleteGlTexture();
}

// May remake the buffers, so fetch the name again for each use rather than storing it.
unsigned RenderTexture::glTexture() { return create() ? glTex_ : 0; }
unsigned RenderTexture::glFramebuffer() { return create() ? fbo_ : 0; }

PixelImage RenderTexture::readPixels() {
    PixelImage img(width(), height());
    // Reading never creates buffers: if they are missing, or the size fields changed since they
    // were made, the blank image is returned.
    if (!isCreated() || madeW_ != width() || madeH_ != height()) return img;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    img.rgba = flipRows(rows.data(), img.width, img.height);
    return img;
}

}  // namespace eng

ENG_KIND(eng::Texture2D)
ENG_KIND(eng::RenderTexture)
