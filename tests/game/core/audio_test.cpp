// Sound units on the pooled sources and the music: cooldown, variant order, pitch ramp, start
// delay, the first free source, the mute list, song requests, fades, fade-off and the low-pass.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/core/AS_to_list.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TempContent;

// Builds a small game for each test: tone clips, sound units and a scene are written to a
// temporary folder, loaded through eng::Content, and reached through a hand-made hub published in
// G::AME. The manager under test has three pooled sources, s0 to s2, and a separate music source.
// Time moves only when a test calls world.step, so sounds, fades and cooldowns can be followed to
// a fraction of a second.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null);
        // The lengths matter to the tests: a 0.5 s effect is over after a 0.6 s step, and a 2 s
        // song after 2.1 s.
        dir.write("sounds/a.json", R"({"synth": "tone", "freq": 440, "length": 0.5})");
        dir.write("sounds/b.json", R"({"synth": "tone", "freq": 550, "length": 0.5})");
        dir.write("sounds/c.json", R"({"synth": "tone", "freq": 660, "length": 0.5})");
        dir.write("sounds/song1.json", R"({"synth": "tone", "freq": 220, "length": 2})");
        dir.write("sounds/song2.json", R"({"synth": "tone", "freq": 330, "length": 2})");
        // "three" turns shuffling off so its order can be predicted, and "blip" has equal pitch
        // limits so that only the repeat ramp can change its pitch. "music_boss" and "music_other"
        // share the clip song2, so they can be told apart only by unit or by volume, 0.6 against
        // 0.7.
        dir.write("assets/units.json", R"([
          {"kind": "soundUnit", "name": "three", "shuffle_playback": false,
           "units": [{"clip": "a"}, {"clip": "b"}, {"clip": "c"}]},
          {"kind": "soundUnit", "name": "blip", "units": [{"clip": "a", "volume": 0.5, "pitch_min": 1, "pitch_max": 1}]},
          {"kind": "soundUnit", "name": "empty"},
          {"kind": "soundUnit", "name": "no_clip", "units": [{"volume": 1}]},
          {"kind": "soundUnit", "name": "music_game", "spatial": 0, "units": [{"clip": "song1", "volume": 0.8}]},
          {"kind": "soundUnit", "name": "music_boss", "spatial": 0, "units": [{"clip": "song2", "volume": 0.6}]},
          {"kind": "soundUnit", "name": "music_other", "spatial": 0, "units": [{"clip": "song2", "volume": 0.7}]}])");
        // Gives the JSON of one pooled source, whose controller refers back to its own object by
        // full path, so the name passed in must match the object's place under managers/audio.
        auto src = [](const char* n) {
            const std::string p = std::string("managers/audio/") + n;
            return R"({"name": ")" + std::string(n) + R"(", "components": [{"type": "AudioSource"},
                {"type": "audio_source_controller", "AS": {"ref": ")" + p + R"(", "type": "AudioSource"}, "TR": {"ref": ")" + p + R"("}}]})";
        };
        dir.write("scenes/s.json", R"({"objects": [
          {"name": "managers", "components": [{"type": "_game_sets"}, {"type": "debug"}], "children": [
            {"name": "audio", "components": [{"type": "audio", "musicAS": {"ref": "managers/audio/music", "type": "audio_source_controller"},
               "gameMUSIC": "music_game", "show_sound": "blip",
               "AScontrollers": [{"ref": "managers/audio/s0", "type": "audio_source_controller"},
                                 {"ref": "managers/audio/s1", "type": "audio_source_controller"},
                                 {"ref": "managers/audio/s2", "type": "audio_source_controller"}],
               "sUnits": ["three", "blip", "empty", "no_clip", "music_game", "music_boss", "music_other"]}],
             "children": [)" + src("s0") + "," + src("s1") + "," + src("s2") + R"(,
               {"name": "music", "components": [{"type": "AudioSource"},
                 {"type": "audio_source_controller", "AS": {"ref": "managers/audio/music", "type": "AudioSource"}, "ignore_add_to_ASlist": true}]}]}]},
          {"name": "rig", "position": [5, 1, 0]},
          {"name": "rider", "position": [10, 0, 2]},
          {"name": "crate", "components": [{"type": "AudioSource"}, {"type": "AS_to_list"}]}]})");
        content = std::make_unique<eng::Content>(dir.root());
        eng::Diagnostics diag;
        ASSERT_TRUE(content->load(diag)) << diag.errors().front();
        world.setContent(content.get());
        // The hub is published before the scene loads, but its fields can be filled only
        // afterwards, since the components they point to do not exist until then.
        hub = std::make_unique<G>();
        G::AME = hub.get();
        ASSERT_TRUE(world.loadSceneNow("s"));
        eng::GameObject* m = world.find("managers");
        hub->AUDIO = a = world.find("managers/audio")->getComponent<audio>();
        hub->SETS = sets = m->getComponent<_game_sets>();
        hub->DBG = m->getComponent<debug>();
        hub->camT = world.find("rig")->transform();
        // The crate's source joined before the hub knew the manager: join again as a fresh enable does.
        world.find("crate")->setActive(false);
        world.find("crate")->setActive(true);
        // Started by hand, and only after the hub's fields are set.
        a->ManualStart();
        world.step(1.0f);  // past every cooldown measured from 0
    }
    // Members are destroyed in reverse order, the hub before the world, so the static pointer is
    // cleared first; otherwise it would dangle while the scene's components are torn down.
    void TearDown() override { G::AME = nullptr; }

    // Returns the same asset object the manager plays by name, so a setting changed here affects
    // a->play. Each test loads its own content, so the change does not reach the next test.
    soundUnit* unit(const char* n) { return content->asset<soundUnit>(n); }
    audio_source_controller* source(int i) { return a->AScontrollers[static_cast<std::size_t>(i)].get(); }
    eng::AudioSource* music() { return a->musicAS->AS.get(); }
    // Counts sources that are not free, which includes one still waiting out a start delay without
    // sounding.
    int busy() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += source(i)->is_free() ? 0 : 1;
        return n;
    }
    // An unset clip gives an empty text, so the result can be compared or appended without a null
    // check.
    const char* clip_of(int i) { return source(i)->AS->clip ? source(i)->AS->clip->name.c_str() : ""; }

    // The order of these members is also the order of safe teardown in reverse: the world holds a
    // plain pointer to the content, so the content is declared before it and outlives it.
    TempContent dir;
    std::unique_ptr<eng::Content> content;
    eng::World world;
    std::unique_ptr<G> hub;
    // Owned by the world's scene, not by the fixture.
    audio* a = nullptr;
    _game_sets* sets = nullptr;
};

