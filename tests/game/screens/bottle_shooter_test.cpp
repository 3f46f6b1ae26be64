// The daily bottle shooter: its countdown, taps, hits by kind, coins, the best score, the ends of a
// game and the finish screen's way back into the script, and the two message actions, on the
// shipped game scene with a small stage of the test's own in front of the main camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/screens/bottle_shooter/MA_bottle_shooter_best.h"
#include "game/screens/bottle_shooter/MA_bottle_shooter_score.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_special_place.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_daily.h"
#include "game/story/special_place_slider.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_infopart.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using K = place_cutscene::ev_type;

namespace {

// The game scene's cut-scene player with a stage under the main camera: the stage's z runs to
// the screen's right, x towards the camera. On it stand a hero with an animation and the
// shooter with three bottles, a bomb, a bullet pack, the gun trail and poshelper (both at the
// shooter's local z -0.5).
struct shooter_stage {
    ride_testing::ride_world r;
    nui_special_place_cutscene* p = nullptr;
    nui_bottle_shooter* bs = nullptr;
    eng::Animation* hero_anim = nullptr;
    s_event_daily daily;
    s_event_btn_nui* btn = nullptr;
    eng::Ref<s_event_btn_nui> old_btn;
    std::unique_ptr<place_cutscene> fin = std::make_unique<place_cutscene>();

    shooter_stage() {
        p = r.g->NUIplacecutscene.get();
        eng::Camera* cam = r.g->cam.get();
        eng::GameObject* stage = r.world.createObject("test_stage");
        stage->transform()->setParent(cam->transform(), false);
        stage->transform()->setLocalPosition({0, -0.6f, 4});
        stage->transform()->setLocalEulerAngles({0, 90, 0});
        p->root = stage->transform();
        p->obj_all.clear();
        p->bottle_shooter = nullptr;
        p->hold_timer = 0;

        eng::GameObject* hero = r.world.createObject("hero");
        hero->transform()->setParent(stage->transform(), false);
        hero_anim = hero->addComponent<eng::Animation>();
        p->obj_all.push_back(hero->addComponent<nui_cutscene_obj>());

        eng::GameObject* go = r.world.createObject("bottle_shooter");
        go->transform()->setParent(stage->transform(), false);
        p->obj_all.push_back(go->addComponent<nui_cutscene_obj>());
        for (const char* n : {"bottle", "bomb", "bottle", "bullets", "bottle", "gun_trail", "poshelper", "aim"}) {
            eng::GameObject* c = r.world.createObject(n);
            c->transform()->setParent(go->transform(), false);
        }
        bs = go->addComponent<nui_bottle_shooter>();
        bs->trailTR = go->transform()->find("gun_trail");
        bs->poshelper = go->transform()->find("poshelper");
        bs->trailTR->setLocalPosition({0, 0, -0.5f});
        bs->poshelper->setLocalPosition({0, 0, -0.5f});
        fin->name = "test_fin";
        bs->FIN = fin.get();

        // The place menu's current button offers a daily of 20 bottles.
        daily.bottle_count = 20;
        special_place_slider* menu = r.g->NUIplace->SPSLIDER.get();
        old_btn = menu->cur_btn;
        btn = r.world.createObject("test_daily_btn")->addComponent<s_event_btn_nui>();
        btn->EVENT = &daily;
        menu->cur_btn = btn;
        eng::Input::reset();
    }
    ~shooter_stage() {
        r.g->NUIplace->SPSLIDER->cur_btn = old_btn;
        eng::Input::reset();
    }

