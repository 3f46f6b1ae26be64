#pragma once
// A game sound: clip variants with their volume and pitch range, and the rules of playing them
// (cooldown, variant order, a pitch that climbs on quick repeats, a start delay, spatial blend).
// The run-time fields live in the asset, so every user of one unit shares them.
#include <vector>

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector.h"

namespace eng {
class Transform;
}
class audio_source_controller;

class soundUnit : public eng::Asset {
public:
    // One variant of the sound.
    struct _units {
        bool enable = true;
        eng::AudioClipAsset* clip = nullptr;
        float volume = 1;
        float pitch_min = 1;
        float pitch_max = 1;
        template <class V> void fields(V& v) {
            v("enable", enable)("clip", clip)("volume", volume)("pitch_min", pitch_min)("pitch_max", pitch_max);
        }
    };
    std::vector<_units> units;
    float spatial = 1;
    bool share_pitch = false;
    float culldown = 0;  // unscaled seconds between plays; below 0 the unit never plays
    float pitch_culldown = 0;
    float pitch_culldown_add = 0;
    float pitch_culldown_multiply = 0;  // run-time: quick repeats so far
    float start_delay = 0;              // scaled seconds between the request and the start
    float TIME = 0;                     // run-time: unscaled time of the last play
    bool randomize_on_start = false;
    bool shuffle_playback = true;
    int cur_playback = 0;  // run-time: the variant played last

    template <class V> void fields(V& v) {
        v("units", units)("spatial", spatial)("share_pitch", share_pitch)("culldown", culldown)
         ("pitch_culldown", pitch_culldown)("pitch_culldown_add", pitch_culldown_add)
         ("pitch_culldown_multiply", pitch_culldown_multiply)("start_delay", start_delay)("TIME", TIME)
         ("randomize_on_start", randomize_on_start)("shuffle_playback", shuffle_playback)("cur_playback", cur_playback);
    }

    // On a given source: the core play, placed at pos or following TR (when TR is set).
    void play(audio_source_controller* ASc, eng::Vec3 pos, eng::Transform* TR);
    void play(audio_source_controller* ASc) { play(ASc, eng::Vec3{}, nullptr); }
    void play(audio_source_controller* ASc, eng::Vec3 pos) { play(ASc, pos, nullptr); }
    void play(audio_source_controller* ASc, eng::Transform* TR) { play(ASc, eng::Vec3{}, TR); }
    // On the sound manager's first free pooled source.
    void play(eng::Vec3 pos);
    void play();  // at the camera rig
    void play(eng::Transform* TR);

    // Back to the first play: shuffles the variants when asked, clears the run-time fields.
    void reset_time();
};
