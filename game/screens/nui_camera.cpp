#include "game/screens/nui_camera.h"

#include "engine/content/Registration.h"

ENG_KIND(nui_camera)