// TIME holds the moment of the last accepted play, so an unchanged TIME shows that a request was
// refused.
TEST_F(Audio, CooldownCountsUnscaledTimeAndANegativeOneNeverPlays) {
    soundUnit* u = unit("blip");
    u->culldown = 0.5f;
    world.clock().timeScale = 0;  // a pause does not hold the cooldown
    a->play("blip");
    const float first = u->TIME;
    EXPECT_EQ(busy(), 1);
    world.step(0.3f);
    a->play("blip");
    EXPECT_EQ(busy(), 1) << "0.3 s after the first play: refused";
    EXPECT_EQ(u->TIME, first);
    world.step(0.3f);
    a->play("blip");
    EXPECT_FLOAT_EQ(u->TIME, first + 0.6f) << "0.6 s after the first play it plays again";
    EXPECT_TRUE(source(0)->AS->isPlaying());

    u->culldown = -1;
    // A full second lets the earlier 0.5 s sound finish, so a busy count of 0 can only mean that
    // the new request was refused.
    world.step(1.0f);
    a->play("blip");
    EXPECT_EQ(busy(), 0);
    EXPECT_FLOAT_EQ(u->TIME, first + 0.6f);
}

TEST_F(Audio, VariantsInTurnStartWithTheSecondAfterAReset) {
    soundUnit* u = unit("three");
    std::string order;
    for (int i = 0; i < 5; ++i) {
        // Playing the unit directly on a source skips the manager's search for a free one, so the
        // same source takes a new clip each time.
        u->play(source(0));
        order += clip_of(0);
    }
    // The index starts at 0 and moves on before each play: 1, 2, 0, 1, 2 gives b, c, a, b, c.
    EXPECT_EQ(order, "bcabc");
    // The last index used was 2, beyond the single variant that is left.
    u->units.resize(1);
    u->reset_time();
    u->play(source(0));
    u->play(source(0));
    EXPECT_EQ(u->cur_playback, 0) << "one variant: always the first";
}

