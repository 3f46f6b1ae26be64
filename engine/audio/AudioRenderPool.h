#pragma once
// The background threads that render synthesised sounds when they are first played. Threads
// start only when work arrives, one more each time none is free, up to MaxThreads (and never
// more than the machine's cores); they live until the process ends. Work still queued at exit
// is dropped: a clip rendered on demand renders on the thread that asks for it instead.
#include "engine/core/Function.h"

namespace eng {

class AudioRenderPool {
public:
    static constexpr unsigned MaxThreads = 4;

    // Runs `job` on a pool thread, in the order posted.
    static void post(std::function<void()> job);
    // The number of threads started so far (0 until the first job).
    static unsigned threadCount();
};

}  // namespace eng
