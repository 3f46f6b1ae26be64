/*
 * Notes the clock at awake and compares against it at focus changes.
 */
#include "game/core/OnFocusMonitor.h"

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

void OnFocusMonitor::awake() { scene_start_time_ = eng::Time::clock().time; }

// The argument is ignored: losing and gaining focus both count.
void OnFocusMonitor::onApplicationFocus(bool) {
    if (eng::Time::clock().time - scene_start_time_ > reload_after_seconds)
        if (eng::World* w = world()) w->loadScene("splash_screen");
}

ENG_KIND(OnFocusMonitor)
