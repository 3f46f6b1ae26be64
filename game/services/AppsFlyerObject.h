#pragma once
// Starts the install-attribution platform once, when the game scene starts. The developer key is a
// build setting (DUSKROVER_ATTRIBUTION_KEY, empty by default), never a scene field, so no key sits
// in the content, a dump or the log; an empty key leaves attribution off and says so in the log.
// The game handles none of the platform's callbacks.
#include <string>

#include "engine/core/Behaviour.h"

class AppsFlyerObject : public eng::Behaviour {
public:
    // The name of the scene object the platform sends its callbacks to.
    static constexpr const char* callback_object = "AppsFlyerObject";

    std::string dev_key;

    AppsFlyerObject();
    template <class V> void fields(V&) {}

    void start() override;
};
