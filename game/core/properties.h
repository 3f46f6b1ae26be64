#pragma once
// The list of numeric properties of one object (a bike, a rider, an enemy). `load` replaces the
// authored assets by private copies and applies counts kept in the save store; every later change
// goes through the operations here, which keep counts within their limits and call the hooks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/property.h"

class bike;
class biker;
class ene_jeep;
class ene_king;

class properties : public eng::Behaviour {
public:
    bool recordable = true;
    std::string rec_name;
    eng::Ref<bike> BIKE;
    eng::Ref<biker> BIKER;
    eng::Ref<ene_jeep> JEEP;
    eng::Ref<ene_king> KING;
    std::vector<property*> PROPS;

    template <class V> void fields(V& v) {
        v("recordable", recordable)("rec_name", rec_name)("BIKE", BIKE)("BIKER", BIKER)("JEEP", JEEP)("KING", KING)("PROPS", PROPS);
    }

    void load();
    // The private copies that load makes, made ahead of need (a pooled enemy rider's lists, so
    // that his entry into a fight copies nothing); load takes each one whose asset is unchanged.
    void prepare_copies();
    void load_prop(property* P);
    void load_all_props();
    void save_prop(property* P, bool immediately);
    property* GET_ID(const std::string& name) const;
    static void SET_COUNT(property* PROP, float f);
    void SET_COUNT(const std::string& PROP_NAME, float f);
    void CHANGE_COUNT(property* PROP, float add_count, bool ignore_actions = false);
    void CHANGE_COUNT(const std::string& PROP_NAME, float add_count);
    static void SET_MAX_COUNT(property* PROP);
    static void CHANGE_MAX_COUNT(property* PROP, float f);
    void set_standart_props();

private:
    bool stored_counts_allowed() const;
    std::string stored_key(const property* P) const;
    std::vector<std::unique_ptr<property>> copies_;  // the private copies PROPS points at after load
    struct ready_property {
        const property* from = nullptr;
        std::unique_ptr<property> copy;
    };
    std::vector<ready_property> ready_;  // by PROPS index, made by prepare_copies
};
