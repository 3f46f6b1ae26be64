#include "game/ui/nui_blink_object.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

void nui_blink_object::onEnable() { time = 0; }

void nui_blink_object::update() {
    eng::Text* t = TEXT.get();
    if (!t) return;
    const float wrap = 10 * time_scale;
    // A time scale of 0 stops the clock (and has nothing to wrap into).
    if (wrap != 0) time = eng::math::repeat(time + eng::Time::unscaledDeltaTime() * time_scale, wrap);
    const bool on = std::sin(time) > 0;
    if (t->enabled() != on) t->setEnabled(on);
}

ENG_KIND(nui_blink_object)
