#include "game/screens/nui_camera.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/story/arcade.h"
#include "game/tasks/task_controller.h"
#include "game/world/road_builder.h"

void nui_camera::collect_photo_tags() {
    photo_tags.clear();
    road_builder* BLD = G::get(&G::BLD);
    task_controller* TASK = G::get(&G::TASK);
    if (!BLD || !TASK || BLD->on_road > BLD->on_road_check_photo_tags) return;
    for (const task* t : {TASK->holded_task.get(), TASK->active_task.get()})
        if (t)
            for (const std::string& tag : t->tags) photo_tags.push_back("spec_photo_" + tag);
}

void nui_camera::shot() {
    collect_photo_tags();
    // Each subject of the shot is a game event, reported once however often it is listed.
    arcade* A = G::get(&G::ARCADE);
    for (size_t i = 0; A && i < photo_tags.size(); ++i)
        if (std::find(photo_tags.begin(), photo_tags.begin() + static_cast<std::ptrdiff_t>(i), photo_tags[i]) == photo_tags.begin() + static_cast<std::ptrdiff_t>(i))
            A->challenge_event(photo_tags[i]);
    eng::Log::info("photo camera: shot with " + std::to_string(photo_tags.size()) + " tags (no photo screen yet)");
}

ENG_KIND(nui_camera)
