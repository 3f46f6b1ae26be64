#pragma once
// Reloads the first scene when the application's focus changes after twelve hours of game time
// in the current game scene (a long-running session starts fresh).
#include "engine/core/Behaviour.h"

class OnFocusMonitor : public eng::Behaviour {
public:
    static constexpr double reload_after_seconds = 43200.0;

    template <class V> void fields(V&) {}

    void awake() override;
    void onApplicationFocus(bool focused) override;

private:
    // Scaled game time when this scene started: measuring from here, and not from the start of
    // the application, keeps a reloaded game from reloading again at every later focus change.
    double scene_start_time_ = 0.0;
};
