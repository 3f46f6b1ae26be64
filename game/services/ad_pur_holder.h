#pragma once
// The advertisement holder. A feature that grants a reward for watching a rewarded advertisement
// hands the holder the reward and a trigger text and goes on at once; the holder raises its overlay
// group "ad_pur_holder", waits half a second, reports the request, asks the advertisement
// controller for an advertisement, waits up to 30 s for the outcome, shows the success or failure
// glyph for half a second (at least 25 frames) and runs the reward only after success.
//
// Every phase runs on unscaled time, so a request ends while the game is paused; the holder
// touches neither the time scale nor the current screen group. A new request at any moment starts
// over with the new caller's reward; the earlier one is dropped. A passage between screens
// (ad_interstitial) shows nothing and goes straight on with its follow-on action.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class ad_pur_holder : public eng::Behaviour {
public:
    enum class _holder_type : std::int32_t { reward = 1, inerstitial = 2 };  // kept as a number

    // The state glyphs of the icon font: waiting, success, failure.
    static constexpr const char* glyph_wait = "\xCE\x9E";     // Xi
    static constexpr const char* glyph_success = "\xCE\xA5";  // Upsilon
    static constexpr const char* glyph_failure = "\xCE\xA7";  // Chi
    static constexpr const char* group_name = "ad_pur_holder";

    bool debug = false;               // developer switch: every request succeeds without an advertisement
    eng::Ref<eng::GameObject> GO;     // the overlay's screen object; while it is on, Back is ignored
    eng::Ref<eng::Text> TXT;          // the state glyph: waiting, success or failure
    float show_timer = 0;             // seconds left in the show phase
    float hide_timer = 0;             // seconds left in the wait phase
    float fin_timer = 0;              // seconds left in the finish phase
    std::function<void()> EV;         // the current request's reward (run time)
    std::string screen_type;          // "ad_reward" once a rewarded request was made
    _holder_type holder_type{};       // the kind of the current request; written, never read
    std::string rewarded_trigger;     // the current request's trigger, for analytics

    template <class V> void fields(V& v) {
        v("debug", debug)("GO", GO)("TXT", TXT)("show_timer", show_timer)("hide_timer", hide_timer)("fin_timer", fin_timer)
         ("screen_type", screen_type)("holder_type", holder_type)("rewarded_trigger", rewarded_trigger);
    }
    template <class M> static void methods(M& m) { m("show_result", &ad_pur_holder::show_result); }

    // Opens a rewarded request and returns at once; `action` (may be empty) runs only on success.
    void ad_reward(std::function<void()> action, const std::string& trigger);
    // Marks a passage between screens; runs `action` at once (no advertisement is shown).
    void ad_interstitial(const std::function<void()>& action);
    void ad_interstitial() {}
    // The outcome of the advertisement: ends the wait and sets the glyph. May come more than once.
    void show_result(bool success);

    void update() override;
    // The state glyph shown now; empty before any.
    const char* glyph() const { return glyph_ ? glyph_ : ""; }

private:
    // Shows a state glyph; the glyph shown when the finish phase ends decides the reward.
    void set_glyph(const char* glyph);
    const char* glyph_ = nullptr;
};