TEST_F(Audio, QuickRepeatsRaiseThePitchUpToOneAndAPauseResetsTheRamp) {
    soundUnit* u = unit("blip");
    // A repeat less than 1 s after the previous play counts towards the ramp, and each one adds
    // 0.1 to the base pitch of 1.
    u->pitch_culldown = 1;
    u->pitch_culldown_add = 0.1f;
    const float pitches[] = {1.0f, 1.1f, 1.2f};
    for (float p : pitches) {
        u->play(source(0));
        EXPECT_NEAR(source(0)->AS->pitch, p, 1e-5);
        world.step(0.2f);
    }
    // With the 0.2 s step that ended the loop, the gap is 1.2 s.
    world.step(1.0f);
    u->play(source(0));
    EXPECT_NEAR(source(0)->AS->pitch, 1.0f, 1e-5) << "a gap of a second or more: the count starts again";
    u->pitch_culldown_add = 0.4f;
    // Four repeats with no time between them would raise the pitch by 4 x 0.4 = 1.6; the limit of
    // 1 makes it 1 + 1 = 2.
    for (int i = 0; i < 4; ++i) u->play(source(0));
    EXPECT_NEAR(source(0)->AS->pitch, 2.0f, 1e-5) << "the raise is limited to 1";
}

TEST_F(Audio, FirstFreeSourceInOrderAndAllBusyDropsTheRequest) {
    // The three requests fill the pool in list order and cover the three ways to place a sound: a
    // fixed point, a transform to follow, and nothing at all.
    a->play("three", eng::Vec3{1, 2, 3});
    EXPECT_FALSE(source(0)->is_free());
    EXPECT_EQ(source(0)->transform()->position(), (eng::Vec3{1, 2, 3}));
    eng::Transform* rider = world.find("rider")->transform();
    a->play("three", rider);
    EXPECT_EQ(source(1)->linkTR.get(), rider);
    a->play("blip");
    EXPECT_EQ(source(2)->transform()->position(), (eng::Vec3{5, 1, 0})) << "no point: at the camera rig";

    soundUnit* u = unit("blip");
    const float time = u->TIME;
    world.step(0.1f);
    a->play(u, eng::Vec3{});
    EXPECT_EQ(u->TIME, time) << "every source busy: nothing plays, nothing changes";

    rider->setPosition({20, 0, 0});
    // 0.7 s have now passed since the sounds began, more than their 0.5 s length, so all three
    // sources are free again.
    world.step(0.6f);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(source(1)->transform()->position(), (eng::Vec3{20, 0, 0})) << "a source keeps following after its sound";
    a->play("nobody has this name");
    EXPECT_EQ(busy(), 0);
}

TEST_F(Audio, AnEmptyUnitOrAVariantWithoutClipPlaysNothingAndKeepsItsState) {
    for (const char* name : {"empty", "no_clip"}) {
        soundUnit* u = unit(name);
        // Without shuffling, a wrongly advanced index would show up in cur_playback.
        u->shuffle_playback = false;
        a->play(name);
        EXPECT_EQ(busy(), 0) << name;
        EXPECT_EQ(u->TIME, 0) << name;
        EXPECT_EQ(u->cur_playback, 0) << name;
    }
}

TEST_F(Audio, ADelayedStartHoldsItsSourceAndWaitsDuringAPause) {
    soundUnit* u = unit("blip");
    u->start_delay = 0.5f;
    a->play("blip");
    EXPECT_FALSE(source(0)->AS->isPlaying());
    EXPECT_FALSE(source(0)->is_free());
    a->play("three");
    EXPECT_FALSE(source(1)->is_free()) << "the waiting source was passed over";
    world.clock().timeScale = 0;
    world.step(1.0f);
    EXPECT_FALSE(source(0)->AS->isPlaying()) << "the delay counts scaled time";
    world.clock().timeScale = 1;
    // Two steps of 0.3 s make 0.6 s of scaled time, past the 0.5 s delay; the paused second added
    // nothing.
    world.step(0.3f);
    world.step(0.3f);
    EXPECT_TRUE(source(0)->AS->isPlaying());
}

TEST_F(Audio, SoundOffMutesTheMuteListAndMusicOffOnlyTheMusic) {
    eng::AudioSource* crate = world.find("crate")->getComponent<eng::AudioSource>();
    EXPECT_EQ(a->ASS.size(), 4u) << "three pooled sources and the crate's; the music stays out";
    // Each press toggles the setting, so the second one below restores the sound.
    sets->pressBTN_switch_sound();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(source(i)->AS->mute);
    EXPECT_TRUE(crate->mute);
    EXPECT_FALSE(music()->mute);
    sets->pressBTN_switch_sound();
    EXPECT_FALSE(crate->mute);
    sets->pressBTN_switch_music();
    EXPECT_TRUE(music()->mute);
    EXPECT_FALSE(source(1)->AS->mute);
    world.find("crate")->setActive(false);
    EXPECT_EQ(a->ASS.size(), 3u) << "a disabled list entry leaves";
}

