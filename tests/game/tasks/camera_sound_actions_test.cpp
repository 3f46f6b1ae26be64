// The camera, sound and animation actions on the running combat: the backwards view's 2 s swing
// and the field of view it keeps, the timed camera turn (and one of no length), a clip added to a
// combatant once, the shake, sounds and music, the flash and the camera mode.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/core/audio.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// Degrees between a transform's local rotation and the local angles `e`.
float off_by(const eng::Transform* t, Vec3 e) { return eng::Quat::angle(t->localRotation(), eng::Quat::euler(e)); }

// Steps until the probe named `name` has started; the frames it took, or -1 after `limit`.
int frames_until(action_world& w, const std::string& name, int limit = 400) {
    // The step comes before the look, so a probe that starts in the very next frame gives 1, and
    // one that had already started before the call gives 1 as well, not 0.
    for (int f = 1; f <= limit; ++f) {
        w.step();
        for (const auto& s : action_probe::starts())
            if (s.name == name) return f;
    }
    return -1;
}

// The view the ride camera is expected to settle on: the base angle plus the nitro addition scaled
// by the speed share, so a speed_offset of 0 leaves the base alone.
float game_fov(const player& PL) { return PL.standart_game_fov + PL.speed_offset * PL.game_nitro_fov_add; }

}  // namespace

// One phase of five records drives the test: swing back, probe, a 1 s wait, swing ahead, probe.
// The first swing starts inside w.start(), which is why the flags are checked before any step. The
// second record of the kind leaves BOOL1 unset, and that turns the view ahead again.
TEST(CameraSoundActions, TheBackwardsViewSwingsRoundInTwoSecondsKeepsItsViewAndHandsItBackWhenTurnedAhead) {
    action_world w;
    cam* cs = w.g->camS.get();
    eng::Camera* c = w.g->cam.get();
    ASSERT_TRUE(cs && c && cs->cam_joint && cs->camt && cs->CAMCOL);
    ACT on = w.rec(w.kind("CA_reverse_ride_mode"));
    on.BOOL1 = true;
    ACT hold = w.rec(w.kind("CA_wait"));
    hold.FLT1 = 1;
    ACT off = w.rec(w.kind("CA_reverse_ride_mode"));
    w.start({action_world::make_phase({on, w.rec(w.probe("back")), hold, off, w.rec(w.probe("ahead"))})});

    EXPECT_TRUE(w.PL->reverse_ride_mode);
    EXPECT_TRUE(w.PL->manual_fov) << "the swing owns the field of view from its start";
    EXPECT_FALSE(cs->CAMCOL->enabled()) << "no wall pull while looking back";
    w.step();
    EXPECT_LT(off_by(cs->cam_joint.get(), {0, 0, 0}), 2.0f) << "the swing starts from the view ahead";
    EXPECT_LT(off_by(cs->camt.get(), {5, 90, 0}), 2.0f);
    // With the single step above this makes 60 frames of 1/60 s, so the swing has run for 1 s of
    // its 2.
    w.step(59);
    EXPECT_GT(off_by(cs->cam_joint.get(), {0, 0, 0}), 45.0f) << "half way round after 1 s";
    EXPECT_TRUE(action_probe::starts().empty());

    // The count begins after 60 frames have gone by, so 60 to 62 more put the probe at frame 120
    // to 122, which is 2 s plus a little room for the hand-over.
    const int rest = frames_until(w, "back");
    EXPECT_GE(rest, 60);
    EXPECT_LE(rest, 62) << "the script goes on once the 2 s are out";
    EXPECT_LT(off_by(cs->cam_joint.get(), {0, 180, 5}), 0.5f);
    EXPECT_LT(off_by(cs->camt.get(), {-3, 90, 0}), 0.5f);
    EXPECT_NEAR(c->field_of_view, 80, 0.01f);
    // These 30 frames lie inside the 1 s wait, before the second swing can touch the field of
    // view, so a change here could come from the ride camera alone.
    w.step(30);
    EXPECT_NEAR(c->field_of_view, 80, 0.01f) << "the ride camera leaves the backwards field of view alone";
    EXPECT_TRUE(w.PL->manual_fov);

    // About 30 frames of the wait are left and the swing adds 120, roughly 150 in all. More than
    // 100 rules out a swing ahead that ends at once, and also the -1 of a probe that never
    // started.
    ASSERT_GT(frames_until(w, "ahead"), 100) << "the wait, then a second 2 s swing";
    EXPECT_FALSE(w.PL->reverse_ride_mode);
    EXPECT_FALSE(w.PL->manual_fov) << "handed back after the swing ahead";
    EXPECT_TRUE(cs->CAMCOL->enabled());
    EXPECT_LT(off_by(cs->cam_joint.get(), {0, 0, 0}), 0.5f);
    EXPECT_LT(off_by(cs->camt.get(), {5, 90, 0}), 0.5f);
    w.step(2);
    EXPECT_NEAR(c->field_of_view, game_fov(*w.PL), 0.5f) << "the ride camera sets it again";
}

