#pragma once
// Win conditions of a combat: the base answers false; each kind tests one of the lists the combat
// keeps of what the hero did.
#include <string>

#include "engine/core/Asset.h"
#include "game/tasks/task_combat.h"

class combat_result : public eng::Asset {
public:
    std::string descript;  // editor description
    template <class V> void fields(V& v) { v("descript", descript); }
    virtual void print_condition(task_combat::combat_condition& /*CC*/) {}
    virtual bool check_result(task_combat::combat_condition& /*CC*/) { return false; }
};

// No test of its own: the base answer, so a combat with it never counts as won.
class CR_alive : public combat_result {
public:
    template <class V> void fields(V& v) { combat_result::fields(v); }
};
// Without GO1: any bike captured; with GO1: a bike of that name.
class CR_bike_catched : public combat_result {
public:
    template <class V> void fields(V& v) { combat_result::fields(v); }
    bool check_result(task_combat::combat_condition& CC) override;
};
// The same over the riders seated as passengers.
class CR_host_saved : public combat_result {
public:
    template <class V> void fields(V& v) { combat_result::fields(v); }
    bool check_result(task_combat::combat_condition& CC) override;
};
// The same over the item boxes taken.
class CR_item_catched : public combat_result {
public:
    template <class V> void fields(V& v) { combat_result::fields(v); }
    bool check_result(task_combat::combat_condition& CC) override;
};
