// The shipped stage actors: every character's template stands on the stage as a rider that can
// speak (a localised name, a voice), change its face to every face the scripts name, and play
// the stage clips; the sounds the stage asks for exist.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/player/_faces.h"
#include "game/player/biker.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_cutscene_bubble.h"
#include "game/shop/item.h"
#include "game/story/s_npc.h"

namespace {

// Loads the shipped content and the real "game" scene afresh for each test, so a failure here
// points at the data as well as at the code. The null audio backend is chosen and the random seed
// fixed before anything loads, which keeps runs silent and repeatable.
class ShippedStageActors : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
        eng::Input::reset();
        eng::Random::seed(1);
        ASSERT_TRUE(content.load(diag)) << diag.errors().front();
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("game"));
        ASSERT_NE(world.find("G"), nullptr);
    }
    // The world holds a pointer to the content, so the content is declared first: members are
    // destroyed in reverse order, and the world goes while what it points at still exists.
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
};

// Puts a copy of each character's template on one stage and checks it in place. Copies are not
// removed between rows, so later characters are checked with the earlier ones still standing
// there.
TEST_F(ShippedStageActors, EveryCharacterSpeaksWithANameAndVoiceAndShowsEveryFaceAndClip) {
    const struct {
        const char* npc;
        biker::_gender voice;
    } characters[] = {
        {"npc_motel_keeper", biker::_gender::male},
        {"npc_tavern_woman", biker::_gender::female},
        {"npc_biker", biker::_gender::male},
        {"npc_monster", biker::_gender::skull},
    };
    localization* loc = G::get(&G::LOC);
    ASSERT_NE(loc, nullptr);
    eng::Transform* stage = world.createObject("stage")->transform();
    for (const auto& c : characters) {
        SCOPED_TRACE(c.npc);
        const s_npc* npc = content.asset<s_npc>(c.npc);
        ASSERT_NE(npc, nullptr);
        ASSERT_TRUE(npc->prefab);
        EXPECT_FALSE(npc->is_cutscene_hero);
        eng::GameObject* go = world.instantiate(npc->prefab.get(), stage);
        // The copy gets one frame before anything is read from it; by then its default face must
        // show and its idle clip must be playing.
        world.step(1.0f / 60);

        biker* b = go->getComponent<biker>();
        ASSERT_NE(b, nullptr) << "a speaker with a name and a voice is a rider";
        EXPECT_EQ(b->gender, c.voice);
        EXPECT_NE(b->cs_color, eng::Color(1, 1, 1, 1)) << "the name stands out in the speaker's colour";
        // Language columns count from 1, so the loop includes language_count() itself. A lookup
        // result that is empty, starts with '$' or merely repeats the key counts as untranslated.
        // The empty test comes first because name[0] is read next.
        for (int k = 1; k <= loc->language_count(); ++k) {
            const std::string name = loc->find_string(b->cs_name, k);
            EXPECT_FALSE(name.empty() || name[0] == '$' || name == b->cs_name) << b->cs_name << " in column " << k;
        }
        EXPECT_TRUE(b->gun_root && b->lh_item && b->rh_item && b->head) << "a gun can go to either hand or the back";
        EXPECT_EQ(go->getComponent<nui_cutscene_obj>(), nullptr) << "the step adding a copy gives it its only one";

        _faces* faces = go->getComponent<_faces>();
        ASSERT_NE(faces, nullptr);
        EXPECT_EQ(faces->shown_face(), "face_standart");
        // Each face is set by its mesh name and read back at once, with no frame in between, so
        // set_face has to take effect immediately.
        for (const cs_face* f : content.assetsOf<cs_face>()) {
            faces->set_face(f->MESH);
            EXPECT_EQ(faces->shown_face(), f->MESH);
        }

        eng::Animation* anim = go->getComponent<eng::Animation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->isPlaying("idle")) << "the default clip plays by itself";
        for (const char* clip : {"idle", "talk", "wave"}) EXPECT_TRUE(anim->hasClip(clip)) << clip;
        // The stage's extra clips are not part of the template. Each one is added under its own
        // name first, because crossFade finds a clip by name and reports failure through its
        // result.
        for (const cs_aniclip* w : content.assetsOf<cs_aniclip>()) {
            ASSERT_NE(w->CLIP, nullptr) << w->name;
            anim->addClip(w->CLIP, w->CLIP->name);
            EXPECT_TRUE(anim->crossFade(w->CLIP->name, 0.2f)) << w->name;
        }
        world.step(1.0f / 60);
    }
    audio* a = G::get(&G::AUDIO);
    ASSERT_NE(a, nullptr);
    // Three voices and the throwing sound are looked up by name in the scene's audio object. A
    // spatial value of 0 keeps them equally loud at whatever distance the stage stands from the
    // listener.
    for (const char* name : {"throw2d", "voice_man", "voice_woman", "voice_monster"}) {
        soundUnit* u = a->find_unit(name);
        ASSERT_NE(u, nullptr) << name;
        EXPECT_EQ(u->spatial, 0) << name << " plays flat, wherever the stage stands";
    }
}

