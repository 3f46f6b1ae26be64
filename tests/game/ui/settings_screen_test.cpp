// The settings screen of the shipped scene: its four switches flip their settings and their state
// labels show it, the language buttons change every text on the screen, the tabs and the hint of
// a slow high-detail game; and the state labels it is built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayReport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/get_string.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/core/symbols.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_lang_btn.h"
#include "game/ui/nui_pl_state_controller_action.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/ui/nui_settings.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Ends with a slash, so a child's path is appended as it stands: kSettings + "back" gives
// "ui/groups/settings/back".
const std::string kSettings = "ui/groups/settings/";

// The ride with the settings screen opened from the pause screen's button, as a player does.
struct settings_world : ride_world {
    // The pointers are fetched before any button is pressed, since click() steps the world and the
    // tests read these members straight afterwards. The pause group gets a frame of its own before
    // its settings button is invoked.
    settings_world() {
        ui = G::get(&G::NUI);
        sets = G::get(&G::SETS);
        screen = G::get(&G::NUISETS);
        loc = G::get(&G::LOC);
        ui->show_group("pause");
        step();
        click("ui/groups/pause/settings");
    }
    // Invokes the button's handlers directly, with no pointer position or hit test involved, then
    // runs one frame so the labels can follow. The assertion leaves this helper alone: after a
    // wrong path the calling test is marked failed but goes on.
    void click(const std::string& path) {
        eng::GameObject* go = world.find(path);
        ASSERT_NE(go, nullptr) << path;
        go->getComponent<eng::Button>()->onClick.invoke();
        step();
    }
    // The path must lead to an object with a Text; neither lookup is checked here, unlike in
    // click().
    std::string text(const std::string& path) const { return world.find(path)->getComponent<eng::Text>()->text; }
    nui* ui = nullptr;
    _game_sets* sets = nullptr;
    nui_settings* screen = nullptr;
    localization* loc = nullptr;
};

}  // namespace

TEST(SettingsScreen, EachSwitchFlipsItsSettingAndItsLabelShowsTheNewState) {
    settings_world r;
    ASSERT_EQ(r.ui->cur_group, "settings");
    const symbols& sym = *G::get(&G::SYM);
    // The opening tag an off label starts with. The sound, music and shadows rows add the closing
    // tag; the high-detail row stops before it because it compares just the start of the label.
    const std::string off = "<color=#9E354DFF>";
    struct Case {
        const char* button;
        // A pointer to member lets one loop read four different flags of the same settings object.
        bool _game_sets::*flag;
        std::string on_text, off_text;  // the label's text, or its start for the high-detail one
    };
    const Case cases[] = {
        {"sound", &_game_sets::enable_sound, sym.sound_on, off + sym.sound_off + "</color>"},
        {"music", &_game_sets::enable_music, sym.music_on, off + sym.music_off + "</color>"},
        {"shadows", &_game_sets::enable_shadows, "Shadows\n<size=26>" + sym.success + "</size>",
         off + "Shadows\n<size=26>" + sym.fail + "</size></color>"},
        {"detail", &_game_sets::enable_HD, "<size=40>" + sym.HD_on + "</size>\n", off + "<size=40>" + sym.HD_off + "</size>\n"},
    };
    for (const Case& c : cases) {
        const std::string label = kSettings + "switches/" + c.button + "/state";
        // The starting value is read, not assumed, so a row works whether its flag starts on or
        // off.
        const bool before = r.sets->*c.flag;
        r.click(kSettings + "switches/" + c.button);
        EXPECT_EQ(r.sets->*c.flag, !before) << c.button;
        // Round 0 checks the label after the first press and then presses again; round 1 checks it
        // after that second press. Both the on and the off text are therefore seen, whichever
        // state came first.
        for (int round = 0; round < 2; ++round) {
            const std::string& want = (r.sets->*c.flag) ? c.on_text : c.off_text;
            // Compares as many characters as the expected text has. A shorter label yields a
            // shorter substring and fails, but extra text after a full match passes, which the
            // high-detail row relies on.
            EXPECT_EQ(r.text(label).substr(0, want.size()), want) << c.button;
            if (round == 0) r.click(kSettings + "switches/" + c.button);
        }
        EXPECT_EQ(r.sets->*c.flag, before) << c.button << ": a second press switches back";
    }
    // The loop left the flag at its starting value, so this is a third press. It turns shadows off
    // provided they start switched on, and the check below depends on that.
    r.click(kSettings + "switches/shadows");
    EXPECT_EQ(r.BLD->LIGHT->shadows, eng::LightShadows::None) << "the road's light casts none";
}

