#pragma once
// A combatant (enemy biker, jeep, boss) of a combat record. For now its living object and its
// kind test; its death message comes with the combats.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class obj;

class npc : public eng::Behaviour {
public:
    eng::Ref<obj> OBJ;  // the combatant's living object

    template <class V> void fields(V& v) { v("OBJ", OBJ); }

    virtual bool is_jeep() const { return false; }
    void SentDeathMsg() {}
};
