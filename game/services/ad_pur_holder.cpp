#include "game/services/ad_pur_holder.h"

#include "engine/content/Registration.h"

ENG_KIND(ad_pur_holder)
