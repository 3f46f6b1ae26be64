/*
 * Loads the named scene from the first update that finds a name; done_ is set beforehand, so later
 * frames do nothing.
 */
#include "game/screens/scene_forward.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/screens/alpha_screen.h"

void scene_forward::update() {
    if (done_ || scene.empty()) return;
    done_ = true;
    eng::Log::info("scene_forward: loading " + scene);
    load_scene_saving_store(world(), scene.c_str());
}

ENG_KIND(scene_forward)
