/*
 * Drives one AudioVoice from the component's public fields. sync() copies them across each late
 * update and just before play(), so a field changed by a script takes effect without a setter;
 * enabling and disabling attach the voice to the world's audio device and detach it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioPlayReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"

namespace eng {

void AudioSource::sync() {
    // Runs every frame, so the clip is handed over only when the pointer has changed.
    if (clip != boundClip_) {
        boundClip_ = clip;
        voice_.setClip(clip ? clip->clip() : nullptr);
    }
    voice_.setVolume(volume);
    voice_.setPitch(pitch);
    voice_.setLoop(loop);
    voice_.setMute(mute);
    voice_.setSpatialBlend(spatialBlend);
    voice_.setDistances(minDistance, maxDistance);
    voice_.setPosition(transform()->position());
}

void AudioSource::onEnable() {
    if (World* w = world()) w->system<AudioSystem>().device().attach(voice_);
    sync();
    if (playOnAwake) voice_.play();
}

void AudioSource::onDisable() {
    voice_.stop();
    // findSystem may give null, in which case there is nothing to detach from.
    if (World* w = world())
        if (auto* s = w->findSystem<AudioSystem>()) s->device().detach(voice_);
}

void AudioSource::play() {
    sync();
    voice_.play();
    if (AudioPlayReport::enabled()) AudioPlayReport::played(*this);
}

void AudioSource::stop() { voice_.stop(); }
void AudioSource::pause() { voice_.pause(); }
void AudioSource::unPause() { voice_.unPause(); }

}  // namespace eng

ENG_KIND(eng::AudioSource)
ENG_KIND(eng::AudioListener)
