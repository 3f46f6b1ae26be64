#pragma once
// A view into the world. Enabled cameras draw every frame in the order of their depth (those
// with a target texture first); render() draws one picture at once, also for a disabled camera.
//
// Conventions: the camera looks along its local +z with local +y up, in the world's left-handed
// frame (a camera at local Euler (0, 90, 0) looks along +x and sees +z on its left). Screen
// points are pixels of the window (or of the target texture) with the origin at the bottom left
// and y up; their z is the distance in front of the camera along its forward axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { Sky, SolidColor, Depth, Nothing };

// A rectangle of the screen in 0..1 units, from the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    template <class V> void fields(V& v) { v("x", x)("y", y)("width", width)("height", height); }
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
public:
    struct Ray {
        Vec3 origin;
        Vec3 direction;  // unit length
        Vec3 point(float distance) const { return origin + direction * distance; }
    };

    float field_of_view = 60.0f;   // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the view height in world units
    ViewportRect rect;
    CameraClearFlags clear_flags = CameraClearFlags::Sky;
    Color background_color{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;              // drawing order: lower first
    int culling_mask = -1;           // layers drawn (bit per layer)
    RenderTexture* target_texture = nullptr;
    bool tagged_main = false;        // "main": Camera::main() picks the first enabled camera with this set

    template <class V> void fields(V& v) {
        v("field_of_view", field_of_view)("near_clip", near_clip)("far_clip", far_clip)("orthographic", orthographic)
         ("orthographic_size", orthographic_size)("rect", rect)("clear_flags", clear_flags)("background_color", background_color)
         ("depth", depth)("culling_mask", culling_mask)("target_texture", target_texture)("main", tagged_main);
    }

    // The first enabled camera marked main in the running world, or null.
    static Camera* main();
    // Every enabled camera in the running world, in drawing order.
    static std::vector<Camera*> allCameras();

    // Draws one picture now into the target texture (or the frame); nothing without GL.
    void render();

    // Size of what the camera draws into: the window (or target texture) times the viewport.
    int pixelWidth() const;
    int pixelHeight() const;
    // Viewport in pixels: x, y from the bottom left, width, height.
    Vec4 pixelRect() const;
    float aspect() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    // x, y in pixels; z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;

    // World to OpenGL eye space (the world's z is mirrored here, and only here).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    // Projection for a given aspect ratio (the renderer's own target may differ from the window).
    Mat4 projectionMatrix(float aspectRatio) const;

    // Size of the target (texture or window) in pixels.
    int targetWidth() const;
    int targetHeight() const;
};

}  // namespace eng
