#include "game/enemies/ene_jeep.h"

#include "engine/content/Registration.h"
#include "game/player/biker.h"
#include "game/ui/message_window.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"

namespace {
constexpr std::string_view kAttacks[] = {"jeep_ram_attack", "drop_item"};
}

void ene_jeep::prepare_add_front(int life) { prepare_add(life, 55); }
void ene_jeep::prepare_add_back(int life) { prepare_add(life, -25); }
void ene_jeep::remove_front() {}
void ene_jeep::follow_mid_dist() { f_dist = mid_dist; }
void ene_jeep::follow_hold_dist() { f_dist = hold_dist; }
void ene_jeep::jeep_ram_attack() {}
void ene_jeep::add_item(eng::GameObject*) {}
void ene_jeep::drop_item() {}
void ene_jeep::add_host(eng::GameObject*) {}
void ene_jeep::OnDisablePlus() {}
std::span<const std::string_view> ene_jeep::attack_operations() const { return kAttacks; }
void ene_jeep::prepare_add(int, float) {}
void ene_jeep::add_cage() {}
void ene_jeep::set_hit_car() {}
void ene_jeep::control_item() {}
void ene_jeep::control_host() {}
void ene_jeep::control_sounds() {}
void ene_jeep::xpos_offset() {}
void ene_jeep::start() {}
void ene_jeep::update() {}

ENG_KIND(ene_jeep)
