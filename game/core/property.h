#pragma once
// A numeric property: a named count between a lower limit and a cap (the maximum plus the raise
// earned so far). Property kinds derive from it and react to changes in their hooks. Objects
// hold their properties through a `properties` list, which gives each object private copies.
#include <string>

#include "engine/core/Asset.h"

class properties;
class coinprice_list;

class property : public eng::Asset {
public:
    std::string set_name = "$name";
    properties* PROP = nullptr;  // the owning list, set on the private copy
    float count = 0;
    float min_count = 0;
    float max_count = 0;
    float increase_count = 0;
    float max_increase_count = 0;
    float auto_next_increase_cur = 0;
    float auto_next_increase_step = 0;
    float auto_next_increase_need = 0;
    bool use_value = true;
    bool int_value = true;
    bool auto_increase = false;
    std::string descript;

    virtual ~property() = default;
    // Hooks, after a change made by the owning list: the count rose, fell, reached the cap or the
    // lower limit.
    virtual void if_Add() {}
    virtual void if_Reduce() {}
    virtual void if_Min() {}
    virtual void if_Max() {}

    // Drops the raise earned on the cap and the progress toward the next one.
    void clear_increase() {
        auto_next_increase_cur = 0;
        increase_count = 0;
    }
    float cap() const { return max_count + increase_count; }

    template <class V> void fields(V& v) {
        v("set_name", set_name)("count", count)("min_count", min_count)("max_count", max_count)
         ("increase_count", increase_count)("max_increase_count", max_increase_count)
         ("auto_next_increase_cur", auto_next_increase_cur)("auto_next_increase_step", auto_next_increase_step)
         ("auto_next_increase_need", auto_next_increase_need)("use_value", use_value)("int_value", int_value)
         ("auto_increase", auto_increase)("descript", descript);
    }
};
