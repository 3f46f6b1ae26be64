// Materials and renderer slots without drawing; and a renderer that has no GL at all.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/content/Content.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;

// A renderer's own copy (material()) takes changes without touching the shared asset; a copy of
// the object refers to the shared asset, never to the source's private copy.
TEST(RenderMaterial, InstancesAreOwnedByTheirRenderer) {
    testing_support::TestWorld t;
    Material shared("standard", Color::white());
    shared.name = "mat_shared";
    GameObject* go = t.world().createObject("thing");
    auto* mr = go->addComponent<MeshRenderer>();
    mr->setSharedMaterial(&shared);
    EXPECT_EQ(mr->sharedMaterial(), &shared);

    Material* own = mr->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(mr->material(), own) << "made once";
    EXPECT_EQ(mr->sharedMaterial(), own) << "the slot now draws the copy";
    own->setColor("_TintColor", {1, 0, 0, 1});
    EXPECT_FALSE(shared.hasColor("_TintColor"));
    EXPECT_EQ(own->name, "mat_shared (Instance)");

    GameObject* copy = t.world().instantiate(go);
    auto* copyMr = copy->getComponent<MeshRenderer>();
    EXPECT_EQ(copyMr->sharedMaterial(), &shared);

    mr->setSharedMaterial(nullptr);
    EXPECT_EQ(mr->sharedMaterial(), nullptr);
    EXPECT_EQ(mr->material(), nullptr) << "no slot material, nothing to copy";
}

// Slots: "material" is slot 0, "materials" all of them; setting the list replaces both.
TEST(RenderMaterial, SlotsFromContent) {
    testing_support::TestWorld t;
    auto a = std::make_unique<Material>("unlit");
    a->name = "mat_a";
    auto b = std::make_unique<Material>("standard");
    b->name = "mat_b";
    Material* pa = a.get();
    Material* pb = b.get();
    t.content().addAsset(std::move(a));
    t.content().addAsset(std::move(b));
    ASSERT_TRUE(t.build(R"([
        {"name": "one", "components": [{"type": "MeshRenderer", "material": "mat_a"}]},
        {"name": "two", "components": [{"type": "MeshRenderer", "materials": ["mat_a", "mat_b"]}]}])"));
    auto* one = t.find("one")->getComponent<MeshRenderer>();
    auto* two = t.find("two")->getComponent<MeshRenderer>();
    EXPECT_EQ(one->materialCount(), 1);
    EXPECT_EQ(one->sharedMaterial(), pa);
    EXPECT_EQ(two->materialCount(), 2);
    EXPECT_EQ(two->slotMaterial(1), pb);
    two->setSharedMaterials({pb});
    EXPECT_EQ(two->materialCount(), 1);
    EXPECT_EQ(two->sharedMaterial(), pb);
}

// Named properties: colours and vectors share names, "_Color" and "_MainTex" are the material's
// own fields, values that were never set read as documented.
TEST(RenderMaterial, NamedProperties) {
    Material m("water");
    m.setVector("_lightDir", {0.5f, -0.1f, 0.5f, 0});
    EXPECT_EQ(m.getColor("_lightDir").r, 0.5f);
    m.setColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(m.color, (Color{0.1f, 0.2f, 0.3f, 1}));
    m.setTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(m.main_texture_offset, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(m.getColor("_Nothing"), Color::white());
    EXPECT_EQ(m.getFloat("_Nothing"), 0.0f);
    EXPECT_EQ(m.getTextureScale("_Other"), (Vec2{1, 1}));
    EXPECT_EQ(m.renderQueue(), 2000);
    EXPECT_EQ(Material("additive").renderQueue(), 3000);
    EXPECT_EQ(Material("sky").renderQueue(), 1000);
    Shader::setGlobalFloat("horizon_depth", 40);
    EXPECT_EQ(Shader::getGlobalFloat("horizon_depth"), 40);
    Shader::clearGlobals();
    EXPECT_EQ(Shader::findGlobalFloat("horizon_depth"), nullptr);
}

// Textures from content: a PNG below the content folder is read; a path that would leave the
// folder is refused with an error and the pattern drawn instead; patterns fill as described.
TEST(RenderTexture2D, FilesAndPatterns) {
    testing_support::TempContent dir;
    Content content(dir.root());
    PixelImage src(2, 2, {10, 20, 30, 255});
    src.set(1, 0, {200, 100, 50, 255});
    ASSERT_TRUE(Device::writePng((dir.root() / "tex/two.png").string(), 2, 2, src.rgba));

    Texture2D fromFile;
    fromFile.file = "tex/two.png";
    EXPECT_EQ(fromFile.image().width, 2);
    EXPECT_EQ(fromFile.image().at(1, 0), (Color32{200, 100, 50, 255}));

    Log::keepLines(20);
    Log::clearKept();
    Texture2D escaping;
    escaping.name = "tex_escape";
    escaping.file = "../outside.png";
    escaping.pattern = TexturePattern::Checker;
    escaping.size_x = escaping.size_y = 8;
    escaping.cells = 2;
    EXPECT_EQ(escaping.image().width, 8) << "the pattern instead";
    ASSERT_FALSE(Log::keptLines().empty());
    EXPECT_NE(Log::keptLines().back().find("tex_escape"), std::string::npos);
    Log::keepLines(0);
    EXPECT_EQ(escaping.image().at(0, 0), Color::white().to32()) << "checker: colour a at the corner";
    EXPECT_EQ(escaping.image().at(4, 0), Color::black().to32()) << "colour b in the next cell";
    EXPECT_EQ(escaping.image().at(4, 4), Color::white().to32());
}

// Without a GL context drawing does nothing and fails nothing: frames read back empty, render
// textures read back blank at their size, one-shot renders are no-ops.
TEST(RenderWithoutGl, RunsOnWithoutPictures) {
    if (GraphicsContext::available()) GTEST_SKIP() << "a GL context is current in this process";
    testing_support::TestWorld t;
    auto& r = t.world().system<Renderer>();
    GameObject* go = t.world().createObject("cam");
    auto* cam = go->addComponent<Camera>();
    RenderTexture rt(40, 20);
    cam->target_texture = &rt;
    GameObject* thing = t.world().createObject("thing");
    thing->addComponent<MeshRenderer>()->setMesh(primitives::box());
    t.step(3);
    cam->render();
    EXPECT_FALSE(r.hasFrame());
    EXPECT_TRUE(r.readFrame().empty());
    PixelImage img = rt.readPixels();
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 20);
    EXPECT_EQ(img.at(3, 3), (Color32{0, 0, 0, 255}));
    EXPECT_FALSE(rt.create());
    EXPECT_TRUE(r.prepareShaders()) << "nothing to build";
}

}  // namespace
