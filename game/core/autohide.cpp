#include "game/core/autohide.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"

void autohide::start() { TR = transform(); }

void autohide::hide() {
    gameObject()->setActive(false);
    on_hide.invoke();
}

void autohide::update() {
    if (eng::Time::frameCount() % 10 != 0) return;
    // The hero's x; while no hero rides (a fly-through) the point the road is built for.
    road_builder* B = G::get(&G::BLD);
    if (!B) return;
    const float H = B->reference_point().x;
    const eng::Vec3 pos = (TR ? TR.get() : transform())->position();
    player* PL = G::get(&G::PL);
    nui* ui = G::get(&G::NUI);
    // One check hides at most once, so on_hide is raised once (the road test would hide again).
    bool left_behind = false;
    if (PL && PL->reverse_ride_mode) left_behind = pos.x + 50 < H;
    else if (H > pos.x + depth) left_behind = !(ui && ui->cur_group == "main_menu") || pos.x + 70 < H;
    if (left_behind || (y_check && G::AME->line_pos(pos.x).y > pos.y + 5)) hide();
}

ENG_KIND(autohide)
