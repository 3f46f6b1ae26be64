// The rider's aiming poses and the enemy gun attack.
#include "game/player/biker.h"

void biker::control_hero_aiming() {}
void biker::control_ene_aiming() {}
