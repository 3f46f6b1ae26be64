#include "game/ui/nui_mission_lable.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/ui/nui.h"

namespace {
constexpr float kRevealSpeed = 0.3f;  // a full reveal and exit takes about 3.3 s

void set_mask_width(eng::RectTransform* mask, float width) {
    if (mask) mask->sizeDelta = {width, nui_mission_lable::kMaskHeight};
}
}  // namespace

void nui_mission_lable::onEnable() {
    const event_controller* EV = G::get(&G::EVENT);
    if (const s_event* ev = EV ? EV->current : nullptr) {
        phase = 0;
        set_mask_width(maskRT.get(), 0);
        if (lableTXT && ev->TYPE) lableTXT->color = ev->TYPE->color;
        eng::Log::info("mission label reveals: " + ev->get_lable());
    }
    // An empty localised title reads "$": nothing to reveal.
    if (lableTXT && lableTXT->text == "$" && GO) GO->setActive(false);
}

void nui_mission_lable::update() {
    phase += kRevealSpeed * eng::Time::unscaledDeltaTime();
    // Over a pause or the perk roulette the label waits at its exit.
    if (phase > exit_phase)
        if (const nui* ui = G::get(&G::NUI); ui && (ui->cur_group == "pause" || ui->cur_group == "roulette_perks"))
            phase = exit_phase;
    set_mask_width(maskRT.get(), phaseCURVE.evaluate(phase));
    if (phase > 1 && GO) GO->setActive(false);
}

void nui_mission_lable::exit_pause() {
    if (phase < exit_phase) phase = exit_phase;
}

ENG_KIND(nui_mission_lable)
