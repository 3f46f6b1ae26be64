#include "game/player/cam_collider.h"

#include "engine/content/Registration.h"

ENG_KIND(cam_collider)
