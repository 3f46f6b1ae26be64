#include "game/player/cam.h"

#include "game/player/cam_collider.h"
#include "engine/content/Registration.h"
#include "engine/platform/Screen.h"

void cam::ManualStart() {
    default_resolution = resolution = eng::Screen::currentResolution();
}

ENG_KIND(cam)
