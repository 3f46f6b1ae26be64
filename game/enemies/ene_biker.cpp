#include "game/enemies/ene_biker.h"

#include "engine/content/Registration.h"
#include "game/player/biker.h"
#include "game/ui/message_window.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"

namespace {
constexpr std::string_view kAttacks[] = {"biker_gun_attack", "biker_bomb_attack", "drop_item"};
}

void ene_biker::prepare_add_front(int life) { prepare_add(life, 55); }
void ene_biker::prepare_add_back(int life) { prepare_add(life, -20); }
void ene_biker::remove_front() {}
void ene_biker::follow_mid_dist() { follow_dist(mid_dist); }
void ene_biker::follow_hold_dist() { follow_dist(hold_dist); }
void ene_biker::biker_gun_attack() {}
void ene_biker::biker_bomb_attack() {}
void ene_biker::add_item(eng::GameObject*) {}
void ene_biker::drop_item() {}
std::span<const std::string_view> ene_biker::attack_operations() const { return kAttacks; }
void ene_biker::prepare_add(int, float) {}
void ene_biker::follow_dist(float) {}
void ene_biker::update() {}

ENG_KIND(ene_biker)
