#pragma once
// Shows a random picture each time it is enabled.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Image;
}

class develop_greetings : public eng::Behaviour {
public:
    eng::Ref<eng::Image> IMG;
    std::vector<std::string> SPRITES;

    template <class V> void fields(V& v) { v("IMG", IMG)("SPRITES", SPRITES); }

    void onEnable() override;
};