    // The step's start of a game, then the countdown run out (play begins with the next frame).
    void start_playing() {
        p->restart_bottle_shooter();
        bs->ready_wait = -1;
        bs->timer = 0;
        bs->drop_timer = 100;  // no throws unless a test makes them
    }
    nui_bottle_shooter::_drop& nth(const char* kind, int n = 0) {
        for (auto& d : bs->drops)
            if (d.GO->name == kind && n-- == 0) return d;
        throw std::runtime_error("no such throwable");
    }
    // Puts a throwable in play, still, at a local position.
    void place(nui_bottle_shooter::_drop& d, Vec3 local) {
        d.GO->setActive(true);
        d.TR->setLocalPosition(local);
        d.VEL = {};
        d.ANG = {};
    }
    float score() const { return r.g->decode(p->bs_score); }
    void set_score(float s) { p->bs_score = r.g->code(s); }
    Vec3 screen_of(Vec3 shooter_local) const {
        return r.g->cam->worldToScreenPoint(bs->transform()->transformPoint(shooter_local));
    }
    // One game frame with a tap at a screen point (none: no tap).
    void frame(const Vec3* tap = nullptr) {
        if (tap) eng::Input::queue(eng::InputEvent::mouseButton(0, true, {tap->x, tap->y}));
        eng::Input::commitFrame();
        p->update_bottle_shooter();
        if (tap) eng::Input::queue(eng::InputEvent::mouseButton(0, false, {tap->x, tap->y}));
        eng::Input::commitFrame();
    }
    // A tap straight along the line from the trail through the shooter-local point.
    void shoot_at(Vec3 shooter_local) {
        const Vec3 s = screen_of(shooter_local);
        frame(&s);
    }
    std::string message_name() const {
        const message* m = r.g->MESSAGE.get();
        return m && m->current ? m->current->name : std::string();
    }
    int gold_collected() const { return r.g->FINRT->get_statline_collected_gold(); }
};

}  // namespace

TEST(BottleShooter, PoolsAreBuiltFromTheChildrenByName) {
    shooter_stage f;
    f.bs->build_pools();
    EXPECT_EQ(f.bs->drops.size(), 5u) << "the gun trail, poshelper and aim are not thrown";
    EXPECT_EQ(f.bs->drops_bottles.size(), 3u);
    EXPECT_EQ(f.bs->drops_bombs.size(), 1u);
    EXPECT_EQ(f.bs->drops_bullets.size(), 1u);
    for (auto& d : f.bs->drops) EXPECT_FALSE(d.GO->activeSelf()) << "every throwable starts hidden";
    EXPECT_FALSE(f.bs->trailTR->gameObject()->activeSelf());
}

TEST(BottleShooter, TheStepAttachesTheGameAndTheCountdownShowsItsTwoMessages) {
    shooter_stage f;
    f.set_score(7);
    f.p->bs_bullets = 2;
    f.p->restart_bottle_shooter();
    ASSERT_EQ(f.p->bottle_shooter.get(), f.bs);
    EXPECT_EQ(f.bs->ANIM.get(), f.hero_anim);
    EXPECT_EQ(f.p->hold_timer, 10);
    EXPECT_EQ(f.score(), 0);
    EXPECT_EQ(f.p->bs_bullets, 8);
    EXPECT_FLOAT_EQ(f.bs->timer, 1.51f);
    EXPECT_EQ(f.bs->transform()->localPosition(), Vec3(0, 0.6f, 0.6f));
    EXPECT_FALSE(f.bs->gameObject()->getComponent<nui_cutscene_obj>()->enabled()) << "the stage no longer moves it";
    EXPECT_GE(f.bs->bomb_culldown, 3);
    EXPECT_LE(f.bs->bomb_culldown, 7);

    // The goal shows at the start and stays while the game waits for the player's tap.
    EXPECT_EQ(f.message_name(), "bottle_shooter_prepare");
    f.bs->ready_wait = -1;
    // 1.51 rounds to 2: the prepare message comes in the first frame.
    f.r.step(1);
    f.frame();
    EXPECT_EQ(f.message_name(), "bottle_shooter_prepare");
    const float drop_timer = f.bs->drop_timer;
    int frames = 1;
    for (; frames < 200; ++frames) {
        f.frame();
        if (f.bs->timer < 0.5f) break;
        EXPECT_EQ(f.message_name(), "bottle_shooter_prepare") << "until the countdown falls below 0.5";
    }
    EXPECT_EQ(f.message_name(), "bottle_shooter_score");
    while (f.bs->timer > 0 && frames < 200) {
        f.frame();
        ++frames;
    }
    EXPECT_EQ(f.bs->drop_timer, drop_timer) << "no throw clock during the countdown";
    f.frame();
    EXPECT_NE(f.bs->drop_timer, drop_timer) << "play starts in the frame after the countdown reached 0";
    EXPECT_EQ(f.p->hold_timer, 10) << "the script waits while the game plays";
}

