/*
 * Holds one process-wide flag: start sets it when given a non-empty key, repeat calls just report
 * success, and reset clears it for another start.
 */
#include "engine/services/Attribution.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
bool running = false;
}

bool Attribution::start(const std::string& devKey) {
    if (running) return true;
    if (devKey.empty()) {
        Log::info("attribution off (no developer key set)");
        return false;
    }
    running = true;
    Log::info("attribution started");
    return true;
}

bool Attribution::started() { return running; }
void Attribution::reset() { running = false; }

}  // namespace eng
