/*
 * Adds up game time only while the hero's bike has start_ride set, then makes a single attempt to
 * show the preset through the message window.
 */
#include "game/ui/dev_message.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/world/obj.h"

void dev_message::update() {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    bike* b = PL ? PL->hero_bike() : nullptr;
    if (!b || !b->start_ride) return;
    ridden += eng::Time::deltaTime();
    if (ridden < delay) return;
    message* M = G::get(&G::MESSAGE);
    eng::Transform* follow = hero->OBJ && hero->OBJ->aiming_point ? hero->OBJ->aiming_point.get() : hero->transform();
    // The preset is looked up first because show ignores a null preset without a word.
    if (M && M->get_preset(preset)) M->show(preset, false, "", follow, eng::Vec3{0, 0.6f, 0});
    else eng::Log::warning("--message: no message preset \"" + preset + "\"");
    // Also reached after a failed lookup, so the warning is not repeated every frame.
    setEnabled(false);
}

ENG_KIND(dev_message)