TEST(BottleShooter, NothingFliesBeforeThePlayerTapsAndTheStartingTapShootsNothing) {
    shooter_stage f;
    f.p->restart_bottle_shooter();
    EXPECT_EQ(f.message_name(), "bottle_shooter_prepare") << "the day's goal shows before the first throw";
    const Vec3 tap = f.screen_of({0, 0.3f, 0.5f});
    // A tap in the goal's first moment is still meant for the lines before: it starts nothing.
    f.frame(&tap);
    // Ten seconds with no tap: no countdown, no throw, no bottle lost, the script held.
    for (int i = 0; i < 600; ++i) {
        f.r.step(1);
        f.frame();
    }
    EXPECT_FLOAT_EQ(f.bs->timer, 1.51f);
    EXPECT_EQ(f.bs->loose_timer, 0) << "no bottle is lost before the player's first chance to tap";
    for (auto& d : f.bs->drops) EXPECT_FALSE(d.GO->activeSelf()) << "nothing flies yet";
    EXPECT_EQ(f.p->hold_timer, 10);
    EXPECT_EQ(f.p->bs_bullets, 8);
    EXPECT_EQ(f.message_name(), "bottle_shooter_prepare");

    // The tap starts the countdown and costs no bullet; the goal is not shown anew.
    f.frame(&tap);
    EXPECT_LT(f.bs->ready_wait, 0);
    EXPECT_EQ(f.p->bs_bullets, 8);
    const message* m = f.r.g->MESSAGE.get();
    const float shown = m->showen_timer;
    f.r.step(1);
    f.frame();
    EXPECT_LT(f.bs->timer, 1.51f);
    EXPECT_GE(m->showen_timer, shown) << "the goal stays up through the countdown's first frame";
    int frames = 0;
    while (f.bs->timer > 0 && frames++ < 200) {
        f.r.step(1);
        f.frame();
    }
    EXPECT_EQ(f.message_name(), "bottle_shooter_score");
    f.r.step(1);
    f.frame();
    int flying = 0;
    for (auto& d : f.bs->drops) flying += d.GO->activeSelf();
    EXPECT_EQ(flying, 1) << "the first throw comes once the countdown is out";
}

TEST(BottleShooter, ATapLeftOfPoshelperCostsABulletAndTheLastOneLosesAsAnEmptyGun) {
    shooter_stage f;
    f.start_playing();
    f.r.step(1);
    auto& bottle = f.nth("bottle");
    f.place(bottle, {0, 0, -0.9f});  // left of poshelper, but a tap at it shoots nothing
    const Vec3 left = f.screen_of({0, 0, -0.9f});
    f.frame(&left);
    EXPECT_EQ(f.p->bs_bullets, 7);
    EXPECT_TRUE(bottle.GO->activeSelf());
    EXPECT_EQ(f.score(), 0);

    OrvoPrefs::SetInt("daily_attempts", 1);
    f.p->bs_bullets = 1;
    f.frame(&left);
    EXPECT_EQ(f.p->bs_bullets, 0);
    EXPECT_EQ(f.bs->loose_timer, 1);
    EXPECT_EQ(f.message_name(), "bottle_shooter_empty");
    EXPECT_EQ(OrvoPrefs::GetInt("daily_attempts"), 3) << "a loss leaves the day's attempts";
}

TEST(BottleShooter, TheLastBulletsShotEitherWinsOrRefills) {
    shooter_stage f;
    // The shot that spends the last bullet and breaks the goal's last bottle wins.
    f.start_playing();
    f.r.step(1);
    f.set_score(19);
    f.p->bs_bullets = 1;
    f.place(f.nth("bottle"), {0, 0, 0.3f});
    f.shoot_at({0, 0, 0.3f});
    EXPECT_EQ(f.score(), 20);
    EXPECT_FLOAT_EQ(f.bs->loose_timer, -1.2f) << "the win ends the frame before the empty-gun test";
    EXPECT_EQ(f.p->bs_bullets, 0);

    // A bullet pack hit with the last bullet refills to 8 and the game goes on.
    f.start_playing();
    f.p->bs_bullets = 1;
    f.place(f.nth("bullets"), {0, 0, 0.3f});
    f.shoot_at({0, 0, 0.3f});
    EXPECT_EQ(f.p->bs_bullets, 8);
    EXPECT_EQ(f.bs->loose_timer, 0);
    EXPECT_FALSE(f.nth("bullets").GO->activeSelf());
    EXPECT_TRUE(f.bs->trailTR->gameObject()->activeSelf()) << "the trail flashes after the shot";
}

