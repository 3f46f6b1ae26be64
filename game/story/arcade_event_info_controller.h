#pragma once
// Delayed challenge progress messages. A challenge with a message delay waits in the queue until
// its delay has run out, then its progress shows (unless it was completed meanwhile: its finish
// message came already). The component runs only while something waits: it enables itself when a
// message is queued and disables itself once the queue has run dry.
#include <vector>

#include "engine/core/Behaviour.h"

class challenge;

class arcade_event_info_controller : public eng::Behaviour {
public:
    std::vector<challenge*> requestsCHAL;  // challenges whose message waits for its delay, each once

    template <class V> void fields(V& v) { v("requestsCHAL", requestsCHAL); }

    // A progress message for chal: at once without a delay, else queued (a second request before
    // the delay has run out starts the delay anew).
    void request_middle_msg(challenge* chal);
    // Shows chal's progress (its name and count/goal) now.
    void send_msg(challenge* chal);
    // Empties the queue and stops the per-frame work; the ride reset calls it too.
    void ManualReset();

    void update() override;
};