TEST_F(Audio, ARequestedSongWaitsForTheFadeOutAndTheSameSongIsIgnored) {
    // As used in these tests, the second argument switches at once instead of after a fade-out,
    // the third keeps the song looping, and a fourth set to true overrides the boss song's hold.
    a->play_music(unit("music_game"), true, true);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_FLOAT_EQ(a->set_volume, 0.8f);
    a->play_music(unit("music_game"), false, true);
    EXPECT_EQ(a->request_clip, nullptr) << "the current song: nothing";

    a->play_music(unit("music_other"), false, true);
    // 0.8 - 3.1 x 0.25 = 0.025, so the old song is still just audible. The fade is longer than the
    // 2 s clip, which therefore has to loop.
    for (int i = 0; i < 31; ++i) world.step(0.1f);  // 3.1 s: 0.8 at 0.25 per second
    EXPECT_EQ(music()->clip->name, "song1");
    EXPECT_NEAR(music()->volume, 0.025f, 1e-3);
    // Another 0.2 s would take off 0.05, more than the 0.025 left, so the fade ends here. The new
    // song starts at its full 0.7 with no fade-in.
    world.step(0.2f);
    EXPECT_EQ(music()->clip->name, "song2");
    EXPECT_FLOAT_EQ(music()->volume, 0.7f);
    EXPECT_EQ(a->request_clip, nullptr);
}

TEST_F(Audio, TheBossSongKeepsTheGameSongOutUnlessForced) {
    a->play_music(unit("music_boss"), true, true);
    a->play_music(unit("music_game"), true, true);
    // Compared by unit, because the clip alone would not tell the boss song from "music_other".
    EXPECT_EQ(a->currentMUSIC, unit("music_boss"));
    a->play_music(unit("music_other"), true, true);
    EXPECT_EQ(a->currentMUSIC, unit("music_other")) << "any other song is accepted";
    a->play_music(unit("music_boss"), true, true);
    a->play_music(unit("music_game"), true, true, true);
    EXPECT_EQ(a->currentMUSIC, unit("music_game"));
}

TEST_F(Audio, FadeOffPausesAndResumingClimbsBackAndRestartsWhenAsked) {
    a->play_music(unit("music_boss"), true, true);
    world.step(0.5f);
    a->set_fade_off(true);
    for (int i = 0; i < 30; ++i) world.step(0.1f);
    EXPECT_EQ(music()->volume, 0);
    EXPECT_FALSE(music()->isPlaying());
    // Kept to show further down that the song was paused well past its start; without that, a time
    // of 0 after resuming would not prove a restart.
    const double held = music()->time();
    a->fade_off_next_song = true;
    a->set_fade_off(false);
    EXPECT_TRUE(music()->isPlaying());
    // A step of no length runs a frame without moving the clip on, so its position can be compared
    // with 0.
    world.step(0.0f);
    EXPECT_NEAR(music()->time(), 0.0, 1e-6) << "restarted from its beginning";
    EXPECT_GT(held, 0.4);
    for (int i = 0; i < 30; ++i) world.step(0.1f);
    EXPECT_FLOAT_EQ(music()->volume, 0.6f);
}

TEST_F(Audio, ASongThatRunsOutIsFollowedByTheGameMusic) {
    a->play_music(unit("music_boss"), true, false);
    world.step(2.1f);
    // The first step runs past the end of the unlooped 2 s clip; this short one gives the manager
    // another frame in which to find the source stopped.
    world.step(0.01f);
    EXPECT_EQ(a->currentMUSIC, unit("music_game"));
    EXPECT_EQ(music()->clip->name, "song1");
    EXPECT_TRUE(music()->isPlaying());

    // Stopped elsewhere in its clip: told to play again on a frame whose count is a multiple of 10.
    world.step(0.5f);
    music()->pause();
    // Ten frames in a row contain exactly one whose count is a multiple of 10, whatever the count
    // was at the start.
    for (int i = 0; i < 10; ++i) world.step(0.01f);
    EXPECT_TRUE(music()->isPlaying());
}

TEST_F(Audio, AimingLowPassAndTheMKeyOnlyWithDeveloperKeys) {
    a->set_AimMusic(0.5f);
    EXPECT_TRUE(a->LOWPASS_music.enabled);
    EXPECT_FLOAT_EQ(a->LOWPASS_music.cutoffHz, 2500);
    EXPECT_FLOAT_EQ(a->LOWPASS_music.resonance, 2);
    a->set_AimMusic(1);
    EXPECT_FALSE(a->LOWPASS_music.enabled);

    a->play_music(unit("music_game"), true, true);
    a->DBG_next_song();
    // The skip does not change the clip: it moves the 2 s song to 1.76 s, 0.24 s before its end.
    EXPECT_NEAR(music()->time(), 2 - 0.24, 1e-6);
}

}  // namespace
