// The shipped sounds and texts: every sound the ride asks for by name has a unit whose variants
// all have clips, the game music starts on its own, and every text identifier the game shows
// resolves in every shipped language.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/ui/nui_lang_btn.h"
#include "game/ui/nui.h"
#include "game/ui/nui_settings.h"

namespace {

// Loads the default content and its "game" scene into a fresh world for each test, then checks
// what the game looks up by string or starts by itself. The sound tests go through the hub's audio
// object: names must lead to units with clips, the music must start and one-shot sounds must
// occupy controllers. The text test reads each identifier in each language column, then opens the
// settings screen and presses a language button. Setup resets input and the random seed, since
// both are shared by the whole process.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The null backend is chosen before the scene loads, so the tests need no sound device.
        eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
        // The same start whatever ran before in this process: no key still held, one seed.
        eng::Input::reset();
        eng::Random::seed(1);
        ASSERT_TRUE(content.load(diag)) << diag.errors().front();
        // The scene is loaded by name, so the world must be given its content first.
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("game"));
        hub = world.find("G")->getComponent<G>();
        ASSERT_NE(hub, nullptr);
    }
    // Declared before the world and so destroyed after it: the world holds a pointer to this
    // content.
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
    G* hub = nullptr;
};

TEST_F(ShippedContent, EverySoundNameTheGamePlaysHasAUnitWithClips) {
    audio* a = G::get(&G::AUDIO);
    ASSERT_NE(a, nullptr);
    for (const char* name :
         {"coin_collect", "hit", "nitro_hit", "jump", "landing", "bike_hit_ground", "whoosh", "rubber_toy",
          "bike_highway_start", "bike_highway_end", "truck_beep", "item_puddle_box", "nitro_start", "purchase_bullet",
          "item_airbox_coins", "hero_crash", "hero_crash_2d", "hero_crash_fast", "drift", "gun_hit_ene", "throw",
          "bullet_flyby", "change_dress", "bang", "extra_life", "capture_bike", "start_try2capture", "voice_man",
          "voice_woman", "voice_monster", "music_game", "music_boss"}) {
        soundUnit* u = a->find_unit(name);
        ASSERT_NE(u, nullptr) << name;
        // An empty list would let the loop below pass without checking a single clip.
        ASSERT_FALSE(u->units.empty()) << name;
        for (const auto& v : u->units) EXPECT_TRUE(v.clip && v.clip->clip()) << name;
    }
    ASSERT_NE(a->show_sound, nullptr);
    EXPECT_EQ(a->AScontrollers.size(), 20u);
}

TEST_F(ShippedContent, TheGameMusicStartsByItselfAndTheRideSoundsPlay) {
    audio* a = G::get(&G::AUDIO);
    // Twelve steps are a fifth of a second, and nothing here asks for music before it is found
    // playing.
    for (int i = 0; i < 12; ++i) world.step(1.0f / 60);
    ASSERT_TRUE(a->musicAS && a->musicAS->AS);
    EXPECT_TRUE(a->musicAS->AS->isPlaying());
    a->play("coin_collect", eng::Vec3{3, 0, 0});
    a->click();
    int playing = 0;
    for (auto& c : a->AScontrollers) playing += c->AS->isPlaying() ? 1 : 0;
    // The two are the coin and the click. The music plays at the same time, so a count of 2 also
    // shows that its source is not among these controllers.
    EXPECT_EQ(playing, 2);
}

TEST_F(ShippedContent, EveryTextIdentifierResolvesInEveryLanguage) {
    localization* loc = G::get(&G::LOC);
    ASSERT_NE(loc, nullptr);
    ASSERT_GE(loc->language_count(), 2);
    for (const char* id : {"systemLanguage", "systemLanguageLoc", "fps_wait", "exit_game_ask", "exit_game_no",
                           "exit_game_yes", "collected", "it_gold", "speed", "handling", "nitro_lvl", "bullet",
                           "damage", "shield", "aim_time", "life", "stability", "car_help_asking1", "car_help_asking10",
                           "settings", "settings_sound", "settings_music", "settings_hd", "settings_language", "settings_hd_hint",
                           "shadows", "back", "pause", "continue", "back_to_bike", "one_more_life"})
        for (int k = 1; k <= loc->language_count(); ++k) {
            // Columns count from 1, so the last one equals language_count(). A text that still
            // begins with '$' is an identifier that found no translation.
            const std::string text = loc->find_string(id, k);
            EXPECT_FALSE(text.empty() || text[0] == '$') << id << " in column " << k;
        }
    world.step(1.0f / 60);
    G::get(&G::NUI)->show_group("settings");  // the buttons are made when the screen first opens
    world.step(1.0f / 60);
    nui_settings* sets = G::get(&G::NUISETS);
    ASSERT_EQ(sets->nui_lang_btns.size(), static_cast<std::size_t>(loc->language_count()));
    EXPECT_EQ(sets->nui_lang_btns[0]->btn_txt->text, "English");
    EXPECT_EQ(sets->nui_lang_btns[1]->btn_txt->text, "Русский");
    // Buttons count from 0 and languages from 1, so the button at index 1 selects language 2.
    sets->nui_lang_btns[1]->press_this();
    EXPECT_EQ(loc->selected_lang, 2);
    EXPECT_FALSE(hub->SYM->life.empty());
    EXPECT_FALSE(hub->SYM->life_half_small.empty());
}

}  // namespace
