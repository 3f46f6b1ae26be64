#pragma once
// Decides which item box may appear next (hub field LOOT): per-box cooldowns counted in road
// sections and a gap after each box handed out.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/world/item_box.h"

class loot_scheme;

class loot_controller : public eng::Behaviour {
public:
    struct _loot {
        eng::Ref<item_box> iBOX;
        int culldown = 0;
        int culldown_need = 3;
        template <class V> void fields(V& v) { v("iBOX", iBOX)("culldown", culldown)("culldown_need", culldown_need); }
    };

    loot_scheme* ls_standart = nullptr;
    int available_loot = -1;
    std::vector<_loot> loots;
    float add_culldown = 0;

    template <class V> void fields(V& v);

    // Rebuilds the live list from the scheme in force, keeping the counts of kinds it names again.
    void sync_loot_scheme();
    // One road section has ended: every box's cooldown advances.
    void culldown_step();
    // Whether a box is ready (and which one, kept in available_loot).
    bool check_available_loot();
    // The box chosen by the last successful check, or null.
    item_box* get_available_loot();

    void start() override;
    void update() override;

private:
    // The scheme of the running event's current road trip, else the standard one.
    loot_scheme* scheme_in_force() const;
    std::vector<_loot> rebuilt_;  // reused by sync_loot_scheme
};

class loot_scheme : public eng::Asset {
public:
    std::vector<loot_controller::_loot> loots;
    template <class V> void fields(V& v) { v("loots", loots); }
};

template <class V> void loot_controller::fields(V& v) {
    v("ls_standart", ls_standart)("available_loot", available_loot)("loots", loots)("add_culldown", add_culldown);
}
