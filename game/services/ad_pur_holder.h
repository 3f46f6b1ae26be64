#pragma once
// The advertisement holder. Rewarded advertisements run in its object; a passage between screens
// (leaving a ride) shows nothing here and goes straight on with its follow-on action.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ad_pur_holder : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;  // active while an advertisement runs

    template <class V> void fields(V& v) { v("GO", GO); }

    // Marks a passage between screens; runs `action` at once (no advertisement is shown).
    void ad_interstitial(const std::function<void()>& action);
};
