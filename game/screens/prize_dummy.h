#pragma once
// A won race's prize, opened on the cut-scene stage. The prize-box template carries this
// component; when a copy of it is created (a cut-scene step puts it on the stage) it opens one
// prize at once: the next race reward the player does not own yet, shown off on the stage and
// offered in the shop next time, or, once the countdown of reward prizes has run out, a box of
// three surprises and a new countdown. Either way one waiting prize is used up and the progress
// is saved.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class prize_dummy : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> x3box;  // the model shown for the box of three surprises

    template <class V> void fields(V& v) { v("x3box", x3box); }

    // Opens the box of three surprises: +3 surprises and a new countdown of 1 to 3 reward prizes.
    void add_x3box();
    // Puts a copy of the model on the stage as an inert actor rising from the bottom row, posed by
    // its kind, and books the prize as opened.
    void openGO(eng::GameObject* GO);

    void start() override;
};
