#pragma once
// The rewards of races and the countdown of race prizes until the next surprise-box prize.
#include <vector>

#include "engine/core/Asset.h"

class item;

class items_race_rewards : public eng::Asset {
public:
    item* surprize_boxes = nullptr;
    int surprize_boxes_culldown_preload = 2;  // the countdown's value at start-up, before the saved one
    int surprize_boxes_culldown = 2;          // run time, kept by the progress keys
    std::vector<item*> ITEMS;

    template <class V> void fields(V& v) {
        v("surprize_boxes", surprize_boxes)("surprize_boxes_culldown_preload", surprize_boxes_culldown_preload)
         ("surprize_boxes_culldown", surprize_boxes_culldown)("ITEMS", ITEMS);
    }
};
