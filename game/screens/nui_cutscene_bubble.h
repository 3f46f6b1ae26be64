#pragma once
// The cut-scene player's speech bubble; for now its queue of texts to say (the bubble's pop-in
// and pop-out come with the cut-scene player).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class nui_cutscene_bubble : public eng::Behaviour {
public:
    std::vector<std::string> requests;  // texts waiting their turn, oldest first; "" hides the bubble

    template <class V> void fields(V& v) { v("requests", requests); }

    // Queues an empty text: the current one pops out and the bubble hides when nothing follows.
    void clear_request() { requests.emplace_back(); }
};
