#pragma once
// Runs a rewarded advertisement for a caller; for now its object.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ad_pur_holder : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;  // active while an advertisement runs

    template <class V> void fields(V& v) { v("GO", GO); }
};
