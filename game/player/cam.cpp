#include "game/player/cam.h"

#include "game/player/cam_collider.h"
#include "engine/content/Registration.h"
#include "engine/platform/Screen.h"

void cam::ManualStart() {
    resolution = {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

ENG_KIND(cam)
