// Shaders: failures are reported by name with the driver's words, and property values come from
// the material, then the globals, then the shader's defaults.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace eng;
using render_test::difference;
using render_test::kHeight;
using render_test::kWidth;
using render_test::pixel;

constexpr float kTol = 3.0f / 255.0f;
const Color kMagenta{1, 0, 1};

using RenderShader = render_test::GlTest;

bool logHas(const std::vector<std::string>& needles) {
    for (const std::string& line : Log::keptLines()) {
        bool all = true;
        for (const std::string& n : needles) all = all && line.find(n) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// A 2x1 texture, red on the left and blue on the right, sampled without blending.
void paintHalves(Texture2D& t) {
    t.filter = TextureFilter::Point;
    t.setPixel(0, 0, {1, 0, 0, 1});
    t.setPixel(1, 0, {0, 0, 1, 1});
    t.apply();
}

// A shader that does not compile is named in one error line with the driver's message; what
// uses it is drawn magenta. A material naming no known shader is reported the same way.
TEST_F(RenderShader, BrokenOrMissingShaderIsReportedByNameAndDrawnMagenta) {
    Log::keepLines(200);
    Log::clearKept();
    ShaderInfo broken;
    broken.name = "test_broken_shader";
    broken.fragmentSource = "void main() { fragColor = vec4(undefined_thing, 1.0); }\n";
    Shader::add(broken);
    camera({0, 0, 0}, {0, 90, 0});
    box({10, 0, 2}, {2, 2, 2}, material("test_broken_shader"));
    Material* missing = material("no_such_shader");
    missing->name = "mat_with_typo";
    box({10, 0, -2}, {2, 2, 2}, missing);

    PixelImage img = frame();
    frame();  // reported once, not every frame
    EXPECT_TRUE(logHas({"test_broken_shader", "fragment", "undefined_thing"})) << "names the shader, the stage and the driver's message";
    EXPECT_TRUE(logHas({"mat_with_typo", "no_such_shader"}));
    long count = std::count_if(Log::keptLines().begin(), Log::keptLines().end(),
                               [](const std::string& l) { return l.find("test_broken_shader") != std::string::npos; });
    EXPECT_EQ(count, 1);
    EXPECT_LT(difference(render_test::pixel(img, kWidth / 2 - 25, kHeight / 2), kMagenta), kTol);
    EXPECT_LT(difference(render_test::pixel(img, kWidth / 2 + 25, kHeight / 2), kMagenta), kTol);
    EXPECT_FALSE(renderer->prepareShaders()) << "the broken shader is known to be broken";
    Log::keepLines(0);
}

// Every built-in shader compiles on this driver.
TEST_F(RenderShader, BuiltInShadersBuild) {
    Log::keepLines(200);
    Log::clearKept();
    for (const char* name : {"standard", "unlit", "transparent", "additive", "water", "sky"}) {
        ASSERT_NE(Shader::find(name), nullptr) << name;
        camera({0, 0, 0}, {0, 90, 0});
        box({10, 0, 0}, {1, 1, 1}, material(name));
    }
    frame();
    for (const std::string& line : Log::keptLines()) ADD_FAILURE() << line;
    Log::keepLines(0);
}

// "_TintColor" of an unlit surface: the material's own value wins over the global one, which
// wins over the default (white).
TEST_F(RenderShader, PropertiesComeFromMaterialThenGlobalsThenDefaults) {
    camera({0, 0, 0}, {0, 90, 0});
    Material* m = material("unlit", {1, 1, 1});
    box({10, 0, 0}, {2, 2, 2}, m);
    auto centre = [&] { return pixel(frame(), kWidth / 2, kHeight / 2); };
    EXPECT_LT(difference(centre(), Color{1, 1, 1}), kTol) << "default";
    Shader::setGlobalColor("_TintColor", {1, 0, 0, 1});
    EXPECT_LT(difference(centre(), Color{1, 0, 0}), kTol) << "global";
    m->setColor("_TintColor", {0, 1, 0, 1});
    EXPECT_LT(difference(centre(), Color{0, 1, 0}), kTol) << "material";
    m->setColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_LT(difference(centre(), Color{0, 0.5f, 0}), kTol) << "colour times tint";
}

// The rim light brightens a surface toward its outline by "_RimColor" (the material's own, else
// the global one); a rim without alpha adds nothing, wherever it comes from.
TEST_F(RenderShader, RimLightComesFromTheMaterialThenTheGlobalColour) {
    camera({0, 0, 0}, {0, 90, 0});
    Material* m = material("standard", {0.2f, 0.2f, 0.2f, 1});
    meshObject("ball", primitives::sphere(3.0f, 32, 16), {10, 0, 0}, m);
    const PixelImage plain = frame();
    int edge = kWidth / 2;
    while (edge + 1 < kWidth && pixel(plain, edge + 1, kHeight / 2).r > 0.01f) ++edge;
    ASSERT_GT(edge, kWidth / 2 + 5);
    const int nearEdge = edge - 1;
    auto redAt = [&](const PixelImage& img, int x) { return pixel(img, x, kHeight / 2).r - pixel(img, x, kHeight / 2).g; };

    Shader::setGlobalColor("_RimColor", {1, 0, 0, 1});
    PixelImage img = frame();
    EXPECT_GT(redAt(img, nearEdge), 0.2f) << "the global rim at the outline";
    EXPECT_LT(difference(pixel(img, kWidth / 2, kHeight / 2), pixel(plain, kWidth / 2, kHeight / 2)), kTol) << "none facing the camera";

    m->setColor("_RimColor", {1, 1, 1, 0});
    EXPECT_EQ(frame().rgba, plain.rgba) << "the material's rim without alpha wins over the global one";
    Shader::setGlobalColor("_RimColor", {0, 0, 0, 0});
    m->setColor("_RimColor", {1, 0, 0, 0.5f});
    EXPECT_GT(redAt(frame(), nearEdge), 0.1f) << "the material's own rim";
}

// A texture's offset and scale reach the shader through "_MainTex_ST".
TEST_F(RenderShader, MainTextureOffsetMovesThePattern) {
    camera({0, 0, 0}, {0, 90, 0});
    Texture2D halves(2, 1);
    paintHalves(halves);
    Material* m = material("unlit");
    m->setTexture("_MainTex", &halves);
    GameObject* q = meshObject("quad", primitives::quad({4, 4}), {5, 0, 0}, m);
    q->transform()->setLocalEulerAngles({0, 90, 0});
    PixelImage a = frame();
    m->setTextureOffset("_MainTex", {0.5f, 0});
    PixelImage b = frame();
    Color left = pixel(a, kWidth / 2 - 10, kHeight / 2), right = pixel(a, kWidth / 2 + 10, kHeight / 2);
    EXPECT_GT(difference(left, right), 0.9f) << "two halves";
    EXPECT_LT(difference(pixel(b, kWidth / 2 - 10, kHeight / 2), right), kTol) << "shifted by half the texture";
    EXPECT_LT(difference(pixel(b, kWidth / 2 + 10, kHeight / 2), left), kTol);
}

// A surface first drawn without any texture (its colour alone) shows a texture as soon as one
// reaches it, whether the globals give it or its material does.
TEST_F(RenderShader, MainTextureGivenLaterReplacesThePlainColour) {
    camera({0, 0, 0}, {0, 90, 0});
    Texture2D halves(2, 1);
    paintHalves(halves);
    Material* m = material("unlit", {1, 1, 1});
    GameObject* q = meshObject("quad", primitives::quad({4, 4}), {5, 0, 0}, m);
    q->transform()->setLocalEulerAngles({0, 90, 0});
    auto halvesShown = [&](const char* how) {
        PixelImage img = frame();
        Color left = pixel(img, kWidth / 2 - 10, kHeight / 2), right = pixel(img, kWidth / 2 + 10, kHeight / 2);
        EXPECT_GT(difference(left, right), 0.9f) << how;
    };
    EXPECT_LT(difference(pixel(frame(), kWidth / 2 - 10, kHeight / 2), Color{1, 1, 1}), kTol) << "no texture: the colour";
    Shader::setGlobalTexture("_MainTex", &halves);
    halvesShown("a global main texture");
    Shader::setGlobalTexture("_MainTex", nullptr);
    EXPECT_LT(difference(pixel(frame(), kWidth / 2 + 10, kHeight / 2), Color{1, 1, 1}), kTol) << "the global one gone";
    m->setTexture("_MainTex", &halves);
    halvesShown("the material's own");
}

// A sky backdrop stays behind everything, even when its mesh is nearer than other objects.
TEST_F(RenderShader, BackdropDrawsBehindNearerObjects) {
    camera({0, 0, 0}, {0, 90, 0});
    box({10, 0, 0}, {2, 2, 2}, material("unlit", {1, 0, 0}));
    GameObject* wall = meshObject("backdrop", primitives::quad({40, 40}), {3, 0, 0}, material("sky"));
    wall->transform()->setLocalEulerAngles({0, 90, 0});
    PixelImage img = frame();
    EXPECT_LT(difference(pixel(img, kWidth / 2, kHeight / 2), Color{1, 0, 0}), kTol) << "the box in front of the backdrop";
    EXPECT_GT(difference(pixel(img, 5, 5), Color{0, 0, 0}), 0.2f) << "the backdrop covers the rest";
}

}  // namespace