TEST(SettingsScreen, TheLanguageButtonChangesEveryTextOnTheScreenAndOnThoseOpenedLater) {
    settings_world r;
    ASSERT_EQ(r.screen->nui_lang_btns.size(), 2u);
    // The first button sits at y 0 and the second at y -70.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(r.screen->nui_lang_btns[static_cast<size_t>(k)]->getComponent<eng::RectTransform>()->anchoredPosition,
                  (eng::Vec2{0, -70.0f * k}));
    struct Case { std::string path, english, russian; };
    const std::vector<Case> cases = {
        {kSettings + "title", "Settings", "Настройки"},
        {kSettings + "switches/sound/caption", "Sound", "Звук"},
        {kSettings + "switches/music/caption", "Music", "Музыка"},
        {kSettings + "switches/detail/caption", "High detail", "Высокая детализация"},
        {kSettings + "languages/caption", "Language", "Язык"},
        {kSettings + "back/label", "Back", "Назад"},
        {"ui/groups/pause/title", "Pause", "Пауза"},
        {"ui/groups/pause/continue/label", "Continue", "Продолжить"},
        {"ui/groups/back_to_bike/btn_back_to_bike/label", "<size=40>BACK TO THE BIKE</size>", "<size=40>СНОВА НА БАЙК</size>"},
    };
    // Rows in groups that are not open are skipped here. The pause and back-to-bike rows are in
    // the table for the second pass, after the language change.
    for (const Case& c : cases) {
        if (r.world.find(c.path)->activeInHierarchy()) {
            EXPECT_EQ(r.text(c.path), c.english) << c.path;
        }
    }
    // Kept for comparison because this text comes from a state label, not from a get_string, and
    // so has to be refreshed by another route than the captions.
    const std::string shadows = r.text(kSettings + "switches/shadows/state");
    // Index 1 is the second language; selected_lang counts from 1, hence the 2 expected below.
    r.screen->nui_lang_btns[1]->press_this();
    r.step();
    EXPECT_EQ(r.loc->selected_lang, 2);
    EXPECT_NE(r.text(kSettings + "switches/shadows/state"), shadows) << "the state labels are refreshed too";
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. It also needs shadows to be on, because an off label would begin with the colour tag.
    EXPECT_EQ(r.text(kSettings + "switches/shadows/state").rfind("Тени", 0), 0u);
    // Back to the pause screen, then the back-to-bike offer: opened after the change, in Russian.
    r.click(kSettings + "back");
    EXPECT_EQ(r.ui->cur_group, "pause");
    r.ui->show_group("back_to_bike");
    r.step();
    for (const Case& c : cases) {
        // Tests whether the text component has started, not whether it is visible: the settings
        // rows are hidden by now but were started earlier, so they are still checked.
        if (r.world.find(c.path)->getComponent<get_string>()->started()) {
            EXPECT_EQ(r.text(c.path), c.russian) << c.path;
        }
    }
    // Repeats one row without the started() condition, so the test cannot pass by skipping the
    // screen opened after the change.
    EXPECT_EQ(r.text("ui/groups/back_to_bike/btn_back_to_bike/label"), "<size=40>СНОВА НА БАЙК</size>");
}

