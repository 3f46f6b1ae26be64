// The English game shows English only: every card the place menu can describe (the race's line
// included) and every text of every screen group of the shipped game scene, shown in turn, is
// free of Cyrillic letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/local_date.h"
#include "game/core/localization.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_race.h"
#include "game/story/s_main.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "tests/game/player/ride_world.h"

namespace {

// Whether a UTF-8 text holds a letter of the Cyrillic block (U+0400 to U+04FF).
bool has_cyrillic(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        if ((a == 0xD0 || a == 0xD1 || a == 0xD2 || a == 0xD3) && (b & 0xC0) == 0x80) return true;
    }
    return false;
}

std::string path_of(const eng::GameObject* go) {
    std::string p = go->name;
    for (const eng::Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// The shown texts that hold a Cyrillic letter, each with its object's path. The language picker
// names each language in its own script ("Русский"), as it should.
std::vector<std::string> cyrillic_on_screen(eng::World& w) {
    std::vector<std::string> out;
    for (eng::Text* t : w.findComponents<eng::Text>(false)) {
        if (!t || !t->gameObject()->activeInHierarchy() || !has_cyrillic(t->text)) continue;
        const std::string path = path_of(t->gameObject());
        if (path.find("/languages/") != std::string::npos) continue;
        out.push_back(path + ": " + t->text);
    }
    return out;
}

}  // namespace

TEST(EnglishTexts, TheCyrillicCheckFindsRussianAndPassesTheGlyphs) {
    EXPECT_TRUE(has_cyrillic("круги: 3"));
    EXPECT_TRUE(has_cyrillic("ch_se\u0441"));
    EXPECT_FALSE(has_cyrillic("<size=20>\u0390 2</size> laps \u03E4 \u03A1 \u039A"));
}

TEST(EnglishTexts, EveryPlaceMenuCardAndEveryScreenIsEnglish) {
    ride_testing::ride_world w;
    OrvoPrefs::DeleteAll();
    local_date::fix(local_date::date{2025, 3, 7});
    localization* loc = w.g->LOC.get();
    ASSERT_NE(loc, nullptr);
    loc->set_lang_ID("English");
    special_place_slider* menu = w.g->SPSLIDER.get();
    s_main* story = w.g->STORY;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(story, nullptr);

    // Every kind of offer, each selected in turn so that its card is written.
    w.g->GSTATE->set_stat_count("heroism_lvl", 2);
    menu->update_btns_list();
    for (s_event* extra : {static_cast<s_event*>(story->race_template), story->race_low_heroism, story->race_prize,
                           story->surprize_ev, story->next_daily_msg, story->get_side_by_ID(story->side_id)})
        if (extra) menu->add_btn(extra, extra == story->get_side_by_ID(story->side_id) ? story->side_id : 0);
    ASSERT_NE(story->race_template, nullptr);
    EXPECT_TRUE(story->race_template->generate_race());
    std::vector<std::string> found;
    for (const auto& b : menu->btns) {
        if (!b || !b->EVENT) continue;
        menu->manual_select_cur_btn(b.get());
        const std::string d = menu->description_text();
        if (has_cyrillic(d)) found.push_back(b->EVENT->name + " card: " + d);
        if (b->EVENT == story->race_template) {
            EXPECT_NE(d.find("laps: "), std::string::npos) << d;
        }
    }
    EXPECT_TRUE(found.empty()) << found.front();

    // Every screen group, shown as the current one and stepped a little.
    nui* ui = w.g->NUI.get();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> names;
    for (const auto& g : ui->nui_groups)
        if (g) names.push_back(g->gameObject()->name);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE("group " + name);
        ui->show_group(name);
        w.step(3);
        const std::vector<std::string> shown = cyrillic_on_screen(w.world);
        EXPECT_TRUE(shown.empty()) << shown.front();
    }
    local_date::fix(std::nullopt);
    w.g->EVENT->current = nullptr;
}
