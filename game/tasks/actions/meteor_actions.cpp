#include "game/tasks/actions/meteor_actions.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/story/arcade.h"
#include "game/tasks/road_tally.h"
#include "game/world/road_builder.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// Seconds between launches.
constexpr float kLaunchEveryMin = 0.5f;
constexpr float kLaunchEveryMax = 2;
// Where the meteor starts from the marked point: ahead, above, and 5 to the left of it.
const eng::Vec3 kLaunchFrom{13, 20, -5};
// The half width of the band across the road the meteors strike.
constexpr float kStrikeBand = 4;
// The world origin stays where it is while a meteor flies, so that it strikes where it was aimed.
constexpr float kFlightHoldsOrigin = 2.5f;

const std::string effect_meteor = "meteor";
const std::string effect_point = "meteor_point";
const std::string sound_falling = "meteor_falling";

float next_launch() { return eng::Random::range(kLaunchEveryMin, kLaunchEveryMax); }
}  // namespace

float CA_meteors::target_ahead(int k, float arcade_speed) { return (k == 0 ? 34.0f : 24.0f) + (arcade_speed - 1) * 20; }

void CA_meteors::launch() {
    G* g = G::AME;
    player* PL = G::get(&G::PL);
    const biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!g || !hero) return;
    const int k = eng::Random::range(0, 10);
    const arcade* A = G::get(&G::ARCADE);
    const eng::Vec3 hero_at = hero->transform()->position();
    const eng::Vec3 T = g->line_pos(hero_at.x + target_ahead(k, A ? A->arcade_speed : 1.0f));
    const float z = eng::Random::range(-kStrikeBand, kStrikeBand);
    g->add_effect(effect_meteor, T + kLaunchFrom + eng::Vec3{0, 0, z}, 1);
    g->add_effect(effect_point, T + eng::Vec3{0, 0, z}, 1);
    if (audio* AU = G::get(&G::AUDIO)) AU->play(sound_falling, hero_at + eng::Vec3{0, 0, z});
    road_tally::count(road_tally::meteor);
    if (road_builder* BLD = G::get(&G::BLD)) BLD->set_xpos_delay(kFlightHoldsOrigin);
}

void CA_meteors::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (ACT.BOOL1) C->on_road_counter = 0;
    C->timer = next_launch();
}

void CA_meteors::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (C->timer < 0) {
        launch();
        C->timer = next_launch();
    } else {
        C->timer -= eng::Time::deltaTime();
    }
    C->follow_step();
    if (C->on_road_counter > ACT.INT1) C->next_action();
}

ENG_KIND(CA_meteors)
