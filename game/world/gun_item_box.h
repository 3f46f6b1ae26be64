#pragma once
// Makes a gun-upgrade box pick, when it appears, which gun property it raises: lower levels are
// likelier; with every level at its top the box shows "MAX" and changes nothing.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/world/item_box.h"

class gun_item_box : public eng::Behaviour {
public:
    eng::Ref<item_box> iBOX;
    template <class V> void fields(V& v) { v("iBOX", iBOX); }

    // Room for every candidate (the attempts and up to six of each level), made with the box.
    gun_item_box() { list_.reserve(32); }

    void onEnable() override;

    // The properties to draw from for these levels of attempts, timer, convenience and accuracy.
    static void candidates(int attempts, int timer, int convenience, int accuracy, std::vector<std::string>& out);

private:
    std::vector<std::string> list_;  // reused between enables
};
