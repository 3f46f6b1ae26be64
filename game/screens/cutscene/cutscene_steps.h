#pragma once
// The step kinds of the cut-scene player's interpreter, one function per kind, grouped by family
// (stage and actors, speech, flow and waits, branches, game hooks). next_step() calls them from
// its fixed test order; each reads the slots it needs from the step it is given and writes the
// player's fields. `note` collects what the step's log line adds after its kind (the line said,
// the choice shown, why nothing was done).
#include <string>

#include "game/screens/cutscene/place_cutscene.h"

class nui_special_place_cutscene;
class nui_cutscene_obj;

namespace cutscene_steps {

using step = place_cutscene::cs_event;
using player = nui_special_place_cutscene;

// The first actor on the stage whose object is named `name` exactly, or none.
nui_cutscene_obj* find_actor(const player& p, const std::string& name);
// The object of the hero's rider, or none.
eng::GameObject* hero_rider_object();
// True for a step that brings a copy of the hero onto the stage (an entry with the hero's flag or
// an NPC that stands for the hero).
bool brings_hero(const step& s);
// The localised text of an identifier (the identifier itself without a localisation).
std::string localised(const std::string& id);
// A number as a log line shows it ("1", "0.25").
std::string number(float f);
// The kind's name as authored, or its number for a value no kind has.
std::string kind_name(place_cutscene::ev_type kind);

// ---- Stage and actors ----
void add_obj(player& p, const step& s, std::string& note);  // kinds 1, 2, 13, 14
void change_obj(player& p, const step& s, std::string& note);
void obj_switch_side(player& p, const step& s, std::string& note);
void remove_obj(player& p, const step& s, std::string& note);
void hide_obj(player& p, const step& s, std::string& note);
void rename_obj(player& p, const step& s, std::string& note);
void obj_scale(player& p, const step& s, std::string& note);
void set_face(player& p, const step& s, std::string& note);
void manage_gun(player& p, const step& s, std::string& note);
void obj_play_aniclip(player& p, const step& s, std::string& note);
void prepare_show_item(player& p, const step& s, std::string& note);
void set_spacing(player& p, const step& s, std::string& note);
void set_cam_shake(player& p, const step& s, std::string& note);
void back_color(player& p, const step& s, std::string& note);
void set_front_fader(player& p, const step& s, std::string& note);
void play_sound(player& p, const step& s, std::string& note);
void screen_fx(player& p, const step& s, std::string& note);

// ---- Speech ----
void npc_speak(player& p, const step& s, std::string& note);
void hide_speakbubble(player& p, const step& s, std::string& note);

// ---- Flow and waits ----
void wait_time(player& p, const step& s, std::string& note);
void wait_click(player& p, const step& s, std::string& note);
void wait_hiden_btns(player& p, const step& s, std::string& note);
void wait_chose_btns(player& p, const step& s, std::string& note);
void exit(player& p, const step& s, std::string& note);
void manual_fin_cutscene(player& p, const step& s, std::string& note);

// ---- Branches ----
// Continues in `target` at its step 0; a missing target or one without steps is no branch.
void branch(player& p, place_cutscene* target, std::string& note);
void change_cutscene(player& p, const step& s, std::string& note);
void scene_switcher(player& p, const step& s, std::string& note);
void if_arcade_lvl_more(player& p, const step& s, std::string& note);

// ---- Game hooks ----
void bottle_shooter(player& p, const step& s, std::string& note);
void change_hero(player& p, const step& s, std::string& note);
void set_hero_bike(player& p, const step& s, std::string& note);
void report_first_biker(player& p, const step& s, std::string& note);
void shop_request_onstart(player& p, const step& s, std::string& note);
void open_item_inspector(player& p, const step& s, std::string& note);
void show_message(player& p, const step& s, std::string& note);
void add_info_part(player& p, const step& s, std::string& note);
// These two advance the script themselves and open the shop; the call then ends.
void open_shop(player& p, const step& s, std::string& note);
void open_shop_item(player& p, const step& s, std::string& note);

}  // namespace cutscene_steps
