#pragma once
// A sound player on an object: plays its clip through the world's audio device, placed at the
// object (blended with flat 2D sound by the spatial blend).
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    AudioClipAsset* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;
    bool playOnAwake = false;
    float minDistance = 1;
    float maxDistance = 500;
    template <class V> void fields(V& v) {
        v("clip", clip)("volume", volume)("pitch", pitch)("loop", loop)("mute", mute)("spatial_blend", spatialBlend)
         ("play_on_awake", playOnAwake)("min_distance", minDistance)("max_distance", maxDistance);
    }
    template <class M> static void methods(M& m) { m("play", &AudioSource::play)("stop", &AudioSource::stop); }

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return voice_.isPlaying(); }
    bool hasEnded() const { return voice_.hasEnded(); }
    double time() const { return voice_.time(); }
    void setTime(double t) { voice_.setTime(t); }
    double length() const { return voice_.length(); }
    void setLowPass(const AudioLowPass& f) { voice_.setLowPass(f); }

    AudioVoice& voice() { return voice_; }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override { sync(); }

private:
    friend class AudioSystem;
    // Copies the fields and the placement into the voice.
    void sync();
    AudioVoice voice_;
    AudioClipAsset* boundClip_ = nullptr;
};

// The ear of the world, usually on the main camera. The first enabled one is used.
class AudioListener : public Behaviour {
public:
    float volume = 1;
    template <class V> void fields(V& v) { v("volume", volume); }
};

}  // namespace eng
