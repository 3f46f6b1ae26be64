// The cut-scene player's step interpreter: one call runs the current step and advances the
// script by one.
//
// The kinds are tested one after the other in a fixed order, and before each test the current
// step is looked up afresh. A branch inside the walk therefore changes what the later tests see:
// the target's first step runs in the same call when its kind is tested after the branching kind,
// and is skipped when it is tested before. Authored scripts rely on that order, so it is kept as
// a table walked in order, not a switch on the kind.
#include "game/screens/cutscene/cutscene_steps.h"

#include <array>
#include <cstdio>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/player/player.h"
#include "game/player/biker.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_npc.h"

namespace cutscene_steps {

nui_cutscene_obj* find_actor(const player& p, const std::string& name) {
    for (const auto& ref : p.obj_all)
        if (nui_cutscene_obj* a = ref.get())
            if (a->gameObject() && a->gameObject()->name == name) return a;
    return nullptr;
}

eng::GameObject* hero_rider_object() {
    ::player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    return hero ? hero->gameObject() : nullptr;
}

bool brings_hero(const step& s) {
    using K = place_cutscene::ev_type;
    const bool entry = s.TYPE == K::add_obj_left || s.TYPE == K::add_obj_right || s.TYPE == K::add_obj_top || s.TYPE == K::add_obj_bottom;
    return entry && (s.NPC ? s.NPC->is_cutscene_hero : s.BOOL);
}

std::string localised(const std::string& id) {
    if (localization* loc = G::get(&G::LOC)) return loc->find_string(id);
    return id;
}

std::string number(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

std::string kind_name(place_cutscene::ev_type kind) {
    static const std::vector<std::string> names = eng::EnumNames<place_cutscene::ev_type>::names();
    const auto i = static_cast<size_t>(kind);
    return i < names.size() ? names[i] : "kind " + std::to_string(static_cast<int>(kind));
}

namespace {

using K = place_cutscene::ev_type;
using action = void (*)(player&, const step&, std::string&);

// One test of the walk: the kinds it matches (the four adding kinds share one test) and what
// runs on a match.
struct test {
    std::array<K, 4> kinds;
    int count;
    action run;
    bool ends_call;  // the kind advances the script itself and ends the call
    bool matches(K k) const {
        for (int i = 0; i < count; ++i)
            if (kinds[i] == k) return true;
        return false;
    }
};

constexpr test one(K k, action a, bool ends = false) { return {{k, k, k, k}, 1, a, ends}; }

// The fixed test order.
const test kWalk[] = {
    one(K::scene_switcher, scene_switcher),
    one(K::change_cutscene, change_cutscene),
    one(K::if_arcade_lvl_more, if_arcade_lvl_more),
    one(K::screen_fx, screen_fx),
    one(K::hide_speakbubble, hide_speakbubble),
    one(K::set_spacing, set_spacing),
    one(K::change_hero, change_hero),
    one(K::report_first_biker, report_first_biker),
    one(K::back_color, back_color),
    one(K::set_cam_shake, set_cam_shake),
    one(K::exit, exit),
    one(K::change_obj, change_obj),
    {{K::add_obj_top, K::add_obj_bottom, K::add_obj_left, K::add_obj_right}, 4, add_obj, false},
    one(K::obj_switch_side, obj_switch_side),
    one(K::set_face, set_face),
    one(K::rename_obj, rename_obj),
    one(K::remove_obj, remove_obj),
    one(K::manage_gun, manage_gun),
    one(K::shop_request_onstart, shop_request_onstart),
    one(K::prepare_show_item, prepare_show_item),
    one(K::obj_scale, obj_scale),
    one(K::hide_obj, hide_obj),
    one(K::open_item_inspector, open_item_inspector),
    one(K::manual_fin_cutscene, manual_fin_cutscene),
    one(K::obj_play_aniclip, obj_play_aniclip),
    one(K::set_hero_bike, set_hero_bike),
    one(K::play_sound, play_sound),
    one(K::wait_time, wait_time),
    one(K::bottle_shooter, bottle_shooter),
    one(K::npc_speak, npc_speak),
    one(K::wait_click, wait_click),
    one(K::wait_hiden_btns, wait_hiden_btns),
    one(K::wait_chose_btns, wait_chose_btns),
    one(K::set_front_fader, set_front_fader),
    one(K::add_info_part, add_info_part),
    one(K::show_message, show_message),
    one(K::open_shop, open_shop, true),
    one(K::open_shop_item, open_shop_item, true),
};

// The step at `step` of the current script, looked up afresh; none past the end.
const step* current(const player& p) {
    if (!p.CUTSCENE || p.step < 0 || p.step >= static_cast<int>(p.CUTSCENE->EVS.size())) return nullptr;
    return &p.CUTSCENE->EVS[static_cast<size_t>(p.step)];
}

void log_step(int index, K kind, const std::string& note) {
    std::string line = "cutscene step " + std::to_string(index) + " " + kind_name(kind);
    if (!note.empty()) line += ": " + note;
    eng::Log::info(line);
}

}  // namespace
}  // namespace cutscene_steps

void nui_special_place_cutscene::next_step() {
    using namespace cutscene_steps;
    const cutscene_steps::step* first = current(*this);
    if (!first) return;  // past the last step (or no script): nothing at all, the step stays
    const int first_index = step;
    const K first_kind = first->TYPE;
    bool first_ran = false;
    std::string note;
    for (const test& t : kWalk) {
        const cutscene_steps::step* s = current(*this);
        if (!s || !t.matches(s->TYPE)) continue;
        const int index = step;
        const K kind = s->TYPE;
        const bool is_first = !first_ran && index == first_index && s == first;
        note.clear();
        t.run(*this, *s, note);
        log_step(index, kind, note);
        if (is_first) first_ran = true;
        if (t.ends_call) return;
    }
    // A kind no test matches (labels, the kinds that do nothing, an unknown value) only advances.
    if (!first_ran) log_step(first_index, first_kind, std::string());
    ++step;
}
