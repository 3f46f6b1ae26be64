#include "game/ui/nui_controller.h"

#include "engine/content/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_infopart.h"

void nui_controller::add_info_part(const std::string& ST) { add_info_part(ST, standart_info_part_V3, 1, "null"); }
void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos) { add_info_part(ST, pos, 1, "null"); }
void nui_controller::add_info_part(const std::string& ST, const std::string& shadow) { add_info_part(ST, standart_info_part_V3, 1, shadow); }
void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos, const std::string& shadow) { add_info_part(ST, pos, 1, shadow); }
void nui_controller::add_info_part(const std::string& ST, float timer) { add_info_part(ST, standart_info_part_V3, timer, "null"); }
void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos, float timer) { add_info_part(ST, pos, timer, "null"); }
void nui_controller::add_info_part(const std::string& ST, float timer, const std::string& shadow) { add_info_part(ST, standart_info_part_V3, timer, shadow); }
void nui_controller::add_info_part(const std::string&, eng::Vec3, float, const std::string&) {}
void nui_controller::add_coin_infopart(int) {}
int nui_controller::cur_coin_infopart_font_size() const { return 35; }
std::string nui_controller::print_life(float) { return "???"; }
std::string nui_controller::draw_bike_prop_value(const std::string& STR, const property*) { return STR; }
std::string nui_controller::draw_bike_prop_value(const std::string& STR, const property*, const std::string&) { return STR; }
int nui_controller::get_bike_lvl() { return 0; }
int nui_controller::get_bike_lvl(eng::GameObject*) { return 0; }
void nui_controller::press_exit_shop() {}
void nui_controller::press_mmenu2shop() {}
void nui_controller::fader2group(const std::string&) {}
void nui_controller::exit_from_place() {}
void nui_controller::start_shop_btn() {}
void nui_controller::game_to_main_menu() {}
void nui_controller::game_to_main_menu(bool) {}
void nui_controller::arcade_to_fail_screen() {}
void nui_controller::press_add_coins_btn() {}
void nui_controller::press_add_coins_btn_VAL(int) {}
void nui_controller::press_add_coins_btn_CP(coinprice*) {}
void nui_controller::press_add_coins_btn_CP_VAL(coinprice*, int) {}
void nui_controller::onApplicationPause(bool) {}
nui_infopart* nui_controller::take_slot() { return nullptr; }

ENG_KIND(nui_controller)
