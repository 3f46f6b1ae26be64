#pragma once
// The splash scene's one script: the splash picture fades in from a full-screen cover, the
// player is asked once for consent (the splash waits at 4 s until given), a loading text fades in
// from 5 s and the game scene loads once the text is up (5.3 s). A player who has given consent
// and reached the game before may tap after 1.5 s to load at once. The splash's time is real time
// taken at most 0.02 s a frame, so a slow device sees every step of it.
//
// Keys of the scene's own save store: "gdpr" (1: consent given) and "skip_splash" (its presence
// marks that the game scene has been loaded before).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class nui_tarvik_splash : public eng::Behaviour {
public:
    float TIMER = 0;                 // splash time, advanced by at most 0.02 s per frame
    eng::Ref<eng::Image> fader;      // the full-screen cover, alpha 1 to 0 over the first second
    eng::Ref<eng::Text> TXT;         // the loading text; once its alpha reaches 0.3 the game loads
    bool GDPR = false;               // consent has been given
    eng::Ref<eng::GameObject> GDPRgo;  // the consent panel with its confirm button

    template <class V> void fields(V& v) { v("TIMER", TIMER)("fader", fader)("TXT", TXT)("GDPR", GDPR)("GDPRgo", GDPRgo); }
    template <class M> static void methods(M& m) { m("press_confirm_gdpr", &nui_tarvik_splash::press_confirm_gdpr); }

    void start() override;
    void update() override;

    // The consent panel's confirm button: consent stored, the panel gone, the loading text next.
    void press_confirm_gdpr();

private:
    bool loading_ = false;
};
