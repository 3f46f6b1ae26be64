#include "game/story/player_achives_controller.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"

void player_achives_controller::add_back_wheel() { back_wheel_time += eng::Time::deltaTime(); }

ENG_KIND(player_achives_controller)
