#pragma once
// A developer's account of what plays, for runs without speakers (the null back end in CI, a
// headless ride): while enabled, one log line per source started (clip, 2D/3D, volume, pitch,
// the object it plays on), every few seconds one line per looping sound still playing (engine
// loops, music), and a count per clip at the end. Off, it costs one flag test per play.
#include <string>

namespace eng {

class AudioSource;
class World;

class AudioPlayReport {
public:
    static void setEnabled(bool on);
    static bool enabled() { return enabled_; }
    // Seconds of real time between two reports of the looping sounds (0: never).
    static void setLoopEvery(double seconds) { loopEvery_ = seconds; }

    // Called by AudioSource::play while enabled.
    static void played(const AudioSource& source);
    // Called by the audio system each frame while enabled.
    static void tick(World& world, double now);
    // One line: the plays counted per clip since enabled; the count of all plays.
    static std::string summary();
    static long long plays() { return plays_; }

    // "2D", "3D" or "blend 0.30".
    static std::string placement(float spatialBlend);

private:
    static inline bool enabled_ = false;
    static inline double loopEvery_ = 5;
    static inline double nextLoops_ = 0;
    static inline long long plays_ = 0;
};

}  // namespace eng
