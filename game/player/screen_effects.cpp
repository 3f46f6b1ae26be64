/*
 * Shows a screen flash by running one preset's colour gradient over the image. Each show sets
 * phase back to 0 and paints the first colour at once, so a flash asked for during another
 * replaces it. update then samples the gradient before moving phase on, and hides the object once
 * phase is past 1.
 */
#include "game/player/screen_effects.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"

void screen_effects::show_se(const std::string& name) {
    for (screen_effects_preset* p : se_presets)
        if (p && p->name == name) {
            show_se(p);
            return;
        }
}

void screen_effects::show_se(screen_effects_preset* preset) {
    if (!preset) return;
    phase = 0;
    se_preset = preset;
    if (IM) IM->material = preset->additive_mat ? additive_mat : nullptr;
    if (GO) GO->setActive(true);
    if (IM) IM->color = preset->color.evaluate(0);
}

// With se_preset null the call ends in the overload's null test.
void screen_effects::show_se() { show_se(se_preset); }

void screen_effects::update() {
    screen_effects_preset* p = se_preset;
    if (!p || (GO && !GO->activeSelf())) return;
    if (IM) IM->color = p->color.evaluate(phase);
    phase += p->hide_speed * (p->unscaled_time ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime());
    if (phase > 1 && GO) GO->setActive(false);
}

ENG_KIND(screen_effects)
ENG_KIND(screen_effects_preset)