TEST(SettingsScreen, PressingTheSelectedLanguageAgainPlaysNoClick) {
    settings_world r;
    eng::AudioPlayReport::setEnabled(true);
    r.screen->nui_lang_btns[0]->press_this();  // English is selected
    EXPECT_EQ(eng::AudioPlayReport::plays(), 0);
    r.screen->nui_lang_btns[1]->press_this();
    EXPECT_EQ(eng::AudioPlayReport::plays(), 1) << "a change clicks once";
    // The report is static state shared by the tests of this process, so it is switched off again
    // before the next one runs.
    eng::AudioPlayReport::setEnabled(false);
}

TEST(SettingsScreen, AClickInTheMiddleOfALanguageButtonPicksThatLanguage) {
    settings_world r;
    // Converts canvas units to the screen units that mouse events use.
    const float scale = r.world.find("ui")->getComponent<eng::Canvas>()->scaleFactor();
    // Clicked with the mouse as a player does, each in the middle of its rectangle.
    auto click_middle = [&](const nui_lang_btn& b) {
        eng::Vec2 c[4];
        b.getComponent<eng::RectTransform>()->canvasCorners(c);
        // Corners 0 and 2 are opposite, so half their sum is the centre. For corners (100, 200)
        // and (300, 260) with scale 2 the centre (200, 230) becomes (400, 460).
        const eng::Vec2 at = (c[0] + c[2]) * (0.5f * scale);
        eng::Input::queue(eng::InputEvent::mouseButton(0, true, at));
        // A frame passes between press and release, so the button sees them as two separate
        // events, as with a real mouse.
        r.step();
        eng::Input::queue(eng::InputEvent::mouseButton(0, false, at));
        r.step();
    };
    ASSERT_EQ(r.screen->nui_lang_btns.size(), 2u);
    const nui_lang_btn& english = *r.screen->nui_lang_btns[0];
    const nui_lang_btn& russian = *r.screen->nui_lang_btns[1];
    // Confirms which index holds which language before the names english and russian are relied
    // on.
    ASSERT_EQ(english.btn_txt->text, "English");
    ASSERT_EQ(russian.btn_txt->text, "Русский");
    // Starts with Russian because English is selected at first. Each click then has to change the
    // selection, so one that missed its button would be noticed.
    for (const nui_lang_btn* b : {&russian, &english, &russian, &english}) {
        click_middle(*b);
        EXPECT_EQ(r.loc->selected_lang, b->set_lang) << "a click in the middle of " << b->btn_txt->text;
    }
}

TEST(SettingsScreen, TabsSwitchTheirOverlayGroupsAndTheCurrentTabDoesNothing) {
    settings_world r;
    // Two tabs whose panels are the two camera groups (each given a panel object here), marked by
    // the sound and music buttons.
    eng::GameObject* panels[2] = {r.world.createObject("camera_panel"), r.world.createObject("camera_manual_panel")};
    // Replaces the group's elements with a single plain object whose active flag tells whether the
    // group is shown.
    r.world.find("ui/groups/camera")->getComponent<nui_group>()->nui_elements = {panels[0]};
    r.world.find("ui/groups/camera_manual")->getComponent<nui_group>()->nui_elements = {panels[1]};
    // Each entry pairs a group's name with the transform that marks its tab; the position in the
    // list is the index passed to press_subset.
    r.screen->subsets = {{"camera", r.world.find(kSettings + "switches/sound")->transform()},
                         {"camera_manual", r.world.find(kSettings + "switches/music")->transform()}};
    // The hint object is borrowed as the selector, since the test just needs something with a
    // RectTransform to be moved.
    r.screen->selector = r.world.find(kSettings + "panel/hd_hint")->transform();
    // A non-zero value makes a reset visible: it has to survive pressing tab 0 and become 0 after
    // pressing tab 1.
    r.screen->HDinfoTIMER = 1.5f;
    r.screen->press_subset(0);
    EXPECT_FLOAT_EQ(r.screen->HDinfoTIMER, 1.5f) << "the current tab: not even the hint timer is reset";
    r.screen->press_subset(1);
    EXPECT_EQ(r.screen->cur_subset, 1);
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_EQ(r.screen->selector->gameObject()->getComponent<eng::RectTransform>()->anchoredPosition,
              r.world.find(kSettings + "switches/music")->getComponent<eng::RectTransform>()->anchoredPosition);
    EXPECT_FLOAT_EQ(r.screen->HDinfoTIMER, 0);
}

