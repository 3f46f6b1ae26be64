/*
 * Builds offscreen framebuffers, one with colour and optional depth and one with depth only for
 * shadows, and computes the light-space box that the shadow map covers. Each ensure() returns
 * early when size and graphics context still match; otherwise it releases and rebuilds, leaving
 * framebuffer 0 bound. The stored generation tells whether the GL names belong to the present
 * context: names from an earlier one are forgotten, not deleted.
 */
#include "engine/render/RenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/GraphicsContext.h"

namespace eng {

// ---- ColorTarget -----------------------------------------------------------------------------

bool ColorTarget::ensure(int w, int h, bool withDepth) {
    // Clamped before the comparison below, so a repeated 0x0 request matches the stored 1x1 target
    // instead of rebuilding it.
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (fbo_ && GraphicsContext::owns(generation_) && w == w_ && h == h_ && withDepth == withDepth_) return true;
    release();
    // The old target is already gone here, so a failure leaves an empty object and the next call
    // tries again.
    if (!GraphicsContext::available()) return false;
    generation_ = GraphicsContext::generation();
    w_ = w;
    h_ = h;
    withDepth_ = withDepth;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::error("renderer: the driver refused a " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer");
        release();
    }
    return ok;
}

void ColorTarget::release() {
    // In another context the same numbers could name unrelated objects, so deletion is skipped
    // there.
    if (GraphicsContext::owns(generation_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    w_ = h_ = 0;
}

// ---- ShadowMap -------------------------------------------------------------------------------

bool ShadowMap::ensure(int size) {
    if (fbo_ && GraphicsContext::owns(generation_) && size == size_) return true;
    release();
    if (!GraphicsContext::available()) return false;
    generation_ = GraphicsContext::generation();
    size_ = size;
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Hard shadows: one comparison per pixel (a filtered lookup costs four on a software rasteriser).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Beside the map its border, at the far depth, compares as lit.
    const float farDepth[4] = {1, 1, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
    // Sampling compares instead of returning depth: the result is 1 (lit) when the reference depth
    // is at most the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_, 0);
    // With no colour attachment, a draw or read buffer that names one can make the framebuffer
    // incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::error("renderer: the driver refused a " + std::to_string(size) + " shadow map; drawing without shadows");
        release();
    }
    return ok;
}

void ShadowMap::release() {
    if (GraphicsContext::owns(generation_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (tex_) glDeleteTextures(1, &tex_);
    }
    fbo_ = tex_ = 0;
    size_ = 0;
}

// Tests a bounding sphere against the box along the light's axes. With radius 10 and r 2, a
// sideways offset of 12 still touches and 12.5 does not. Near corners it may accept a sphere that
// just misses, which costs a draw but loses no shadow.
bool ShadowMap::Fit::touches(Vec3 c, float r) const {
    float x = Vec3::dot(c, right) - centerRight;
    float y = Vec3::dot(c, up) - centerUp;
    float z = Vec3::dot(c, forward) - centerForward;
    return std::fabs(x) <= radius + r && std::fabs(y) <= radius + r && z - r <= zMax && z + r >= zMin;
}

// Encloses the eight corners in a sphere around their average, so the box size does not depend on
// how the view is turned. The radius goes up to the next quarter unit (10.1 becomes 10.25) and is
// at least 0.25, which keeps the divisions below valid. mapSize must be positive.
ShadowMap::Fit ShadowMap::fit(const Vec3 (&corners)[8], Vec3 lightDir, int mapSize) {
    Fit f;
    Vec3 center;
    for (const Vec3& c : corners) center += c;
    center = center / 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::fmax(radius, (c - center).length());
    // Rounded up so the box keeps its size from frame to frame.
    radius = std::max(std::ceil(radius * 4.0f) / 4.0f, 0.25f);

    f.forward = lightDir.normalized();
    if (f.forward.sqrLength() < 0.5f) f.forward = {0, -1, 0};
    // A nearly vertical light is almost parallel to the y axis, and their cross product would
    // vanish, so z serves as the reference instead.
    Vec3 ref = std::fabs(f.forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    f.right = Vec3::cross(ref, f.forward).normalized();
    f.up = Vec3::cross(f.forward, f.right);

    // The centre snaps to whole texels so that shadow edges do not crawl as the view moves. With
    // radius 16 and a 1024 map a texel is 0.03125 units, and a centre at 1.05 snaps to 33 texels,
    // 1.03125.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    f.texelWorld = texel;
    f.radius = radius;
    f.centerRight = std::floor(Vec3::dot(center, f.right) / texel) * texel;
    f.centerUp = std::floor(Vec3::dot(center, f.up) / texel) * texel;
    // Left unsnapped, since moving along the light does not shift the texel grid.
    f.centerForward = Vec3::dot(center, f.forward);
    // Casters up to kCasterReach toward the light still throw their shadow into the box.
    f.zMin = -radius - kCasterReach;
    f.zMax = radius;

    Mat4 m;
    // Scales depth so that zMin lands on -1 and zMax on 1.
    const float k = 2.0f / (f.zMax - f.zMin);
    // Indexed as m[column][row], with the translation in column 3. Dividing by radius takes the
    // box sides to -1 and 1.
    m.m[0][0] = f.right.x / radius; m.m[1][0] = f.right.y / radius; m.m[2][0] = f.right.z / radius; m.m[3][0] = -f.centerRight / radius;
    m.m[0][1] = f.up.x / radius;    m.m[1][1] = f.up.y / radius;    m.m[2][1] = f.up.z / radius;    m.m[3][1] = -f.centerUp / radius;
    m.m[0][2] = f.forward.x * k;    m.m[1][2] = f.forward.y * k;    m.m[2][2] = f.forward.z * k;    m.m[3][2] = -(f.centerForward + f.zMin) * k - 1.0f;
    m.m[0][3] = 0; m.m[1][3] = 0; m.m[2][3] = 0; m.m[3][3] = 1;
    f.lightViewProj = m;
    // Applied right to left: project, halve, then shift by 0.5, so -1..1 becomes the 0..1 range of
    // texture coordinates and stored depth.
    f.lookup = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scale({0.5f, 0.5f, 0.5f}) * m;
    return f;
}

}  // namespace eng
