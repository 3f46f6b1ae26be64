// The shipped cut-scene scripts, walked the way the player runs them: every script ends in a
// step that leaves it (an exit, a branch, the shop), every actor a step names stands on the
// stage by then (the stage carries over into a branch), every character brings a model, every
// request names a script the player knows, and every line and label has a text in every
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/locamain.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_event.h"
#include "game/story/s_npc.h"

namespace {

using kind = place_cutscene::ev_type;
using step_t = place_cutscene::cs_event;

// A choice or tap step whose every offered button takes a branch: the script goes on elsewhere.
bool branches_on_every_button(const step_t& s) {
    if (s.TYPE == kind::wait_chose_btns) {
        const bool a = !s.STRING1.empty(), b = !s.STRING2.empty();
        return (a || b) && (!a || s.PLACE_CUTSCENE1) && (!b || s.PLACE_CUTSCENE2);
    }
    if (s.TYPE == kind::wait_hiden_btns) return s.PLACE_CUTSCENE1 && s.PLACE_CUTSCENE2;
    return false;
}

bool leaves_the_script(const step_t& s) {
    switch (s.TYPE) {
    case kind::exit:
    case kind::change_cutscene:
    case kind::open_shop:
    case kind::open_shop_item: return true;
    case kind::scene_switcher: return s.PLACE_CUTSCENE1 && s.PLACE_CUTSCENE2;  // one of the two, by the score
    default: return branches_on_every_button(s);
    }
}

// The kinds that act on the actor named by STRING1 (or by the character, where NPC is read).
bool names_an_actor(const step_t& s) {
    switch (s.TYPE) {
    case kind::obj_scale:
    case kind::obj_switch_side:
    case kind::remove_obj:
    case kind::rename_obj:
    case kind::hide_obj:
    case kind::manage_gun:
    case kind::change_obj:
    case kind::prepare_show_item:
    case kind::obj_play_aniclip:
    case kind::set_face: return true;
    case kind::npc_speak: return s.NPC || !s.STRING1.empty();  // an empty speaker is the narrator
    default: return false;
    }
}

bool adds_an_actor(kind k) {
    return k == kind::add_obj_left || k == kind::add_obj_right || k == kind::add_obj_top || k == kind::add_obj_bottom;
}

class script_walk {
public:
    std::vector<std::string> problems;
    std::set<const place_cutscene*> reached;

