#pragma once
// The base of the message window's scripted steps: a data asset whose operations the window calls
// with the step record at fixed moments (the preset shown, every frame, the next preset accepted,
// the window pressed). All are empty here; each kind overrides what it needs.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/ui/message_window.h"

class message_action : public eng::Asset {
public:
    std::string descript;                    // an author's note
    std::vector<std::string> nuigroup_mask;  // screen groups whose frames run action_update; empty: all

    template <class V> void fields(V& v) { v("descript", descript)("nuigroup_mask", nuigroup_mask); }

    ~message_action() override = default;
    virtual void print_action(message_window::_message_action& MMA) { (void)MMA; }
    virtual void action_start(message_window::_message_action& MMA) { (void)MMA; }
    virtual void action_update(message_window::_message_action& MMA) { (void)MMA; }
    virtual void action_end(message_window::_message_action& MMA) { (void)MMA; }
    virtual void button_action(message_window::_message_action& MMA) { (void)MMA; }
    // True when this action's frames run while `group` is the current screen group.
    bool runs_in(const std::string& group) const;
};
