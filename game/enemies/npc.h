#pragma once
// A combatant (enemy biker, jeep, boss) of a combat record. For now: its living object, its kind
// test, its entry in the player's combatant registry while enabled, and the explosion of its bike
// when it is disabled dead; its death message is still empty.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class obj;

class npc : public eng::Behaviour {
public:
    eng::Ref<obj> OBJ;  // the combatant's living object; the one on its own object when unset
    template <class V> void fields(V& v) { v("OBJ", OBJ); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    virtual bool is_jeep() const { return false; }
    void SentDeathMsg() {}
};