// Walks through the shop items and takes those whose template carries a biker component. Such a
// rider is checked for a tinted, opaque name colour and a translated name in the first language
// column.
TEST_F(ShippedStageActors, EveryRiderOfTheHeroSpeaksWithHisNameInAColourLikeTheOthers) {
    // The hero's lines show his name in a colour of its own, as every other speaker's do; white
    // would read as part of the line.
    localization* loc = G::get(&G::LOC);
    ASSERT_NE(loc, nullptr);
    eng::Transform* stage = world.createObject("stage")->transform();
    int riders = 0;
    for (const item* it : content.assetsOf<item>()) {
        // An item may have no prefab, so the template is tested for null before its component is
        // asked for; items without a rider are skipped and not counted.
        const eng::GameObject* tpl = it->prefab.get();
        const biker* model = tpl ? tpl->getComponent<biker>() : nullptr;
        if (!model) continue;
        SCOPED_TRACE(it->name);
        ++riders;
        eng::GameObject* go = world.instantiate(tpl, stage);
        biker* b = go->getComponent<biker>();
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->cs_color, eng::Color(1, 1, 1, 1)) << "his name stands out like the others'";
        EXPECT_GT(b->cs_color.a, 0.99f);
        const std::string name = loc->find_string(b->cs_name, 1);
        EXPECT_FALSE(name.empty() || name[0] == '$' || name == b->cs_name) << b->cs_name;
    }
    // Without this lower bound the test would pass even if no item had a rider and the loop
    // checked nothing.
    EXPECT_GE(riders, 3) << "the shop's riders";
}

// Counts plays by watching the sound unit's TIME, which changes when it is played, over 60 frames
// or one second.
TEST_F(ShippedStageActors, ALineSpeaksItsSoundOnlyForItsSpeakingTime) {
    soundUnit* voice = content.asset<soundUnit>("voice_woman");
    ASSERT_NE(voice, nullptr);
    auto* B = world.createObject("speakBUB")->addComponent<nui_cutscene_bubble>();
    world.step(1.0f / 60);
    // A last play far in the past means no cooldown is left over to swallow the first play.
    voice->TIME = -100;
    B->add_request(std::string(50, 'a'), nullptr, false, voice);  // 0.4 s of speaking
    float last = voice->TIME;
    int plays = 0;
    for (int i = 0; i < 60; ++i) {
        world.step(1.0f / 60);
        plays += voice->TIME != last;
        last = voice->TIME;
    }
    EXPECT_GE(plays, 2) << "a 0.15 s cooldown leaves room for two or three";
    EXPECT_LE(plays, 3);
    // Speaking ends 0.4 s into a run of about 1 s, so the last play lies some 0.6 s back; the 0.5
    // s bound leaves room for frame rounding.
    EXPECT_LE(last, eng::Time::unscaledTime() - 0.5f) << "silent after its 0.4 s";
}

}  // namespace
