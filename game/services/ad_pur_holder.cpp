#include "game/services/ad_pur_holder.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"

void ad_pur_holder::ad_interstitial(const std::function<void()>& action) {
    eng::Log::info("ad_interstitial: no advertisement between screens, going on");
    if (action) action();
}

ENG_KIND(ad_pur_holder)