    // Plays `cs` from its first step on a stage holding `stage`, following every branch.
    void walk(const place_cutscene* cs, std::multiset<std::string> stage, int depth = 0) {
        if (!cs || depth > 12) return;
        reached.insert(cs);
        const std::string where = "\"" + cs->name + "\"";
        if (cs->EVS.empty()) {
            problems.push_back(where + " has no steps");
            return;
        }
        if (!leaves_the_script(cs->EVS.back()))
            problems.push_back(where + " ends in no exit, branch or shop step: it stays on the stage");
        for (size_t i = 0; i < cs->EVS.size(); ++i) {
            const step_t& s = cs->EVS[i];
            const std::string at = where + " step " + std::to_string(i);
            if (s.NPC && !s.NPC->prefab && !s.NPC->is_cutscene_hero)
                problems.push_back(at + ": the character \"" + s.NPC->name + "\" has no model");
            if (adds_an_actor(s.TYPE)) {
                if (!s.NPC && !s.BOOL && !s.PREFAB) problems.push_back(at + ": adds an actor from nothing");
                std::string name = s.NPC ? s.NPC->name : !s.STRING1.empty() ? s.STRING1 : s.PREFAB ? s.PREFAB->name : "";
                if (!s.NPC && s.BOOL) name = "hero";
                stage.insert(name);
            }
            const bool by_character = s.TYPE == kind::npc_speak || s.TYPE == kind::obj_play_aniclip || s.TYPE == kind::set_face;
            const std::string target = by_character && s.NPC ? s.NPC->name : s.STRING1;
            if (names_an_actor(s) && !stage.count(target))
                problems.push_back(at + ": no actor \"" + target + "\" stands on the stage");
            if (s.TYPE == kind::remove_obj && stage.count(target)) stage.erase(stage.find(target));
            if (s.TYPE == kind::rename_obj && stage.count(target)) {
                stage.erase(stage.find(target));
                stage.insert(s.STRING2);
            }
            if ((s.TYPE == kind::change_cutscene || s.TYPE == kind::if_arcade_lvl_more) && !s.PLACE_CUTSCENE1)
                problems.push_back(at + ": branches to no script");
            if (s.TYPE == kind::change_cutscene || s.TYPE == kind::if_arcade_lvl_more || s.TYPE == kind::scene_switcher ||
                s.TYPE == kind::wait_chose_btns || s.TYPE == kind::wait_hiden_btns) {
                walk(s.PLACE_CUTSCENE1, stage, depth + 1);
                walk(s.PLACE_CUTSCENE2, stage, depth + 1);
            }
            if (leaves_the_script(s)) break;
        }
    }
};

// Every identifier with a non-empty text in each language, from the loaded localisation parts.
std::map<std::string, std::vector<std::string>> loc_lines(const eng::Content& content) {
    std::map<std::string, std::vector<std::string>> out;
    for (const locapart* part : content.assetsOf<locapart>())
        for (const auto& line : part->loclines)
            if (line.strs.size() > 1 && line.strs[0].rfind('#', 0) != 0)
                out[line.strs[0]] = std::vector<std::string>(line.strs.begin() + 1, line.strs.end());
    return out;
}

TEST(ShippedCutscenes, EveryScriptEndsWellNamesOnlyWhatStandsAndSpeaksEveryLanguage) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::Content content(eng::Content::defaultRoot());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("game"));
    eng::Log::setMinimumLevel(eng::LogLevel::Info);

    const nui_special_place_cutscene* player = G::get(&G::NUIplacecutscene);
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->CUTSCENES.empty());
    ASSERT_FALSE(player->REQUESTS.empty());

    script_walk w;
    // Where a visit starts: a request at a place, an event's cut-scene from the place menu.
    auto known = [&](const std::string& name) {
        auto it = std::find_if(player->CUTSCENES.begin(), player->CUTSCENES.end(),
                               [&](const place_cutscene* cs) { return cs && cs->name == name; });
        return it == player->CUTSCENES.end() ? nullptr : *it;
    };
    for (const request_place_cutscene* r : player->REQUESTS) {
        ASSERT_NE(r, nullptr);
        const place_cutscene* cs = known(r->name);
        EXPECT_NE(cs, nullptr) << "the request \"" << r->name << "\" names no script the player knows";
        EXPECT_FALSE(r->place.empty()) << "the request \"" << r->name << "\" would play at every place";
        w.walk(cs, {});
    }
    for (const s_event* ev : content.assetsOf<s_event>())
        if (ev->cutscene) w.walk(ev->cutscene, {});
    // A won bottle shooter's finish screen plays its actor's closing script on the same stage.
    if (const eng::GameObject* t = content.findTemplate("cs_bottle_shooter"))
        if (const auto* bs = t->getComponent<nui_bottle_shooter>()) w.walk(bs->FIN, {"hero", "bottle_shooter"});

    // Every script shipped is reached from a start, and every script the player knows is shipped.
    for (const place_cutscene* cs : content.assetsOf<place_cutscene>())
        EXPECT_TRUE(w.reached.count(cs)) << "\"" << cs->name << "\" is reached from no request, event or branch";
    for (const place_cutscene* cs : player->CUTSCENES) EXPECT_NE(cs, nullptr) << "an empty entry in the player's scripts";

    for (const std::string& p : w.problems) ADD_FAILURE() << p;

    // Lines, labels: each identifier a step shows has a text in every language.
    const auto lines = loc_lines(content);
    const locamain* main = content.asset<locamain>("locamain");
    ASSERT_NE(main, nullptr);
    for (const place_cutscene* cs : content.assetsOf<place_cutscene>())
        for (const step_t& s : cs->EVS) {
            std::vector<std::string> ids;
            // The shooter's result line is made by the player from texts of its own.
            if (s.TYPE == kind::npc_speak && s.STRING2 != "bs_result") ids.push_back(s.STRING2);
            if (s.TYPE == kind::wait_chose_btns) ids = {s.STRING1, s.STRING2};
            for (const std::string& id : ids) {
                if (id.empty()) continue;
                auto it = lines.find(id);
                ASSERT_NE(it, lines.end()) << "\"" << cs->name << "\" shows \"" << id << "\", which has no text";
                ASSERT_GE(it->second.size(), main->Languages.size()) << id;
                for (size_t l = 0; l < main->Languages.size(); ++l)
                    EXPECT_FALSE(it->second[l].empty()) << id << " has no " << main->Languages[l] << " text";
            }
        }
}

}  // namespace
