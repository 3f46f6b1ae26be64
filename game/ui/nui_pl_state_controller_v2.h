#pragma once
// A state label: a text assembled from print steps, each printed by its print kind (a setting's
// state, a caption, a line break ...). It registers with the player while enabled, so that
// `player.update_pl_state_controller` rebuilds it after anything it shows has changed.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

class nui_pl_state_controller_action;
class coinprice;

class nui_pl_state_controller_v2 : public eng::Behaviour {
public:
    // One print step: the kind that prints it and the parameters it reads.
    struct _prints {
        nui_pl_state_controller_action* NPSC = nullptr;  // none: the step prints nothing
        std::string STR1;
        bool BOOL1 = false;
        bool BOOL2 = false;
        eng::Color CLR1 = eng::Color::black();
        int INT1 = 0;
        coinprice* COINPRICE = nullptr;  // price parameter
        template <class V> void fields(V& v) { v("NPSC", NPSC)("STR1", STR1)("BOOL1", BOOL1)("BOOL2", BOOL2)("CLR1", CLR1)("INT1", INT1)("COINPRICE", COINPRICE); }
    };

    eng::Ref<eng::Text> TXT;
    std::vector<_prints> prints;
    bool updateOnEnable = false;

    template <class V> void fields(V& v) { v("TXT", TXT)("prints", prints)("updateOnEnable", updateOnEnable); }
    template <class M> static void methods(M& m) { m("UpdateTXT", &nui_pl_state_controller_v2::UpdateTXT); }

    // Joins what every step with a kind prints, in order, into TXT.
    void UpdateTXT();
    // Gives TXT's text the room of the label's buffer, for a label first rebuilt mid-ride.
    void make_room();

    void onEnable() override;
    void onDisable() override;

    // The label is rebuilt while the ride runs: its text has room for a usual label from the start.
    nui_pl_state_controller_v2() { text_.reserve(128); }

private:
    std::string text_;  // reused between rebuilds
};
