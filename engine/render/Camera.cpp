/*
 * Turns a camera's settings and transform into matrices and converts points between world,
 * viewport and screen. Screen conversions go through pixelRect(), which cuts the viewport to the
 * target, and the local frame they share has z as the distance ahead. Cameras are looked up in the
 * current world, while render() hands the camera to the Renderer of the world it belongs to.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// The names stand in the order of CameraClearFlags; a value added to the enum needs its name at
// the same place.
template <> struct EnumNames<CameraClearFlags> { static std::vector<std::string> names() { return {"sky", "solid_color", "depth", "nothing"}; } };

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    for (Camera* c : w->live<Camera>())
        if (c->tagged_main) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (World* w = World::current())
        for (Camera* c : w->live<Camera>()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the world lists them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::render() {
    if (World* w = world()) w->system<Renderer>().renderCamera(*this);
}

int Camera::targetWidth() const { return target_texture ? target_texture->width() : Screen::width(); }
int Camera::targetHeight() const { return target_texture ? target_texture->height() : Screen::height(); }

Vec4 Camera::pixelRect() const {
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped, not the size, so a rect partly outside loses just the outer part: x =
    // -0.25 with width 0.75 on 1280 pixels gives x 0 and width 640.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
    Vec4 r = pixelRect();
    // A viewport without height gives 1 instead of a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // World (left-handed) to the camera's local frame, then z mirrored: OpenGL's eye space looks
    // down -z in a right-handed frame. This is the only place the handedness changes.
    Transform* t = transform();
    // The rightmost matrix applies first: the position is undone, then the rotation. Scale is left
    // out, so a scaled camera object does not stretch the view.
    Mat4 toLocal = Mat4::rotation(t->rotation().inverse()) * Mat4::translation(-t->position());
    return Mat4::scale({1, 1, -1}) * toLocal;
}

Mat4 Camera::projectionMatrix(float a) const {
    // The planes are kept in order so that the projection does not divide by zero: near 0 becomes
    // 0.0001, and near 5 with far 2 gives far 5.001.
    float n = std::max(near_clip, 1e-4f);
    float f = std::max(far_clip, n + 1e-3f);
    // Written as !(a > 0) so that NaN is caught too; a <= 0 would let it pass.
    if (!(a > 0) || !std::isfinite(a)) a = 1.0f;
    if (orthographic) {
        float s = orthographic_size;
        return Mat4::orthographic(-s * a, s * a, -s, s, n, f);
    }
    return Mat4::perspective(std::clamp(field_of_view, 0.01f, 179.0f), a, n, f);
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Transform* t = transform();
    Vec3 local = t->rotation().inverse() * (world - t->position());
    // The projection expects eye space looking down -z, so z is negated here, while the returned z
    // keeps the local value, positive in front.
    Vec4 clip = projectionMatrix() * Vec4(local.x, local.y, -local.z, 1.0f);
    // In perspective clip.w is the distance ahead, so a point level with the camera would divide
    // by zero. Points behind keep a negative w and come out mirrored; callers tell them by z < 0.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    Vec3 local;
    if (orthographic) {
        local = {nx * orthographic_size * aspect(), ny * orthographic_size, vp.z};
    } else {
        // th is half the view height at distance 1: 60 degrees gives about 0.577, so at z = 10 the
        // top edge lies 5.77 above the axis.
        float th = std::tan(std::clamp(field_of_view, 0.01f, 179.0f) * DEG2RAD * 0.5f);
        local = {nx * th * aspect() * vp.z, ny * th * vp.z, vp.z};
    }
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec4 r = pixelRect();
    // An empty viewport has no positions to divide by, so its centre is used.
    float vx = r.z > 0 ? (screen.x - r.x) / r.z : 0.5f;
    float vy = r.w > 0 ? (screen.y - r.y) / r.w : 0.5f;
    return viewportToWorldPoint({vx, vy, screen.z});
}

Camera::Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec4 r = pixelRect();
    float nx = (r.z > 0 ? (screen.x - r.x) / r.z : 0.5f) * 2.0f - 1.0f;
    float ny = (r.w > 0 ? (screen.y - r.y) / r.w : 0.5f) * 2.0f - 1.0f;
    Transform* t = transform();
    Quat q = t->rotation();
    float n = std::max(near_clip, 1e-4f);
    if (orthographic) {
        Vec3 local{nx * orthographic_size * aspect(), ny * orthographic_size, n};
        // Orthographic rays all point forward; only their start on the near plane differs.
        return {t->position() + q * local, (q * Vec3::forward()).normalized()};
    }
    float th = std::tan(std::clamp(field_of_view, 0.01f, 179.0f) * DEG2RAD * 0.5f);
    Vec3 dir{nx * th * aspect(), ny * th, 1.0f};
    // dir has z = 1, so dir * n lies exactly on the near plane. Normalizing before scaling would
    // start rays near the edges short of it.
    return {t->position() + q * (dir * n), (q * dir).normalized()};
}

}  // namespace eng

ENG_KIND(eng::Camera)
