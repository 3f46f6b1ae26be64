#pragma once
// The actions a combat script uses to take over the bikes: the autopilot, riding on or rolling
// out, immunity to crashes, a new bike for an enemy rider and a new maximum life. STR1 names the
// target: "hero" the hero's bike where the kind allows him, else the first living rider of that
// name among the combat's records. Each acts in its start and moves the script on there; a name
// that matches nobody changes nothing.
#include "game/tasks/combat_actions.h"

class bike;

// The bike of the hero (STR1 "hero", when `with_hero`) or of the first record named STR1 whose
// combatant rides and lives; null when none qualifies.
bike* rider_control_target(task_combat& C, const std::string& name, bool with_hero = true);

// BOOL1 true starts the target bike's autopilot (BOOL2 the simple one, BOOL3 a random side
// offset), which also makes it ride; false switches the autopilot off.
class CA_set_autopilot : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// BOOL1 true makes the target bike ride forward; false lets it roll out.
class CA_start_ride : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// BOOL1 true keeps hits from crashing the target bike; false lets them again.
class CA_ignor_crash : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// Seats the rider of the first record named STR1 (living or not) on a bike of the template GO1
// from the pool; the old bike goes. A record without a rider, or no template, changes nothing.
class CA_assign_bike : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }
};

// Gives the first living rider named STR1 the maximum life INT1 and fills it to that.
class CA_set_life : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};
