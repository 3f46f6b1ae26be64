// Drawing of what other engine parts produce (skinned meshes, particles) and the blur effect.
#include <gtest/gtest.h>

#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlurEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using namespace eng;
using render_test::difference;
using render_test::kHeight;
using render_test::kWidth;
using render_test::pixel;

using RenderEffects = render_test::GlTest;

float brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

// The blur spreads a white box into the black around it by its strength; strength 0 leaves the
// picture as it was.
TEST_F(RenderEffects, BlurSpreadsEdgesByItsStrength) {
    Camera* cam = camera({0, 0, 0}, {0, 90, 0});
    box({10, 0, 0}, {3, 3, 3}, material("unlit", {1, 1, 1}));
    PixelImage sharp = frame();
    // A pixel just outside the box's edge, on the middle row.
    int edge = 0;
    for (int x = kWidth / 2; x < kWidth; ++x)
        if (brightness(pixel(sharp, x, kHeight / 2)) < 0.5f) { edge = x; break; }
    ASSERT_GT(edge, kWidth / 2);
    const int outside = edge + 2;
    ASSERT_LT(brightness(pixel(sharp, outside, kHeight / 2)), 0.01f);

    auto* blur = cam->gameObject()->addComponent<BlurEffect>();
    blur->passes = 3;
    float spread[3];
    int i = 0;
    for (float strength : {0.0f, 0.5f, 1.0f}) {
        blur->strength = strength;
        PixelImage img = frame();
        spread[i++] = brightness(pixel(img, outside, kHeight / 2));
        if (strength == 0.0f) {
            EXPECT_EQ(img.rgba, sharp.rgba) << "no blur at strength 0";
        }
    }
    EXPECT_GT(spread[2], 0.05f) << "light spills past the edge";
    EXPECT_NEAR(spread[1], spread[2] * 0.5f, 0.02f) << "half strength, half the spill";
    EXPECT_LT(brightness(pixel(frame(), kWidth / 2, kHeight / 2)), 1.0f);
}

// A skinned strip is baked every frame: moving its bones moves what is drawn.
TEST_F(RenderEffects, SkinnedMeshFollowsItsBones) {
    const Color red{1, 0, 0};
    Camera* cam = camera({0, 12, 0}, {90, 90, 0});  // looking straight down, +x up the picture
    GameObject* part = world->createObject("part");
    auto* smr = part->addComponent<SkinnedMeshRenderer>();
    smr->meshDesc.primitive = MeshPrimitive::Strip;
    smr->meshDesc.length = 6;
    smr->meshDesc.width = 2;
    smr->meshDesc.segments = 6;
    smr->meshDesc.bones = 7;
    smr->meshDesc.centered = true;
    smr->materials = {material("unlit", red)};
    std::vector<Transform*> bones;
    for (int i = 0; i < 7; ++i) {
        GameObject* b = world->createObject("b" + std::to_string(i));
        b->transform()->setPosition({-3.0f + i, 0, 0});
        smr->bones.push_back(b->transform());
        bones.push_back(b->transform());
    }
    Vec3 probe{0, 0, 0};
    auto at = [&](const PixelImage& img, Vec3 w) {
        Vec3 s = cam->worldToScreenPoint(w);
        return pixel(img, static_cast<int>(s.x), static_cast<int>(kHeight - s.y));
    };
    PixelImage img = frame();
    EXPECT_LT(difference(at(img, probe), red), 0.02f) << "drawn at its bind pose";
    for (Transform* b : bones) b->setPosition(b->position() + Vec3{0, 0, 5});
    img = frame();
    EXPECT_GT(difference(at(img, probe), red), 0.5f) << "moved away with its bones";
    EXPECT_LT(difference(at(img, probe + Vec3{0, 0, 5}), red), 0.02f);
}