TEST(BottleShooter, EveryFifthBottlePaysItsCoinsAlsoWhenItWins) {
    struct row {
        int goal;
        float score_before;
        int coins;
        bool wins;
    };
    for (const row& w : {row{5, 4, 5, true}, row{10, 9, 5, true}, row{20, 9, 5, false}, row{20, 10, 0, false},
                         row{0, 0, 0, true}, row{-3, 0, 0, true}}) {
        SCOPED_TRACE("goal " + std::to_string(w.goal) + ", score " + std::to_string(static_cast<int>(w.score_before)));
        shooter_stage f;
        f.daily.bottle_count = w.goal;
        f.start_playing();
        f.r.step(1);
        f.set_score(w.score_before);
        const int gold = f.gold_collected();
        f.place(f.nth("bottle"), {0, 0, 0.3f});
        f.shoot_at({0, 0, 0.3f});
        EXPECT_EQ(f.score(), w.score_before + 1);
        EXPECT_EQ(f.gold_collected() - gold, w.coins);
        EXPECT_EQ(f.bs->loose_timer, w.wins ? -1.2f : 0.0f);
    }
}

TEST(BottleShooter, OutsideADailyCountAloneNeverWins) {
    shooter_stage f;
    f.btn->EVENT = nullptr;
    f.start_playing();
    f.r.step(1);
    f.set_score(200);
    f.place(f.nth("bottle"), {0, 0, 0.3f});
    f.shoot_at({0, 0, 0.3f});
    EXPECT_EQ(f.score(), 201);
    EXPECT_EQ(f.bs->loose_timer, 0);
}

TEST(BottleShooter, ABombEndsTheGameOnlyWhenShotCloseAndABottleLaterInTheShotStillWins) {
    struct row {
        float z;
        bool stays;
        float loose_timer;
    };
    for (const row& w : {row{0.7f, true, 0}, row{0.5f, false, 1}}) {
        SCOPED_TRACE("bomb at z " + std::to_string(w.z));
        shooter_stage f;
        f.start_playing();
        f.r.step(1);
        OrvoPrefs::SetInt("daily_attempts", 2);
        auto& bomb = f.nth("bomb");
        f.place(bomb, {0, 0, w.z});
        f.shoot_at({0, 0, w.z});
        EXPECT_EQ(bomb.GO->activeSelf(), w.stays);
        EXPECT_EQ(f.bs->loose_timer, w.loose_timer);
        if (!w.stays) {
            EXPECT_EQ(f.message_name(), "bottle_shooter_boom");
            EXPECT_EQ(OrvoPrefs::GetInt("daily_attempts"), 3);
        }
    }

    // The close bomb comes first in the shooter's children, the goal's last bottle after it on
    // the same line: the win is set after the loss.
    shooter_stage f;
    f.start_playing();
    f.r.step(1);
    f.set_score(19);
    f.place(f.nth("bomb"), {0, 0, 0.3f});
    f.place(f.nth("bottle", 1), {0, 0, 0.45f});
    f.shoot_at({0, 0, 0.3f});
    EXPECT_FLOAT_EQ(f.bs->loose_timer, -1.2f);
    EXPECT_EQ(f.score(), 20);
}

TEST(BottleShooter, ThrowablesFartherThanTheStartLineOrOffTheAimAreNotHit) {
    shooter_stage f;
    f.start_playing();
    f.r.step(1);
    auto& far = f.nth("bottle", 0);
    auto& off = f.nth("bottle", 1);
    f.place(far, {0, 0, 0.85f});   // not yet 0.4 from where throws start
    f.place(off, {0, 0.9f, 0.3f});  // 48 degrees above the aim
    f.shoot_at({0, 0, 0.85f});
    EXPECT_TRUE(far.GO->activeSelf());
    EXPECT_TRUE(off.GO->activeSelf());
    EXPECT_EQ(f.score(), 0);
}

TEST(BottleShooter, AFallenBottleLosesOnlyWhilePlaying) {
    shooter_stage f;
    f.start_playing();
    f.r.step(1);
    auto& bottle = f.nth("bottle");
    f.place(bottle, {0, -0.99f, 0});
    bottle.VEL = {0, -1, 0};
    f.frame();
    EXPECT_FALSE(bottle.GO->activeSelf());
    EXPECT_EQ(f.bs->loose_timer, 1);
    EXPECT_EQ(f.message_name(), "bottle_shooter_miss");

    // After a win (and after the finish screen) a falling bottle changes nothing.
    for (float state : {-1.2f, -1.0f, 1.0f}) {
        f.start_playing();
        f.bs->loose_timer = state;
        OrvoPrefs::SetInt("daily_attempts", 0);
        f.place(bottle, {0, -0.99f, 0});
        bottle.VEL = {0, -1, 0};
        f.frame();
        EXPECT_FALSE(bottle.GO->activeSelf());
        EXPECT_EQ(OrvoPrefs::GetInt("daily_attempts"), 0);
        EXPECT_GE(f.bs->loose_timer, state);
    }
}

