#pragma once
// The screen-group manager: every screen is a named group (a direct child of nui_groups_root),
// exactly one of them current, with a short history for Back, overlays shown on top without
// touching the current group, and a delayed switch that runs on real time.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
class RectTransform;
}
class nui_group;

class nui : public eng::Behaviour {
public:
    static constexpr size_t history_limit = 10;

    float delay_show_group_timer = 0;       // real seconds left before a delayed switch shows; 0 or less: none
    std::string start_from_group = "main_menu";
    std::string cur_group;                  // the current group's name; empty: no group
    std::string show_next_group;            // the group next_group() moves on to
    std::string last_group;                 // cur_group before its last change
    eng::Ref<eng::Transform> nui_groups_root;
    std::vector<eng::Ref<nui_group>> nui_groups;  // run time, in child order
    eng::Ref<nui_group> cur_group_S;        // the current group's component, or none
    std::vector<std::string> history;       // most recent last, at most history_limit names
    eng::Ref<eng::RectTransform> CANVAS;    // the interface canvas
    bool first_group_shown = false;
    eng::Ref<eng::Camera> SPTLPcam;         // the camera that converts screen points to canvas points

    template <class V> void fields(V& v) {
        v("delay_show_group_timer", delay_show_group_timer)("start_from_group", start_from_group)("cur_group", cur_group)
         ("show_next_group", show_next_group)("last_group", last_group)("nui_groups_root", nui_groups_root)("nui_groups", nui_groups)
         ("cur_group_S", cur_group_S)("history", history)("CANVAS", CANVAS)("first_group_shown", first_group_shown)("SPTLPcam", SPTLPcam);
    }
    template <class M> static void methods(M& m) {
        m("show_group", static_cast<void (nui::*)(const std::string&)>(&nui::show_group))("add_group", &nui::add_group)
         ("remove_group", &nui::remove_group)("previous_group", &nui::previous_group)("next_group", &nui::next_group)
         ("pause_to_game", &nui::pause_to_game)("hide_GO", &nui::hide_GO);
    }

    // Takes the main camera as canvas camera and collects the groups; the animations in them get
    // their room now, at the hub's creation, for screens first shown in the middle of a ride.
    void manualStart();
    // Makes `name` the current group (the empty name hides every group); the same name does nothing.
    void show_group(const std::string& name);
    // Stores `next` for next_group(), then shows `name`.
    void show_group(const std::string& name, const std::string& next);
    // Moves on to show_next_group when it differs from the current group.
    void next_group();
    // Back to the group before the current one in the history.
    void previous_group();
    // Hides every group now and shows `name` after `delay_timer` real seconds.
    void delay_show_group(const std::string& name, float delay_timer);
    // The pause screen's resume: a click, then "game" after a quarter second.
    void pause_to_game();
    // Shows a group as an overlay, leaving the current group and the history alone.
    void add_group(const std::string& name);
    // Hides a group without its end callback.
    void remove_group(const std::string& name);
    // The switch: the old group's end callback, every group hidden, the current one shown.
    void show_cur();
    // The current group is the finish or the fail screen of a road trip.
    bool is_curgroup_fin_rt() const { return cur_group == "fin_roadtrip" || cur_group == "fail_roadtrip"; }
    // Switches off every floating info text (a ride reset calls it).
    void clear();
    // Switches an object off (for buttons bound in scene data).
    void hide_GO(eng::GameObject* GO);

    void update() override;

    // The group of that name among the collected ones, or none.
    nui_group* find_group(const std::string& name) const;

private:
    void push_history(const std::string& name);
};
