#include "game/enemies/ene_king.h"

#include "engine/content/Registration.h"
#include "game/player/biker.h"
#include "game/ui/message_window.h"
#include "game/world/obj.h"

namespace {
constexpr std::string_view kAttacks[] = {"king_attack_steps", "king_attack_jump", "king_attack_sword"};
}  // namespace

// The distances and attacks are the king engineer's to build; until then the king stands.
void ene_king::prepare_add_front(int life) { prepare_add(life, 90); }
void ene_king::prepare_add_back(int life) { prepare_add(life, -50); }
void ene_king::remove_front() { run_dist = 100; }
void ene_king::follow_mid_dist() { run_dist = mid_dist; }
void ene_king::follow_hold_dist() { run_dist = hold_dist; }
void ene_king::king_attack_steps() { run_dist = aim_dist; }
void ene_king::king_attack_jump() {}
void ene_king::king_attack_sword() {}
std::span<const std::string_view> ene_king::attack_operations() const { return kAttacks; }
void ene_king::prepare_add(int /*life*/, float /*dist*/) {}
void ene_king::add_leg_dirt(int /*leg*/) {}
float ene_king::BIKE_prop_speed() const { return 0; }
void ene_king::control_run() {}
void ene_king::Xoffset() {}
void ene_king::update() {}
void ene_king::lateUpdate() {}

ENG_KIND(ene_king)
