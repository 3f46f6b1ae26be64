#include "game/story/arcade.h"

#include "engine/content/Registration.h"

ENG_KIND(arcade)
