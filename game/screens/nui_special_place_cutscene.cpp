#include "game/screens/nui_special_place_cutscene.h"

#include "engine/content/Registration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_bottle_shooter.h"

bool nui_special_place_cutscene::check_cutscenes(const std::string& nn_group) {
    next_nui_group = nn_group;
    return false;
}
void nui_special_place_cutscene::play_cutscene(place_cutscene*) {}
void nui_special_place_cutscene::play_cutscene(const std::string&) {}
void nui_special_place_cutscene::play_cutscene(const std::string&, const std::string&) {}
void nui_special_place_cutscene::play_cur_cutscene(const std::string&) {}
void nui_special_place_cutscene::exit_cutscene_event() {}
void nui_special_place_cutscene::check_exit_steps() {}
std::string nui_special_place_cutscene::say_string(const std::string& STR) const { return STR; }
std::string nui_special_place_cutscene::ToRGBHex(const eng::Color&) { return "#000000"; }
unsigned char nui_special_place_cutscene::ToByte(float) { return 0; }
void nui_special_place_cutscene::press_btn(const std::string&) {}
void nui_special_place_cutscene::chose_btn_A() {}
void nui_special_place_cutscene::chose_btn_B() {}
void nui_special_place_cutscene::restart_bottle_shooter() {}
void nui_special_place_cutscene::update_bottle_shooter() {}
void nui_special_place_cutscene::onEnable() {}
void nui_special_place_cutscene::onDisable() {}
void nui_special_place_cutscene::update() {}
void nui_special_place_cutscene::destroy_cutscene_GOS() {}
void nui_special_place_cutscene::check_blur_background(bool) {}

ENG_KIND(nui_special_place_cutscene)
