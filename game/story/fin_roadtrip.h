#pragma once
// The finish screen of a road trip, the component of the screen group "fin_roadtrip".
//
// While the ride runs, coins count into its statistics lines. When the screen opens, the rewards
// of the road trip (and an arcade finish's heroism) join them; the hero's bike rides on by itself
// until it is on the ground, stops beside the road (`side`) and leans over; the road ahead is
// cleared and the statistics panel counts each line up into the player's statistics, one third of
// a second a line. After the last line the road trip is booked and the Next button takes the ride
// on. A line is booked into progress once however often the screen reopens over it.
//
// Over a place's cut-scene stage the screen closes the bottle shooter, not a road trip: its title
// and the line under it name the game and the bottles broken, and the player's lines stand beside
// the hero, who stands mid-screen there.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Text;
}
class bike;
class get_string;
class item_type;
class nui_pl_state_controller_v2;

class fin_roadtrip : public eng::Behaviour {
public:
    // One statistics line: the statistic it feeds, its label, its amount, and how much of it this
    // showing has counted. `booked` is how much has gone into the player's statistics since the
    // lines were last reset, so that a reopened screen counts up again without booking twice.
    struct _statline {
        item_type* type = nullptr;
        std::string id;
        int count = 0;
        int old_count = 0;
        int booked = 0;
        template <class V> void fields(V& v) {
            v("type", type)("id", id)("count", count)("old_count", old_count)("booked", booked);
        }
    };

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
    eng::Ref<eng::GameObject> stats_heroism_GO; // the heroism sub-panel and its text
    eng::Ref<eng::Text> stats_heroism_TXT;
    int cur_statline = 0;            // the line being counted
    float cur_statline_phase = 0;    // progress of that line's count-up, 0..1
    std::vector<_statline> statlines;
    float bike_angl = -200;          // the lean show's value
    float side = 1.5f;               // the side of the road the hero stops on (+z: his left)
    eng::Ref<eng::GameObject> next_btn;
    bool statlines_booked = false;   // the road trip of these lines is booked (run time)
    bool rewards_added = false;      // the rewards have joined these lines (run time)
    eng::Ref<eng::Text> won_TXT;     // the line under the title that names the win
    std::string won_by;              // the goal event this ride last reached, when it has a caption (run time)
    // Over the bottle shooter's stage: the player's lines' anchored position (x away from the
    // centre, on the side opposite the panel), size and font size, clear of the hero.
    eng::Vec2 lines_beside_hero_pos{220, 140};
    eng::Vec2 lines_beside_hero_size{300, 110};
    float lines_beside_hero_font = 26;
    static constexpr int kCoinsPerLogLine = 10;
    static constexpr const char* kTitle = "fin_title";                 // a road trip's title
    static constexpr const char* kTitleBottles = "fin_title_bottles";  // the bottle shooter's
    static constexpr const char* kBottlesBroken = "fin_bottles_broken";

    template <class V> void fields(V& v) {
        v("NPSC2", NPSC2)("appear_culldown", appear_culldown)("appear", appear)("without_hero_mod", without_hero_mod)
         ("without_hero_mod_timer", without_hero_mod_timer)("ICO", ICO)("stats_GO", stats_GO)("stats_TR", stats_TR)
         ("stats_gold_GO", stats_gold_GO)("stats_gold_TXT", stats_gold_TXT)("stats_heroism_GO", stats_heroism_GO)
         ("stats_heroism_TXT", stats_heroism_TXT)("cur_statline", cur_statline)("cur_statline_phase", cur_statline_phase)
         ("statlines", statlines)("bike_angl", bike_angl)("side", side)("next_btn", next_btn)
         ("statlines_booked", statlines_booked)("rewards_added", rewards_added)("won_TXT", won_TXT)("won_by", won_by)
         ("lines_beside_hero_pos", lines_beside_hero_pos)("lines_beside_hero_size", lines_beside_hero_size)
         ("lines_beside_hero_font", lines_beside_hero_font);
    }
    template <class M> static void methods(M& m) { m("press_next", &fin_roadtrip::press_next); }

