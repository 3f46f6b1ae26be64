/*
 * Counts and logs plays in static state: the class's own members and a map of plays per clip name.
 * played() raises both counts and logs a line, tick() logs the looping sounds when its deadline
 * passes, and summary() joins the counts into one line. Switching the report on or off clears the
 * counts, so the summary must be taken before disabling it.
 */
#include "engine/audio/AudioPlayReport.h"

#include <cstdio>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
std::map<std::string, long long>& counts() {
    static std::map<std::string, long long> m;
    return m;
}

const char* clipName(const AudioSource& s) { return s.clip ? s.clip->name.c_str() : "(no clip)"; }

void describe(const char* what, const AudioSource& s) {
    char line[256];
    // A line too long for the buffer is cut short by snprintf, not overrun.
    std::snprintf(line, sizeof line, "sound: %s %s %s volume %.2f pitch %.2f%s%s on %s", what, clipName(s),
                  AudioPlayReport::placement(s.spatialBlend).c_str(), static_cast<double>(s.volume), static_cast<double>(s.pitch),
                  s.loop ? " loop" : "", s.mute ? " muted" : "", s.gameObject() ? s.gameObject()->name.c_str() : "?");
    Log::info(LogTopic::Sound, line);
}
}  // namespace

void AudioPlayReport::setEnabled(bool on) {
    enabled_ = on;
    plays_ = 0;
    nextLoops_ = 0;
    counts().clear();
}

std::string AudioPlayReport::placement(float spatialBlend) {
    if (spatialBlend <= 0) return "2D";
    if (spatialBlend >= 1) return "3D";
    char b[32];
    std::snprintf(b, sizeof b, "blend %.2f", static_cast<double>(spatialBlend));
    return b;
}

void AudioPlayReport::played(const AudioSource& source) {
    // A logged run renders what it plays, as a run with a sound card would (the null back end
    // alone never needs the samples).
    if (source.clip)
        if (const AudioClip::Ptr& clip = source.clip->clip()) clip->prepareSamples();
    ++plays_;
    ++counts()[clipName(source)];
    describe("plays", source);
}

void AudioPlayReport::tick(World& world, double now) {
    if (loopEvery_ <= 0 || now < nextLoops_) return;
    // Counted from now, not from the missed deadline, so a long stall brings one report instead of
    // a burst.
    nextLoops_ = now + loopEvery_;
    for (AudioSource* s : world.live<AudioSource>())
        if (s->loop && s->isPlaying()) describe("looping", *s);
}

std::string AudioPlayReport::summary() {
    std::string out = "sound: " + std::to_string(plays_) + " plays";
    const char* sep = ": ";
    // The map keeps names sorted, giving for example "sound: 3 plays: horn 1, step 2".
    for (const auto& [name, n] : counts()) {
        out += sep + name + " " + std::to_string(n);
        sep = ", ";
    }
    return out;
}

}  // namespace eng
