// The jeep's drive model: no vehicle physics, the driving transform moves kinematically from the
// living object's velocity.
#include "game/enemies/ene_jeep.h"

void ene_jeep::control_drive() {}
void ene_jeep::control_dirt() {}
void ene_jeep::control_top_part() {}
