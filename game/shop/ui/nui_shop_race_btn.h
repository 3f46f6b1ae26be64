#pragma once
// The race button of the pre-race bike choice: the race is offered only for an open bike whose
// level does not exceed the speed limit; a slower bike races with a warning.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class nui_shop_race_btn : public eng::Behaviour {
public:
    eng::Ref<eng::Text> descript;
    eng::Ref<eng::Text> ICO;                   // the button's glyph
    eng::Ref<eng::GameObject> press2race;      // the start-race button
    eng::Ref<eng::GameObject> bike_quoterbox;  // kept hidden
    eng::Ref<eng::GameObject> speed_danger;    // the bike is slower than the speed limit

    template <class V> void fields(V& v) {
        v("descript", descript)("ICO", ICO)("press2race", press2race)("bike_quoterbox", bike_quoterbox)("speed_danger", speed_danger);
    }
    template <class M> static void methods(M& m) { m("press_race", &nui_shop_race_btn::press_race); }

    // Whether a bike of `level`, open or not, may race at `speed_limit`.
    static bool can_race(int level, int speed_limit, bool open) { return speed_limit >= level && open; }

    // Bound to press2race: plays the place menu's selected race.
    void press_race();

    void onEnable() override;
    void update() override;
    void onDisable() override;
};
