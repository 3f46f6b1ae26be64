#include "game/core/properties.h"

#include <limits>

#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug.h"
#include "game/core/save_load.h"
#include "game/core/text_room.h"
#include "game/enemies/ene_jeep.h"
#include "game/enemies/ene_king.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {
std::string property_key = with_room(96);
}  // namespace

void properties::prepare_copies() {
    eng::Content* content = eng::Content::current();
    // Copies already waiting are kept (a list reached twice while the pool is built).
    if (!content || !ready_.empty()) return;
    ready_.resize(PROPS.size());
    for (size_t i = 0; i < PROPS.size(); ++i)
        if (PROPS[i]) ready_[i] = {PROPS[i], content->copyOf(PROPS[i])};
    copies_.reserve(copies_.size() + PROPS.size());
}

void properties::load() {
    if (rec_name.empty()) rec_name = gameObject()->name;
    eng::Content* content = eng::Content::current();
    for (size_t i = 0; i < PROPS.size(); ++i) {
        property*& entry = PROPS[i];
        if (!entry || !content) continue;
        const bool ready = i < ready_.size() && ready_[i].from == entry && ready_[i].copy;
        std::unique_ptr<property> copy = ready ? std::move(ready_[i].copy) : content->copyOf(entry);
        copy->name = copy->set_name;
        copy->PROP = this;
        entry = copy.get();
        copies_.push_back(std::move(copy));
        load_prop(entry);
    }
    ready_.clear();
}

// Stored counts are read and written only for recordable lists, and never while the developer
// switch that ignores the save store is on.
bool properties::stored_counts_allowed() const {
    if (!recordable) return false;
    debug* dbg = G::get(&G::DBG);
    return !(dbg && dbg->ignore_save_load);
}

std::string properties::stored_key(const property* P) const { return save_load::property_key(rec_name, P->name); }

// A stored count goes through the limits and calls no hook; a missing key keeps the authored count.
void properties::load_prop(property* P) {
    if (!P || !stored_counts_allowed()) return;
    // The key is written into one kept buffer, made with room at start: a rider entering mid-ride
    // looks his counts up without a string of his own.
    std::string& key = property_key;
    save_load::write_property_key(rec_name, P->name, key);
    // The limits bound any finite count; one that is not a number is not loaded at all.
    if (const auto v = save_load::stored_float(key, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()))
        SET_COUNT(P, *v);
}

void properties::load_all_props() {
    for (property* P : PROPS) load_prop(P);
}

void properties::save_prop(property* P, bool /*immediately*/) {
    if (!P || !stored_counts_allowed()) return;
    OrvoPrefs::SetFloat(stored_key(P), P->count);
}

property* properties::GET_ID(const std::string& name) const {
    for (property* P : PROPS)
        if (P && P->set_name == name) return P;
    return nullptr;
}

void properties::SET_COUNT(property* PROP, float f) {
    if (!PROP) return;
    PROP->count = f;
    if (f > PROP->cap()) PROP->count = PROP->cap();
    if (PROP->count < PROP->min_count) PROP->count = PROP->min_count;
}

void properties::SET_COUNT(const std::string& PROP_NAME, float f) { SET_COUNT(GET_ID(PROP_NAME), f); }

void properties::CHANGE_COUNT(property* PROP, float add_count, bool ignore_actions) {
    if (!PROP) return;
    const float old = PROP->count;
    PROP->count = old + add_count;
    if (PROP->count < PROP->min_count) PROP->count = PROP->min_count;
    const float cap = PROP->cap();
    if (PROP->count > cap) {
        PROP->count = cap;
        // A full count pushed further earns progress toward a higher cap.
        if (old == cap && PROP->auto_increase && PROP->increase_count < PROP->max_increase_count) {
            PROP->auto_next_increase_cur += PROP->auto_next_increase_step;
            if (PROP->auto_next_increase_cur >= PROP->auto_next_increase_need) {
                PROP->auto_next_increase_cur = 0;
                PROP->increase_count += 1;
            }
            if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
        }
    }
    if (PROP->count == old || ignore_actions) return;
    if (PROP->count > old) PROP->if_Add();
    if (PROP->count < old) PROP->if_Reduce();
    if (PROP->count == PROP->max_count + PROP->increase_count) PROP->if_Max();
    if (PROP->count == PROP->min_count) PROP->if_Min();
}

void properties::CHANGE_COUNT(const std::string& PROP_NAME, float add_count) { CHANGE_COUNT(GET_ID(PROP_NAME), add_count, false); }

void properties::SET_MAX_COUNT(property* PROP) {
    if (PROP) PROP->count = PROP->cap();
}

void properties::CHANGE_MAX_COUNT(property* PROP, float f) {
    if (!PROP) return;
    PROP->max_count = f;
    if (PROP->count > f + PROP->increase_count) PROP->count = f + PROP->increase_count;
}

// Rebuilds the list from the developer switches' standard rider properties: on a rider the
// shared assets themselves (no private copies), on any other object an empty list.
void properties::set_standart_props() {
    PROPS.clear();
    if (!gameObject()->getComponent<biker>()) return;
    if (debug* dbg = G::get(&G::DBG)) PROPS.assign(dbg->standart_biker_props.begin(), dbg->standart_biker_props.end());
}

ENG_KIND(properties)
ENG_KIND(property)