TEST(BottleShooter, TheWinAddsTheFinishOverlayAndTheNextButtonPlaysTheFinScript) {
    shooter_stage f;
    nui& ui = *f.r.g->NUI;
    ui.cur_group = "special_place_cutscene";  // as shown; the player's own start would move this stage
    f.start_playing();
    f.r.step(1);
    f.bs->win();
    f.frame();
    EXPECT_LT(f.bs->loose_timer, -1);
    for (int i = 0; i < 20 && f.bs->loose_timer < -1; ++i) f.frame();
    EXPECT_EQ(f.bs->loose_timer, -1);
    EXPECT_FALSE(f.r.g->MESSAGE->GO->activeSelf());
    EXPECT_EQ(f.p->hold_timer, 10) << "the script waits for the finish screen";

    // The finish's title strip shows with it, and goes with it: the closing lines' bubble stands
    // where the strip was.
    eng::GameObject* strip = f.r.world.find("ui/groups/fin_roadtrip_top/screen");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());

    OrvoPrefs::SetInt("daily_attempts", 2);
    f.r.g->FINRT->press_next();
    f.r.step(1);
    EXPECT_FALSE(strip->activeInHierarchy()) << "the title strip stays over the closing lines";
    EXPECT_EQ(OrvoPrefs::GetInt("daily_attempts"), 0) << "today's daily is done";
    EXPECT_EQ(f.bs->loose_timer, 1);
    EXPECT_EQ(f.p->CUTSCENE, f.fin.get());
    EXPECT_EQ(f.p->step, 0);
    f.frame();
    EXPECT_LE(f.p->hold_timer, 1.2f) << "the script goes on once the game is over";
}

// The shooter's finish is no road trip's: it is titled and worded for the game and its bottles,
// and the player's lines stand beside the hero, who stands mid-screen on the stage. A road
// trip's finish after it has its own title and its lines back under the middle of the screen.
TEST(BottleShooter, TheWinsFinishNamesTheGameAndItsBottlesWithThePlayersLinesBesideTheHero) {
    shooter_stage f;
    nui& ui = *f.r.g->NUI;
    fin_roadtrip& fin = *f.r.g->FINRT;
    eng::Text* title = f.r.world.find("ui/groups/fin_roadtrip_top/screen/strip/title")->getComponent<eng::Text>();
    eng::RectTransform* lines = fin.NPSC2->gameObject()->getComponent<eng::RectTransform>();
    const eng::Vec2 ride_lines_at = lines->anchoredPosition;
    const float ride_font = fin.NPSC2->TXT->fontSize;
    ui.cur_group = "special_place_cutscene";
    f.start_playing();
    f.set_score(20);
    f.bs->win();
    for (int i = 0; i < 20 && f.bs->loose_timer < -1; ++i) f.frame();
    ASSERT_EQ(f.bs->loose_timer, -1);
    f.r.step(2);
    EXPECT_EQ(title->text, localization::text("fin_title_bottles"));
    EXPECT_EQ(title->text, "DAILY BOTTLES WON");
    ASSERT_TRUE(fin.won_TXT->gameObject()->activeSelf());
    EXPECT_EQ(fin.won_TXT->text, "Bottles broken: 20");

    // The lines' box lies wholly on one side of the hero's feet and head.
    float scale = 1;
    for (eng::Transform* t = lines->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<eng::Canvas>()) scale = c->scaleFactor();
    eng::Vec2 corners[4];
    lines->canvasCorners(corners);
    const float x0 = std::min(corners[0].x, corners[2].x) * scale, x1 = std::max(corners[0].x, corners[2].x) * scale;
    eng::Transform* hero = f.hero_anim->transform();
    for (Vec3 at : {hero->position(), hero->position() + Vec3{0, 1.6f, 0}}) {
        const float hero_x = f.r.g->cam->worldToScreenPoint(at).x;
        EXPECT_TRUE(x1 < hero_x || x0 > hero_x) << "the lines span " << x0 << ".." << x1 << " over the hero at " << hero_x;
    }

    // Next, then a road trip's finish in the ride.
    fin.press_next();
    f.r.step(1);
    ui.show_group("game");
    ui.show_group("fin_roadtrip");
    f.r.step(1);
    EXPECT_EQ(title->text, localization::text("fin_title"));
    EXPECT_EQ(title->text, "ROAD TRIP COMPLETE");
    EXPECT_FALSE(fin.won_TXT->gameObject()->activeSelf()) << "a ride that reached no goal names none";
    EXPECT_EQ(lines->anchoredPosition.x, ride_lines_at.x);
    EXPECT_EQ(lines->anchoredPosition.y, ride_lines_at.y);
    EXPECT_EQ(fin.NPSC2->TXT->fontSize, ride_font);
}