// Each row builds a fresh world. 1.5 s at 60 frames a second is 90 frames, with two spare; a
// length of 0 or below must let the next action start after one frame.
TEST(CameraSoundActions, TheCameraTurnRunsFromV1ToV2OverFlt1AndOneOfNoLengthEndsAtV2AtOnce) {
    struct row {
        float FLT1;
        int lo, hi;  // frames until the next action starts
    };
    const Vec3 V1{10, 60, 0}, V2{-5, 120, 8};
    for (const row r : {row{1.5f, 90, 92}, row{0, 1, 1}, row{-2, 1, 1}}) {
        SCOPED_TRACE(r.FLT1);
        action_world w;
        cam* cs = w.g->camS.get();
        ASSERT_TRUE(cs && cs->camt);
        ACT turn = w.rec(w.kind("CA_rotate_cam_lerp"));
        turn.FLT1 = r.FLT1;
        turn.V1 = V1;
        turn.V2 = V2;
        w.start({action_world::make_phase({turn, w.rec(w.probe("next"))})});
        if (r.FLT1 > 0) {
            w.step();
            EXPECT_LT(off_by(cs->camt.get(), V1), 0.5f) << "the first frame stands at V1";
            // One step was already taken to look at the first frame, so it is added back before
            // comparing with the row's range.
            const int f = frames_until(w, "next") + 1;
            EXPECT_GE(f, r.lo);
            EXPECT_LE(f, r.hi);
        } else {
            const int f = frames_until(w, "next");
            EXPECT_EQ(f, 1) << "nothing to wait for";
        }
        const Vec3 e = cs->camt->localEulerAngles();
        // A share of the turn worked out as time over a length of 0 can come out as not a number,
        // so the angles are tested for that directly before the distance to V2 is measured.
        EXPECT_FALSE(std::isnan(e.x) || std::isnan(e.y) || std::isnan(e.z));
        EXPECT_LT(off_by(cs->camt.get(), V2), 0.5f);
    }
}

TEST(CameraSoundActions, AClipIsAddedToALivingCombatantOnceAndNobodyElseIsPlayed) {
    action_world w;
    eng::AnimationClip clip;
    clip.name = "taunt";
    clip.length = 1;
    ACT play = w.rec(w.kind("CA_play_animation"));
    play.CLIP = &clip;
    play.STR1 = "raven";
    // The copies keep the same asset and clip and differ in the name alone. No combat record is
    // called hero here, so that step has nothing to do but let the script reach the last probe.
    ACT hero = play;
    hero.STR1 = "hero";
    ACT dead = play;
    dead.STR1 = "dune";
    // The leading probe takes up the frame of the start. That leaves time to add the combatants to
    // the running combat, which exists only from here on, before the first play record looks for
    // them.
    w.start({action_world::make_phase({w.rec(w.probe("first")), play, w.rec(w.probe("once")), play, hero, dead,
                                       w.rec(w.probe("end"))})});
    action_test_npc* dune = w.add_npc("dune", 0);
    action_test_npc* raven = w.add_npc("raven", 2);
    for (action_test_npc* n : {dune, raven}) n->ANIM = n->gameObject()->addComponent<eng::Animation>();
    ASSERT_GT(frames_until(w, "once"), 0);
    // The state's address is kept so that the later check can tell the same state from a new one
    // made under the same name.
    const eng::AnimationState* added = raven->ANIM->state("taunt");
    ASSERT_NE(added, nullptr) << "added under the clip's own name";
    EXPECT_EQ(raven->ANIM->clipCount(), 1);
    EXPECT_TRUE(raven->ANIM->isPlaying("taunt"));
    ASSERT_GT(frames_until(w, "end"), 0);
    EXPECT_EQ(raven->ANIM->state("taunt"), added) << "a second use plays the clip there, not a fresh copy";
    EXPECT_EQ(raven->ANIM->clipCount(), 1);
    EXPECT_EQ(dune->ANIM->clipCount(), 0) << "a dead combatant plays nothing";
}

