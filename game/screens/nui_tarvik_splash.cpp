/*
 * Runs the splash on one clock, TIMER: the fader clears during the first second, the text fades in
 * from second 5, and the game scene loads once that text's alpha reaches 0.3. Without stored
 * consent the clock is held at 4 until press_confirm_gdpr moves it to 5.
 */
#include "game/screens/nui_tarvik_splash.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/localization.h"
#include "game/screens/alpha_screen.h"

namespace {

// A touch that began this frame, or the first mouse button going down.
bool pointer_went_down() {
    const auto& touches = eng::Input::touches();
    if (!touches.empty() && touches.front().phase == eng::TouchPhase::Began) return true;
    return eng::Input::getMouseButtonDown(0);
}

void set_alpha(eng::Graphic* g, float alpha) {
    if (g) g->color.a = alpha;
}

}  // namespace

void nui_tarvik_splash::start() {
    if (GDPRgo) GDPRgo->setActive(false);
    GDPR = OrvoPrefs::HasKey("gdpr");
    set_alpha(fader.get(), 1);
    if (TXT) TXT->color = eng::Color{0, 0, 0, 0};
    eng::Time::setTimeScale(1);
    // The splash's own texts (the consent panel) in the language chosen on the first screen.
    if (eng::World* w = world())
        if (localization* loc = w->findComponent<localization>(true)) {
            const int lang = OrvoPrefs::GetInt("selected_lang");
            if (OrvoPrefs::HasKey("selected_lang") && lang >= 1 && lang <= loc->language_count()) loc->set_lang_N(lang);
        }
}

void nui_tarvik_splash::update() {
    if (loading_) return;
    // A frame adds at most 0.02 s, so a long hitch cannot jump over a fade.
    TIMER += std::clamp(eng::Time::unscaledDeltaTime(), 0.0f, 0.02f);
    if (TIMER > 4 && !GDPR) {
        TIMER = 4;
        if (GDPRgo && !GDPRgo->activeSelf()) GDPRgo->setActive(true);
    }
    set_alpha(fader.get(), std::clamp(1 - TIMER, 0.0f, 1.0f));
    // Reads the alpha left by an earlier update; loading_ then keeps later updates from loading
    // the scene again.
    if (TXT && TXT->color.a >= 0.3f) {
        loading_ = true;
        eng::Log::info("splash_screen: loading game");
        OrvoPrefs::SetFloat("skip_splash", 0);
        load_scene_saving_store(world(), "game");
        return;
    }
    // At TIMER 5.2 the alpha is 0.2; from 5.3 it stays at 0.3, the loading threshold.
    if (TXT) TXT->color = eng::Color{0, 0, 0, std::clamp(TIMER - 5, 0.0f, 0.3f)};
    // A skip only raises the alpha to the threshold, so the next update does the loading. The
    // key's presence counts, not its value: the 0 stored on loading is enough.
    if (TIMER > 1.5f && pointer_went_down() && OrvoPrefs::HasKey("skip_splash") && GDPR) {
        eng::Log::info("skip");
        if (TXT) TXT->color = eng::Color{0, 0, 0, 0.3f};
    }
}

void nui_tarvik_splash::press_confirm_gdpr() {
    GDPR = true;
    OrvoPrefs::SetInt("gdpr", 1);
    if (GDPRgo) GDPRgo->setActive(false);
    TIMER = 5;
}

ENG_KIND(nui_tarvik_splash)
