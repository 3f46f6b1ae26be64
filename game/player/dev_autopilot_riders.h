#pragma once
// Developer ride company: once the hero starts riding, a few computer riders on their own bikes
// ride beside him on autopilot (random lanes, lane changes, obstacle casts), so the autopilot and
// the bike contact can be watched before races and enemy bikers exist. A rider that crashed or
// fell far from the hero is put back on the road beside him. With `hero_too` the hero's bike rides
// on autopilot as well (it only follows its lane, as the hero's bike does in scripted sequences)
// and takes the back-to-bike offer by himself after a knock-off; a held steering key moves the lane
// he follows.
// Not game logic: made by the command line (`--autopilot-bikes N`, `--autopilot-hero`).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class bike;
class biker;

class dev_autopilot_riders : public eng::Behaviour {
public:
    int count = 3;                                                  // riders to bring
    std::vector<std::string> riders = {"biker_nomad", "biker_ghost"};  // rider templates, in turn
    std::vector<std::string> models = {"bike_dune", "bike_raven"};     // their bike templates
    float spacing = 2.5f;        // x between riders, the first this far ahead of the hero
    float far_from_hero = 40;    // a rider further away in x than this is put back
    float crashed_wait = 2;      // seconds a crashed rider lies before he is put back
    bool log_lanes = true;       // a log line at each lane change
    bool hero_too = false;       // the hero's bike follows a lane of its own as well (no press needed)

    template <class V> void fields(V& v) {
        v("count", count)("riders", riders)("models", models)("spacing", spacing)("far_from_hero", far_from_hero)
         ("crashed_wait", crashed_wait)("log_lanes", log_lanes)("hero_too", hero_too);
    }

    void update() override;

    // The riders brought so far (their bikes once seated).
    struct company {
        eng::Ref<biker> rider;
        float lane = 0;          // the autopilot lane last seen
        float crashed_for = 0;   // seconds the bike has been a loose body
        bool started = false;    // the autopilot was switched on
    };
    const std::vector<company>& company_list() const { return company_; }

private:
    void bring_riders(float hero_x);
    // Seats a rider beside the hero at slot `i` and switches the autopilot on.
    void put_beside_hero(company& c, int i, float hero_x);
    std::vector<company> company_;
    bool brought_ = false;
    float hero_offer_for_ = 0;  // seconds the hero's back-to-bike offer has been shown
};