    // A new, empty set of lines: an event starts, the ride is reset, the screen moves on. The win
    // they were for is forgotten with them.
    void reset_statlines();
    // A goal was reached in this ride (a game event with a caption "fin_won_" + its name): the
    // screen names it when it opens.
    void goal_reached(std::string_view name);
    // The screen shows over a place's cut-scene: the bottle shooter was won there.
    static bool over_place_cutscene();
    // The text identifier of the title the screen shows now.
    static const char* title_id() { return over_place_cutscene() ? kTitleBottles : kTitle; }
    // A goal event's caption identifier is this prefix and the event's name.
    static constexpr std::string_view kWonCaptionPrefix = "fin_won_";
    // Adds count to the line (type, id), or appends that line.
    void add_statline(item_type* type, const std::string& id, int count);
    // The same with the type looked up by name (no type when none has that name).
    void add_statline(const std::string& typeST, const std::string& id, int count);
    // Coins picked up: the floating coin text, then the "collected" gold line. The coins reach
    // the player's gold only when the finish screen counts them.
    void add_statline_collected_gold(int count);
    // The line of the type named typeST with that id; an empty line, not in the list, without one.
    _statline get_statline(const std::string& typeST, const std::string& id) const;
    // The count of the "collected" gold line; 0 without one.
    int get_statline_collected_gold() const;

    // The goal a ride reaches is written into won_by mid-ride: it has room from the start.
    fin_roadtrip() { won_by.reserve(48); }

    // The screen opens: the lines are prepared, the message window goes, the music fades, the
    // hero's bike is handed to the autopilot toward the side of the road he rides on.
    void onEnable() override;
    // After every other step of the frame: the coming in while `appear`, else the way back.
    void lateUpdate() override;
    // The ride goes on into the next road trip on the same road: the bike is steered back.
    void disapear();
    // The Next button: back to a place's cut-scene, or the lines are reset, the top strip removed,
    // and the event controller takes the ride on.
    void press_next();
    // Gives the texts the screen writes as it opens (its title, the win's caption, the player's
    // lines) room for their longest, once at the hub's creation: it opens in a ride's last frame.
    void prepare_texts();

private:
    // The line set of an opening: old counts cleared, the arcade and road-trip rewards added, the
    // lines ordered gold, heroism, the rest.
    void prepare_statlines();
    void control_appear(float dt);
    void control_disappear(float dt);
    // The bike still rides or lies crashed: a crashed hero is put back on the road; once the bike
    // is back on the ground the finish view takes the camera and the bike stops.
    void waiting4menu(bike& B);
    // The bike leans over beside the road as it comes to a stand.
    void lean_show(bike& B, float dt);
    // The first reveal of the panel: the hero's smiles (not without him), the road ahead cleared
    // around the bike, its effects ended.
    void reveal(bike* B, bool heroless);
    // One frame of the count-up; when every line is counted, the road trip is booked and the Next
    // button shows.
    void update_stat(float dt);
    static bike* hero_bike();
    // The line under the title: the goal this ride reached, or the bottles the shooter broke.
    void name_the_win(bool bottles);
    // The player's lines stand where the ride has them, or beside the hero on the shooter's stage.
    void place_lines(bool bottles);

    // The lines' position, size and font size as authored, kept from the first opening.
    struct lines_layout {
        eng::Vec2 pos, size;
        float font = 0;
    };
    std::optional<lines_layout> authored_lines_;
};

// The title of the finish screen's top strip: on every showing it asks the screen which title
// stands there (a road trip's or the bottle shooter's).
class fin_roadtrip_title : public eng::Behaviour {
public:
    eng::Ref<get_string> STR;  // the strip's title text
    template <class V> void fields(V& v) { v("STR", STR); }
    void onEnable() override;
};