TEST(SettingsScreen, TheSlowGameHintShowsTwoSecondsAfterOpeningWithHighDetailBelow45Fps) {
    settings_world r;
    eng::GameObject* hint = r.screen->HDinfo.get();
    ASSERT_NE(hint, nullptr);
    r.sets->enable_HD = true;
    // The reading is written again before each step, so a value computed during the previous frame
    // cannot replace it.
    auto hold_fps = [&](int fps, int frames) {
        for (int i = 0; i < frames; ++i) {
            r.sets->FPSint = fps;  // what the meter measured
            r.step();
        }
    };
    // With steps of a sixtieth of a second, 110 frames are about 1.83 s and the 15 that follow
    // bring it to about 2.08 s, so the two checks lie on either side of the 2 s limit.
    hold_fps(40, 110);
    EXPECT_FALSE(hint->activeSelf()) << "not before 2 s";
    hold_fps(40, 15);
    EXPECT_TRUE(hint->activeSelf());
    r.sets->enable_HD = false;
    hold_fps(40, 1);
    EXPECT_FALSE(hint->activeSelf()) << "high detail off hides it in the next frame";
    r.sets->enable_HD = true;
    const float timer = r.screen->HDinfoTIMER;
    // 8 is below 45 as well, yet it counts as no reading: the timer does not advance and the hint,
    // hidden a moment ago, is not brought back although high detail is on again.
    hold_fps(8, 30);
    EXPECT_FLOAT_EQ(r.screen->HDinfoTIMER, timer) << "without a reading the timer stands still";
    EXPECT_FALSE(hint->activeSelf()) << "and the hint keeps its state";
}

TEST(SettingsScreen, EachSwitchStoresTheFourFlagsAndPressingTheSelectedLanguageStoresNothing) {
    settings_world r;
    const char* keys[] = {"enable_sound", "enable_music", "enable_shadows", "enable_HD"};
    for (const char* k : keys) OrvoPrefs::SetInt(k, 7);  // neither 0 nor 1: what a store sets shows
    r.click(kSettings + "switches/music");
    // One press of the music switch has to write all four keys. bool2int gives 0 or 1, so a key
    // that was left out still holds 7 and fails.
    EXPECT_EQ(OrvoPrefs::GetInt("enable_sound"), save_load::bool2int(r.sets->enable_sound));
    EXPECT_EQ(OrvoPrefs::GetInt("enable_music"), save_load::bool2int(r.sets->enable_music));
    EXPECT_EQ(OrvoPrefs::GetInt("enable_shadows"), save_load::bool2int(r.sets->enable_shadows));
    EXPECT_EQ(OrvoPrefs::GetInt("enable_HD"), save_load::bool2int(r.sets->enable_HD));

    OrvoPrefs::SetInt("selected_lang", 7);
    // Languages count from 1 and buttons from 0, hence the minus one.
    r.screen->nui_lang_btns[static_cast<size_t>(r.loc->selected_lang - 1)]->press_this();
    EXPECT_EQ(OrvoPrefs::GetInt("selected_lang"), 7) << "the selected language again: nothing stored";
    // Picks the other of the two buttons: index 1 when language 1 is selected, otherwise index 0.
    r.screen->nui_lang_btns[r.loc->selected_lang == 1 ? 1 : 0]->press_this();
    EXPECT_EQ(OrvoPrefs::GetInt("selected_lang"), r.loc->selected_lang);
}

