#include "game/enemies/gun_props.h"

#include "engine/content/Registration.h"

ENG_KIND(gun_props)
