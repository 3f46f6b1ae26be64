#pragma once
// GL test fixture: one headless platform (SDL's offscreen driver) per test suite, a fresh world
// per test, and helpers that build small scenes in code and read pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/mesh/Mesh.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace render_test {

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 120;

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A camera at `position` with local Euler angles `euler`, clearing to `clear`.
    eng::Camera* camera(eng::Vec3 position, eng::Vec3 euler, eng::Color clear = {0, 0, 0, 1});
    // A box of `size` drawn with `material` (owned by the test).
    eng::GameObject* box(eng::Vec3 position, eng::Vec3 size, eng::Material* material, eng::Vec3 scale = {1, 1, 1});
    eng::GameObject* meshObject(const std::string& name, eng::MeshPtr mesh, eng::Vec3 position, eng::Material* material);
    // A material kept alive for the test.
    eng::Material* material(const std::string& shader, eng::Color color = eng::Color::white());
    // Draws one frame and reads it back.
    eng::PixelImage frame();

    std::unique_ptr<eng::World> world;
    eng::Renderer* renderer = nullptr;
    std::vector<std::unique_ptr<eng::Material>> materials;

    static inline std::unique_ptr<eng::Platform> platform;
};

// Pixel colour as floats, for tolerant comparisons.
eng::Color pixel(const eng::PixelImage& img, int x, int y);
// Largest channel difference between two colours (alpha ignored).
float difference(eng::Color a, eng::Color b);

}  // namespace render_test