TEST(SettingsScreen, FourLanguagesMakeFourButtonsSeventyApartFromTheTop) {
    settings_world r;
    locamain* table = r.loc->LOCAMAIN;
    ASSERT_NE(table, nullptr);
    table->Languages = {"English", "Russian", "German", "French"};
    // The objects are reached through the list, so they are destroyed before it is cleared;
    // load_langs then fills an empty list and the count of four is exact.
    for (auto& b : r.screen->nui_lang_btns) r.world.destroy(b->gameObject());
    r.screen->nui_lang_btns.clear();
    r.screen->load_langs();
    ASSERT_EQ(r.screen->nui_lang_btns.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const nui_lang_btn& b = *r.screen->nui_lang_btns[i];
        // Traced for the last button: i = 3 gives language 4 at y -210.
        EXPECT_EQ(b.set_lang, static_cast<int>(i) + 1);
        EXPECT_EQ(b.gameObject()->transform()->parent(), r.screen->lang_root.get());
        EXPECT_EQ(b.getComponent<eng::RectTransform>()->anchoredPosition, eng::Vec2(0, -70.0f * static_cast<float>(i)));
    }
}

TEST(SettingsScreen, TheClearProgressButtonAsksFirst) {
    settings_world r;
    // A stored value that has to survive the press, as proof that the button itself clears
    // nothing.
    OrvoPrefs::SetInt("player_stats_gold", 40);
    r.click(kSettings + "clear_progress");
    const nui_confirm_dialog* confirm = G::get(&G::CONFIRM);
    ASSERT_TRUE(confirm->GO->activeInHierarchy());
    EXPECT_EQ(confirm->MSG->text, r.loc->find_string("clear_progress_ask"));
    // The dialog opens over the settings screen without becoming the current group.
    EXPECT_EQ(r.ui->cur_group, "settings");
    EXPECT_EQ(OrvoPrefs::GetInt("player_stats_gold"), 40) << "nothing is cleared before yes";
}

TEST(StateLabels, ALabelJoinsItsStepsSkipsThoseWithoutAKindAndFollowsThePlayersRefresh) {
    settings_world r;
    player* pl = r.PL;
    auto* label = r.world.find(kSettings + "switches/music/state")->getComponent<nui_pl_state_controller_v2>();
    // Counts the entries instead of looking for one, so a label registered twice would show up as
    // 2.
    auto registered = [&] {
        int n = 0;
        for (auto& l : pl->pl_states) n += l.get() == label;
        return n;
    };
    EXPECT_EQ(registered(), 1) << "registered while its screen is open";
    auto* lable = r.content.asset<nui_pl_state_controller_action>("npsc_lable");
    auto* ret = r.content.asset<nui_pl_state_controller_action>("npsc_return");
    ASSERT_TRUE(lable && ret);
    // The step none keeps its null NPSC, which the label has to pass over without printing
    // anything or stopping.
    nui_pl_state_controller_v2::_prints caption, none, line, literal;
    caption.NPSC = lable;
    caption.STR1 = "settings_music";
    caption.BOOL1 = true;
    line.NPSC = ret;
    literal.NPSC = lable;
    literal.STR1 = "!";
    // The joined text is "Music" from the looked-up key, nothing for none, a line break, then "!".
    // The last step leaves BOOL1 false, so its string is printed as written.
    label->prints = {caption, none, line, literal};
    // The label is rebuilt through the player's list here, not by a direct call, so this also
    // proves that the registration works.
    pl->update_pl_state_controller();
    EXPECT_EQ(r.text(kSettings + "switches/music/state"), "Music\n!");
    r.ui->show_group("pause");
    r.step();
    EXPECT_EQ(registered(), 0) << "a hidden label leaves the list";
}
