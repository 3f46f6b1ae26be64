#pragma once
// The actions that tie a combat script to the task slots and to the end of a road trip: they
// start, hold and finish tasks, test for a loss, raise the finish screen, move arcade mode on,
// name the current challenge and play an in-ride cut-scene. All but the loss test and the
// cut-scene act in their start and move the script on there.
#include "game/tasks/combat_actions.h"

// Starts the task asset TASK in the active slot. A combat found there moves to the held slot
// first (so it goes on with its script beside a plain task); any other task there is finished
// without success. Without TASK the script only moves on.
class CA_start_task : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.TASK ? "" : "TASK"; }
};

// Finishes the held slot (BOOL1) or the active one, with success BOOL2. A combat that finishes
// its own slot this way ends there: the rest of its script never runs.
class CA_end_task : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Moves the active task to the held slot; the task held before is let go without its end step.
class CA_hold_active_task : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Tests the loss condition STR1 and moves on when it passes: "no_item_catched" asks for any item
// box taken during the combat, "no_item_catched_NAME" for a box of the object name NAME,
// "no_backbiker" for a passenger on the hero's bike. On a loss the hero can no longer
// crash and stops riding, every screen group hides and the "lose_msg" message shows the text
// STR2; two seconds of scaled time later the message closes and the fail screen shows, once.
// The script stays on this record for good after a loss.
class CA_check_lose : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    // Moves on when the condition STR1 holds, else loses. A text that names no condition holds
    // (and is logged): it is no reason to end a ride.
    void check_conditions(ACT_t& ACT);
    void lose(ACT_t& ACT);
};

// Ends the road trip: an event that skips its finish screen moves straight on to its next road
// trip; otherwise the finish screen shows.
class CA_fin_roadtrip : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Shows the finish screen.
class CA_show_finscreen : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Arcade mode moves to its next level.
class CA_next_arcade_lvl : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// The game event gEVENT becomes the combat's current challenge (arcade mode clears it when that
// event arrives; the repeat action can wait on it).
class CA_request_challange : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Plays the in-ride cut-scene CUTSCENE and moves on once it has finished; meanwhile the
// combatants keep their places. Without CUTSCENE the script only moves on.
class CA_combat_cutscene : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.CUTSCENE ? "" : "CUTSCENE"; }
};

// Three steps that only move the script on.
class CA_request_cutscene : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
};

class CA_fast_trevel_to_place : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
};

class CA_fin_story_challange : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
};
