#pragma once
// The renderer's own GPU targets: the frame every screen camera draws into (at the render
// scale, copied to the window at the end), colour-only scratch targets for image effects, and
// the sun's shadow map.
#include <cstdint>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace eng {

class ColorTarget {
public:
    ColorTarget() = default;
    ~ColorTarget() { release(); }
    ColorTarget(const ColorTarget&) = delete;
    ColorTarget& operator=(const ColorTarget&) = delete;

    // (Re)makes the target at this size; with depth it also gets a 24-bit depth buffer.
    bool ensure(int width, int height, bool withDepth);
    void release();
    unsigned fbo() const { return fbo_; }
    unsigned texture() const { return color_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
    bool withDepth_ = false;
    std::uint64_t generation_ = 0;
};

class ShadowMap {
public:
    // Where the map lies: world to the light's clip space, and the same into 0..1 for lookups.
    struct Fit {
        Mat4 lightViewProj;
        Mat4 lookup;
        Vec3 right, up, forward;   // the light's axes
        float centerRight = 0, centerUp = 0, centerForward = 0;
        float radius = 1, zMin = -1, zMax = 1;
        float texelWorld = 0.01f;  // one texel's width in world units
        // Whether a sphere can throw a shadow into the map.
        bool touches(Vec3 center, float r) const;
    };

    // How far toward the light a caster may stand and still throw its shadow into the map.
    static constexpr float kCasterReach = 200.0f;

    ShadowMap() = default;
    ~ShadowMap() { release(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool ensure(int size);
    void release();
    unsigned fbo() const { return fbo_; }
    unsigned texture() const { return tex_; }
    int size() const { return size_; }

    // A box along the light around the camera's view up to `distance`, snapped to whole texels
    // so that the shadows hold still while the camera moves.
    static Fit fit(const Vec3 (&frustumCorners)[8], Vec3 lightDirection, int mapSize);

private:
    unsigned fbo_ = 0, tex_ = 0;
    int size_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace eng