// Live particles are drawn as camera-facing quads in their colour (soft dots by default).
TEST_F(RenderEffects, ParticlesDrawAsBillboards) {
    const Color green{0, 1, 0};
    Camera* cam = camera({0, 0, 0}, {0, 90, 0});
    GameObject* go = world->createObject("sparks");
    go->transform()->setPosition({10, 0, 0});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emission.enabled = false;
    ps->startSpeed = FloatRange(0.0f);
    ps->startSize = FloatRange(2.0f);
    ps->startLifetime = FloatRange(100.0f);
    ps->startColor = ColorRange(green);
    ps->simulationSpace = SimulationSpace::World;
    ps->shape.radius = 0.0f;
    PixelImage before = frame();
    ps->emit(1);
    PixelImage img = frame();
    Vec3 s = cam->worldToScreenPoint({10, 0, 0});
    Color centre = pixel(img, static_cast<int>(s.x), static_cast<int>(kHeight - s.y));
    EXPECT_GT(centre.g, 0.8f) << "the dot's centre";
    EXPECT_LT(centre.r, 0.1f);
    EXPECT_LT(difference(pixel(before, static_cast<int>(s.x), static_cast<int>(kHeight - s.y)), Color{0, 0, 0}), 0.01f);
    EXPECT_LT(pixel(img, 2, 2).g, 0.01f) << "nothing elsewhere";
}

// The interface's draw list goes over the 3D picture: a red panel over the left half, a text
// (glyph coverage from the atlas) in white on the right.
TEST_F(RenderEffects, InterfaceDrawsOverTheScene) {
    const Color blue{0, 0, 1}, red{1, 0, 0};
    camera({0, 0, 0}, {0, 90, 0}, blue);
    world->system<CanvasSystem>().setScreenSize({kWidth, kHeight});
    GameObject* canvas = world->createObject("canvas");
    canvas->addComponent<Canvas>();
    GameObject* panel = world->createObject("panel", canvas->transform());
    auto* prt = panel->addComponent<RectTransform>();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {0.5f, 1};
    prt->sizeDelta = {0, 0};
    panel->addComponent<eng::Image>()->color = red;
    GameObject* label = world->createObject("label", canvas->transform());
    auto* lrt = label->addComponent<RectTransform>();
    lrt->anchorMin = {0.5f, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {0, 0};
    auto* text = label->addComponent<Text>();
    text->text = "WWWW";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;

    PixelImage img = frame();
    EXPECT_LT(difference(pixel(img, 20, kHeight / 2), red), 0.02f) << "the panel";
    EXPECT_LT(difference(pixel(img, kWidth - 3, 3), blue), 0.02f) << "the scene shows where nothing is drawn";
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth / 2; x < kWidth; ++x)
            if (difference(pixel(img, x, y), Color{1, 1, 1}) < 0.1f) ++white;
    EXPECT_GT(white, 30) << "the text's glyphs";
    EXPECT_GT(renderer->stats().interfaceQuads, 4);
}

// Quads without alpha (a fader or flash at rest over the whole screen, plain or additive) are
// left out of the interface's draw: they change no pixel, and only the visible quads count.
TEST_F(RenderEffects, InterfaceLeavesOutQuadsWithoutAlpha) {
    const Color red{1, 0, 0};
    camera({0, 0, 0}, {0, 90, 0}, Color{0, 0, 1});
    world->system<CanvasSystem>().setScreenSize({kWidth, kHeight});
    GameObject* canvas = world->createObject("canvas");
    canvas->addComponent<Canvas>();
    auto image = [&](const char* name, Vec2 anchorMax, Color c) {
        GameObject* go = world->createObject(name, canvas->transform());
        auto* rt = go->addComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = anchorMax;
        rt->sizeDelta = {0, 0};
        auto* im = go->addComponent<eng::Image>();
        im->color = c;
        return im;
    };
    image("panel", {0.5f, 1}, red);
    const PixelImage visibleOnly = frame();
    ASSERT_EQ(renderer->stats().interfaceQuads, 1);

    image("fader", {1, 1}, {0, 0, 0, 0});
    eng::Image* flash = image("flash", {1, 1}, {1, 1, 1, 0});
    flash->material = material("additive", {1, 1, 1});
    flash->sprite = "glow";
    image("panel over", {0.25f, 1}, red);
    image("faded below nothing", {1, 1}, {1, 1, 1, -0.5f});
    const PixelImage img = frame();
    EXPECT_EQ(renderer->stats().interfaceQuads, 2) << "the two panels";
    EXPECT_EQ(img.rgba, visibleOnly.rgba) << "the quads without alpha change no pixel";
}

}  // namespace
