#pragma once
// The photo camera; for now the photo's tags and what the running tasks add to them (the shot
// itself and its screen come with the photo screen).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class nui_camera : public eng::Behaviour {
public:
    std::vector<std::string> photo_tags;  // the tags of the photo being taken

    template <class V> void fields(V& v) { v("photo_tags", photo_tags); }
    template <class M> static void methods(M& m) { m("shot", &nui_camera::shot); }

    // The running tasks' tags become the photo's: "spec_photo_" + each tag of the held task, then
    // of the active task, while the road builder's section countdown is at most its photo-tag
    // limit (near a section's end, where a task's sight stands). The list is made afresh.
    void collect_photo_tags();
    // The shot button: the photo's tags are gathered, each reported once as a game event, and
    // the shot logged (the picture and its result screen come with the photo screen).
    void shot();
};
