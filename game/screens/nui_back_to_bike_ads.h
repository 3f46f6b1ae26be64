#pragma once
// The second-chance offer after a knock-off with no life left (the screen group
// "back_to_bike_ads"). A countdown of about five seconds of real time runs while the player may
// buy the hero back onto his bike by watching an advertisement or paying coins; when it runs out
// the fail screen follows. Outside trial mode one extra life is granted per road trip: a second
// knock-off goes straight to the fail screen. An event in trial mode offers a free life instead
// and no countdown. While the offer shows during a race, the race stands still.
//
// The component sits on the group's screen object, so showing the group runs the set-up and
// hiding it the clean-up; its buttons are bound to the operations below in the scene.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace eng {
class Text;
}

class nui_back_to_bike_ads : public eng::Behaviour {
public:
    static constexpr float countdown_seconds = 5.49f;  // reads 5 at once, thanks to the half-even rounding
    static constexpr const char* infinity = "\xE2\x88\x9E";  // the frozen or endless countdown
    static constexpr const char* fail_group = "fail_roadtrip";
    // Real seconds the offer is up before it takes a press: a tap meant for the road, or made as
    // the offer opens, must not choose for the player.
    static constexpr float appear_seconds = 0.5f;

    eng::Ref<eng::Text> timer;          // the countdown display, or the infinity sign
    float timer_time = 0;               // seconds of real time left on the countdown
    eng::Color cRED = eng::Color::red();      // the countdown's colour outside trial mode
    eng::Color cGREEN = eng::Color::green();  // the infinity sign's colour in trial mode
    bool stop_timer = false;            // the countdown and its display are frozen
    eng::Ref<eng::GameObject> btn_trial;  // the free life of trial mode
    eng::Ref<eng::GameObject> btn_ad;     // the advertisement
    eng::Ref<eng::GameObject> btn_coin;   // the coin price
    eng::Ref<eng::GameObject> exitBTN;    // shown once the player has chosen; its action is bound in the scene

    template <class V> void fields(V& v) {
        v("timer", timer)("timer_time", timer_time)("cRED", cRED)("cGREEN", cGREEN)("stop_timer", stop_timer)("btn_trial", btn_trial)
         ("btn_ad", btn_ad)("btn_coin", btn_coin)("exitBTN", exitBTN);
    }
    template <class M> static void methods(M& m) {
        m("skip_btn", &nui_back_to_bike_ads::skip_btn)("btn_press_ad", &nui_back_to_bike_ads::btn_press_ad)
         ("btn_press_coin", &nui_back_to_bike_ads::btn_press_coin)("btn_press_extralife", &nui_back_to_bike_ads::btn_press_extralife)
         ("get_extralife", &nui_back_to_bike_ads::get_extralife)("update_timer", &nui_back_to_bike_ads::update_timer)
         ("btn_exit", &nui_back_to_bike_ads::btn_exit);
    }

    // Whether the held task is the race (its copy is named "racing").
    static bool holded_task_is_racing();
    // Whether the running event plays in trial mode.
    static bool trial_mode();

    // A tap on the background: a second less, never below 0.1 s, so a tap alone never ends it.
    void skip_btn();
    // Asks the ad holder for an advertisement whose reward is the extra life; the offer freezes.
    void btn_press_ad();
    // Pays "extralife_cost" coins for the extra life; with too few coins the shop remembers the
    // sum and the player is told; without that price nothing is sold. The offer freezes.
    void btn_press_coin();
    // Trial mode's free life.
    void btn_press_extralife();
    // The extra life: its sound, the flag that spends it (not in trial mode), the hero back on the bike.
    void get_extralife();
    // The exit button: the player gives up, the fail screen follows.
    void btn_exit();
    // The countdown in whole seconds, halves to the even number; trial mode keeps its sign.
    void update_timer();

    // The set-up each time the group is shown.
    void onEnable() override;
    // A race runs on when the offer goes.
    void onDisable() override;
    // The countdown on real time.
    void update() override;

    // Whether the offer has been up long enough to take a press.
    bool takes_presses() const { return shown_for_ >= appear_seconds; }

private:
    // Reports the crash with no life left, then shows the fail screen.
    void to_fail_screen();
    // Freezes the countdown at the infinity sign and offers the way out.
    void freeze();
    void show_exit(bool on);
    static void report(const char* action);
    int shown_seconds_ = -1;  // the number the display shows; -1: something else
    float shown_for_ = 0;     // real seconds since the offer opened
    // False, with a log line, for a press that comes before the offer has appeared.
    bool press_taken(const char* what) const;
};