TEST(CameraSoundActions, TheInstantKindsSetTheirValuesAndTheScriptGoesOn) {
    action_world w;
    cam* cs = w.g->camS.get();
    audio* au = w.g->AUDIO.get();
    screen_effects* fx = w.g->SCREENFX.get();
    ASSERT_TRUE(cs && au && fx);
    soundUnit* boss = au->find_unit("music_boss");
    ASSERT_NE(boss, nullptr);
    // Both values are set to something the actions must change: no preset at all, and a shake of
    // 1.2, which would read 1.5 if 0.3 were added to it.
    fx->se_preset = nullptr;
    cs->cam_shake = 1.2f;

    ACT shake = w.rec(w.kind("CA_shake_cam"));
    shake.FLT1 = 0.3f;
    ACT mode = w.rec(w.kind("CA_set_camera_mode"));
    mode.STR1 = "free";
    ACT flash = w.rec(w.kind("CA_show_screenfx"));
    screen_effects_preset preset;
    preset.name = "se_test";
    flash.SCREENFX = &preset;
    ACT music = w.rec(w.kind("CA_music_play"));
    music.SOUNDUNIT = boss;
    ACT fade = w.rec(w.kind("CA_music_fade_off"));
    fade.BOOL1 = true;
    w.start({action_world::make_phase({shake, mode, flash, music, fade, w.rec(w.probe("end"))})});
    EXPECT_FLOAT_EQ(cs->cam_shake, 0.3f) << "the strength is replaced, not added to";
    // The shake starts inside w.start() and each of the other five records takes a frame, so the
    // end probe is due at the fifth; the limit of 6 leaves one spare.
    EXPECT_LE(frames_until(w, "end"), 6) << "one frame per step";
    EXPECT_EQ(w.PL->camera_mode, "free");
    EXPECT_EQ(fx->se_preset, &preset);
    EXPECT_TRUE(au->request_clip == boss || au->currentMUSIC == boss) << "asked for, after the fade of the song before";
    EXPECT_TRUE(au->fade_off);
}

TEST(CameraSoundActions, ASoundPlaysBesideTheHeroOnlyWithoutAName) {
    struct row {
        const char* STR1;
        bool played;
    };
    for (const row r : {row{"", true}, row{"raven", false}}) {
        SCOPED_TRACE(r.STR1);
        action_world w;
        w.step(20);  // past the start's own sounds
        audio* au = w.g->AUDIO.get();
        soundUnit* su = au->find_unit("whoosh");
        ASSERT_TRUE(su && !su->units.empty());
        // A sound unit can hold several clips and any of them may be the one picked, so a source
        // counts as playing this unit when its clip matches one of them.
        auto of_unit = [su](const eng::AudioClipAsset* clip) {
            for (const auto& u : su->units)
                if (clip && u.clip == clip) return true;
            return false;
        };
        ACT snd = w.rec(w.kind("CA_play_sound"));
        snd.SOUNDUNIT = su;
        snd.STR1 = r.STR1;
        snd.V1 = {3, 1, 0};
        // The expected place is taken before the start and compared with no step between, since
        // the hero rides on with each frame and the sum would no longer fit.
        const Vec3 at = w.hero->transform()->position() + snd.V1;
        w.start({action_world::make_phase({snd, w.rec(w.probe("end"))})});
        const eng::AudioSource* found = nullptr;
        for (const auto& c : au->AScontrollers)
            if (c->AS && of_unit(c->AS->clip) && c->AS->isPlaying()) found = c->AS.get();
        EXPECT_EQ(found != nullptr, r.played);
        if (found) { EXPECT_LT((found->transform()->position() - at).length(), 0.01f); }
        EXPECT_EQ(frames_until(w, "end"), 1);
    }
}
