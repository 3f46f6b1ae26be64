#pragma once
// The screen-group manager: named groups (the children of nui_groups_root), one current group
// with a short history, overlays shown on top, and Back.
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

    eng::Ref<eng::Transform> nui_groups_root;
    eng::Ref<eng::RectTransform> CANVAS;  // the canvas rectangle
    eng::Ref<eng::Camera> SPTLPcam;        // the canvas camera (run time: the hub's main camera)
    std::vector<eng::Ref<nui_group>> groups;  // run time, in child order
    std::string cur_group;
    eng::Ref<nui_group> cur_group_S;
    std::string last_group;
    std::vector<std::string> history;
    std::string show_next_group;  // the group next_group() moves on to

    template <class V> void fields(V& v) {
        v("nui_groups_root", nui_groups_root)("CANVAS", CANVAS)("SPTLPcam", SPTLPcam)("groups", groups)
         ("cur_group", cur_group)("cur_group_S", cur_group_S)("last_group", last_group)("history", history)
         ("show_next_group", show_next_group);
    }
    template <class M> static void methods(M& m) {
        m("show_group", &nui::show_group)("add_group", &nui::add_group)("remove_group", &nui::remove_group)
         ("previous_group", &nui::previous_group);
    }

    // Takes the main camera as canvas camera and collects the groups.
    void manualStart();
    // Makes `name` the current group (the empty name hides every group); the same name does nothing.
    void show_group(const std::string& name);
    // Shows a group as an overlay, leaving the current group and the history alone.
    void add_group(const std::string& name);
    void remove_group(const std::string& name);
    // The current group is the finish or the fail screen of a road trip.
    bool is_curgroup_fin_rt() const { return cur_group == "fin_roadtrip" || cur_group == "fail_roadtrip"; }
    // Moves on to the queued group (`show_next_group`) when it differs from the current one.
    void next_group();
    // Back to the group before the current one in the history.
    void previous_group();
    // Switches off every floating info text of the user-interface controller (the info texts come
    // with the HUD; until then there is none to switch off).
    void clear() {}

private:
    nui_group* find_group(const std::string& name) const;
    void show_current();
};