TEST(BottleShooter, ANewBestIsAnnouncedOnceAndSavedWithEveryBottle) {
    shooter_stage f;
    const std::string short_msg = localization::text("bs_newbest_short_msg");
    auto& ring = f.r.g->NUIcontroller->info_parts;
    auto announced = [&] {
        int n = 0;
        for (auto& part : ring)
            if (part && part->TXT && part->TXT->text.find(short_msg) != std::string::npos) ++n;
        return n;
    };
    auto clear_ring = [&] {
        for (auto& part : ring)
            if (part && part->TXT) part->TXT->text.clear();
    };
    f.start_playing();
    f.r.step(1);
    clear_ring();
    f.p->bs_best_score = f.r.g->code(3);
    f.set_score(3);
    for (int i = 0; i < 3; ++i) {
        f.place(f.nth("bottle", i), {0, 0, 0.3f});
        f.shoot_at({0, 0, 0.3f});
        EXPECT_EQ(OrvoPrefs::GetFloat("bottle_shooter_score"), 4.0f + static_cast<float>(i));
    }
    EXPECT_TRUE(f.p->bs_new_best);
    EXPECT_EQ(f.r.g->decode(f.p->bs_best_score), 6);
    EXPECT_EQ(announced(), 1);

    // Without an earlier best the first best is saved but not announced.
    f.start_playing();
    clear_ring();
    f.p->bs_best_score = f.r.g->code(0);
    f.place(f.nth("bottle"), {0, 0, 0.3f});
    f.shoot_at({0, 0, 0.3f});
    EXPECT_TRUE(f.p->bs_new_best);
    EXPECT_EQ(OrvoPrefs::GetFloat("bottle_shooter_score"), 1.0f);
    EXPECT_EQ(announced(), 0);
}

TEST(BottleShooter, ThePaceTableAndTheThrows) {
    shooter_stage f;
    f.start_playing();
    struct row {
        float score;
        int lo, hi;
    };
    for (const row& w : {row{0, 0, 0}, row{1, 0, 0}, row{2, 0, 1}, row{9, 1, 2}, row{15, 2, 3}, row{20, 2, 4}, row{25, 3, 4},
                         row{30, 2, 4}, row{31, 3, 5}}) {
        f.set_score(w.score);
        for (int i = 0; i < 40; ++i) {
            f.bs->update_drop();
            EXPECT_GE(f.bs->drop_mode, w.lo) << "score " << w.score;
            EXPECT_LE(f.bs->drop_mode, w.hi) << "score " << w.score;
        }
    }

    // A bomb when its count runs out, and nothing else with it.
    f.bs->drop_mode = 0;
    f.bs->bomb_culldown = 1;
    f.bs->bullets_culldown = 5;
    f.bs->drop();
    EXPECT_TRUE(f.nth("bomb").GO->activeSelf());
    EXPECT_GE(f.bs->drop_timer, 0.65f);
    EXPECT_LE(f.bs->drop_timer, 1.2f);
    EXPECT_GE(f.bs->bomb_culldown, 1);
    EXPECT_LE(f.bs->bomb_culldown, 9);
    int bottles = 0;
    for (auto& d : f.bs->drops_bottles) bottles += d.GO->activeSelf();
    EXPECT_EQ(bottles, 0);

    // Bottles until every one is in play; the throw's start, then a pack when its count runs out.
    f.bs->bomb_culldown = 50;
    for (int i = 0; i < 4; ++i) f.bs->drop();
    bottles = 0;
    for (auto& d : f.bs->drops_bottles) {
        bottles += d.GO->activeSelf();
        EXPECT_FLOAT_EQ(d.TR->localPosition().z, 1.2f);
    }
    EXPECT_EQ(bottles, 3);
    EXPECT_EQ(f.bs->drops_bottles.size(), 3u) << "the reshuffle keeps every bottle";
    f.bs->bullets_culldown = 1;
    f.bs->drop();
    auto& pack = f.nth("bullets");
    EXPECT_TRUE(pack.GO->activeSelf());
    EXPECT_GE(pack.speed, 2.0f);
    EXPECT_LE(pack.speed, 2.8f);
    EXPECT_GE(f.bs->bullets_culldown, 6);
    EXPECT_LE(f.bs->bullets_culldown, 9);
}

