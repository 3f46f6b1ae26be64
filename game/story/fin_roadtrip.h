#pragma once
// The finish screen of a road trip, the component of the screen group "fin_roadtrip". While it
// shows (`appear`) the hero's bike rides on by itself to the side of the road (`side`) and stops,
// the camera's finish view swings toward that side, and the statistics panel counts up the gold
// collected in the ride; then the Next button takes the ride on. Coins count into the "collected"
// line all through the ride.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class bike;
class nui_pl_state_controller_v2;

class fin_roadtrip : public eng::Behaviour {
public:
    eng::Ref<nui_pl_state_controller_v2> NPSC2;  // the player's lines (coins, lives), refreshed at the opening
    float appear_culldown = 0;       // the count-up's pause timer
    bool appear = true;              // the screen comes in and shows; false once the ride goes on
    bool without_hero_mod = false;   // the screen leaves the hero's bike alone
    float without_hero_mod_timer = 0;
    eng::Ref<eng::GameObject> ICO;
    eng::Ref<eng::GameObject> stats_GO;         // the statistics panel
    eng::Ref<eng::Transform> stats_TR;          // its transform (scaled in before it counts)
    eng::Ref<eng::GameObject> stats_gold_GO;    // the gold sub-panel and its text
    eng::Ref<eng::Text> stats_gold_TXT;
    float cur_statline_phase = 0;    // progress of the line's count-up, 0..1
    float bike_angl = -200;          // the lean show's value
    float side = 1.5f;               // the side of the road the hero stops on (+z: his left)
    eng::Ref<eng::GameObject> next_btn;
    int collected_gold = 0;  // the "collected" gold line of this ride
    static constexpr int kCoinsPerLogLine = 10;

    template <class V> void fields(V& v) {
        v("NPSC2", NPSC2)("appear_culldown", appear_culldown)("appear", appear)("without_hero_mod", without_hero_mod)
         ("without_hero_mod_timer", without_hero_mod_timer)("ICO", ICO)("stats_GO", stats_GO)("stats_TR", stats_TR)
         ("stats_gold_GO", stats_gold_GO)("stats_gold_TXT", stats_gold_TXT)("cur_statline_phase", cur_statline_phase)
         ("bike_angl", bike_angl)("side", side)("next_btn", next_btn)("collected_gold", collected_gold);
    }
    template <class M> static void methods(M& m) { m("press_next", &fin_roadtrip::press_next); }

    // Empties the statistics lines (the lines come with the finish screen).
    void reset_statlines() { collected_gold = 0; }
    // Counts coins into the "collected" gold line. Until the finish screen counts its lines into
    // the player's gold, the coins go into the gold statistic at once.
    void add_statline_collected_gold(int count);
    // The count of the "collected" gold line; 0 without one.
    int get_statline_collected_gold() const { return collected_gold; }

    // The screen opens: the message window goes, the music fades, the hero's bike is handed to
    // the autopilot toward the side of the road he rides on.
    void onEnable() override;
    // After every other step of the frame: the coming in while `appear`, else the way back.
    void lateUpdate() override;
    // The ride goes on into the next road trip on the same road: the bike is steered back.
    void disapear();
    // The Next button: the lines are reset, the top strip removed, and the event controller
    // takes the ride on.
    void press_next();

private:
    void control_appear(float dt);
    void control_disappear(float dt);
    // The bike still rides: once it is back on the ground the finish view takes the camera and
    // the bike stops.
    void waiting4menu(bike& B);
    // The bike leans over beside the road as it comes to a stand.
    void lean_show(bike& B, float dt);
    // One frame of the count-up of the "collected" line; when it is done, the road trip is booked
    // and the Next button shows.
    void update_stat(float dt);
    static bike* hero_bike();
};
