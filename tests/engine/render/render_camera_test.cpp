// Camera geometry without drawing: screen points, rays, viewports and Camera::main.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

class RenderCamera : public ::testing::Test {
protected:
    void SetUp() override { Screen::setSize(800, 600); }
    void TearDown() override { Screen::reset(); }
    Camera* make(const char* name, Vec3 pos, Vec3 euler) {
        GameObject* go = t.world().createObject(name);
        go->transform()->setPosition(pos);
        go->transform()->setLocalEulerAngles(euler);
        return go->addComponent<Camera>();
    }
    testing_support::TestWorld t;
};

// Screen points and world points map back and forth, for perspective and orthographic cameras
// and viewports that are not the whole screen.
TEST_F(RenderCamera, ScreenAndWorldPointsRoundTrip) {
    struct Case { bool ortho; ViewportRect rect; float fov; };
    for (Case c : {Case{false, {0, 0, 1, 1}, 60}, Case{false, {0, 0.125f, 1, 0.75f}, 50}, Case{true, {0.5f, 0, 0.5f, 1}, 60}}) {
        Camera* cam = make("cam", {3, 2, -1}, {10, 75, 5});
        cam->orthographic = c.ortho;
        cam->rect = c.rect;
        cam->field_of_view = c.fov;
        for (Vec3 w : {Vec3{20, 1, 0}, Vec3{15, 4, 3}, Vec3{9, -1, -5}}) {
            Vec3 s = cam->worldToScreenPoint(w);
            Vec3 back = cam->screenToWorldPoint(s);
            EXPECT_NEAR((back - w).length(), 0.0f, 1e-3f) << "ortho " << c.ortho << " point " << w.x << "," << w.y << "," << w.z;
            Camera::Ray ray = cam->screenPointToRay(s.xy());
            Vec3 onRay = ray.origin + ray.direction * Vec3::dot(w - ray.origin, ray.direction);
            EXPECT_NEAR((onRay - w).length(), 0.0f, 2e-3f) << "the ray through the point's pixel passes through it";
        }
        t.world().destroy(cam->gameObject());
    }
}

// The centre of the viewport looks straight ahead; z is the distance along the forward axis;
// the letterbox viewport of a 4:3 screen maps to its pixel band.
TEST_F(RenderCamera, ViewportCentreAndPixelSizes) {
    Camera* cam = make("cam", {0, 1, 0}, {0, 90, 0});
    cam->rect = {0, 0.125f, 1, 0.75f};
    Vec3 s = cam->worldToScreenPoint({10, 1, 0});
    EXPECT_NEAR(s.x, 400.0f, 1e-3f);
    EXPECT_NEAR(s.y, 300.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_EQ(cam->pixelHeight(), 450);
    EXPECT_NEAR(cam->pixelRect().y, 75.0f, 1e-3f);
    Camera::Ray ray = cam->screenPointToRay({400, 300});
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ray.origin.x, cam->near_clip, 1e-5f);
}

// Camera::main is the first enabled camera marked main; none marked or all disabled gives null.
TEST_F(RenderCamera, MainIsTheFirstEnabledCameraMarkedMain) {
    Camera* a = make("a", {}, {});
    Camera* b = make("b", {}, {});
    Camera* c = make("c", {}, {});
    EXPECT_EQ(Camera::main(), nullptr);
    b->tagged_main = c->tagged_main = true;
    EXPECT_EQ(Camera::main(), b);
    b->setEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    c->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    (void)a;
}

}  // namespace