TEST(BottleShooter, ShuffleTakesEveryElementAndEmptiesTheSource) {
    shooter_stage f;
    f.bs->build_pools();
    std::vector<nui_bottle_shooter::_drop> src = f.bs->drops;
    std::vector<nui_bottle_shooter::_drop> out = f.bs->shuffle_drop(src);
    EXPECT_TRUE(src.empty());
    ASSERT_EQ(out.size(), f.bs->drops.size());
    for (auto& d : f.bs->drops)
        EXPECT_EQ(std::count_if(out.begin(), out.end(), [&](auto& o) { return o.GO == d.GO; }), 1);
}

TEST(BottleShooter, TheDeveloperKeyCountsOnlyWithDeveloperHotkeys) {
    for (bool hotkeys : {false, true}) {
        shooter_stage f;
        f.r.g->DBG->enable_hotkeys = hotkeys;
        f.start_playing();
        f.r.step(1);
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Backspace, true));
        eng::Input::commitFrame();
        f.p->update_bottle_shooter();
        EXPECT_EQ(f.score(), hotkeys ? 50 : 0);
        EXPECT_EQ(f.bs->loose_timer, hotkeys ? 1 : 0);
        f.r.g->DBG->enable_hotkeys = false;
    }
}

TEST(BottleShooter, AStepWithoutTheShooterOrTheHeroOnlyAdvances) {
    shooter_stage f;
    f.p->obj_all.erase(f.p->obj_all.begin());  // the hero leaves
    place_cutscene script;
    script.name = "no_hero";
    place_cutscene::cs_event shoot;
    shoot.TYPE = K::bottle_shooter;
    script.EVS = {shoot};
    f.p->CUTSCENE = &script;
    f.p->step = 0;
    f.p->next_step();
    EXPECT_EQ(f.p->step, 1);
    EXPECT_EQ(f.p->bottle_shooter.get(), nullptr);
    EXPECT_LE(f.p->hold_timer, 0) << "nothing holds the script";
}

TEST(BottleShooterMessages, TheGoalAndTheRunningState) {
    shooter_stage f;
    message& M = *f.r.g->MESSAGE;
    const std::string glyph = f.r.g->SYM->bs_single_bullet;
    MA_bottle_shooter_best best;
    MA_bottle_shooter_score running;
    message_window::_message_action rec;

    M.ICO->text = "x";
    best.action_start(rec);
    EXPECT_EQ(M.TXT->text, localization::text("daily_shot") + " \xce\xa7" "20");
    EXPECT_EQ(M.ICO->text, "");

    f.start_playing();
    f.set_score(12);
    running.action_update(rec);
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += glyph;
    EXPECT_EQ(M.TXT->text, eight);
    EXPECT_EQ(M.ICO->text, "12<size=30> /20</size>");

    f.r.step(1);
    const Vec3 tap = f.screen_of({0, 0, -0.9f});
    f.frame(&tap);
    running.action_update(rec);
    EXPECT_EQ(M.TXT->text, eight.substr(glyph.size())) << "one fewer after a tap";

    f.p->bs_bullets = 0;
    running.action_update(rec);
    EXPECT_EQ(M.TXT->text, localization::text("bs_no_bullets_more"));
    EXPECT_FALSE(M.TXT->text.empty());
    EXPECT_NE(M.TXT->text.front(), '$') << "the text is in the game's tables";

    // The texts the shooter, its messages and the player's result line are made of.
    for (const char* id : {"daily_shot", "bs_no_bullets_more", "bs_newbest_short_msg", "bs_newbest_msg", "bs_manual",
                           "bs_not_bad_msg_0", "bs_not_bad_msg_1", "bs_not_bad_msg_2", "bs_not_bad_msg_3"})
        EXPECT_NE(localization::text(id).front(), '$') << id;
}
