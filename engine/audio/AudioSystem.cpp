/*
 * Opens the audio device on first use and, once it exists, feeds it each audio() call with the
 * listener's pose and volume before updating it. The active listener is cached and looked up again
 * only when it is gone or inactive. Updates use unscaled time, so the game's time scale does not
 * affect them.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioPlayReport.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
bool g_backendSet = false;
AudioDeviceOptions::Backend g_backend = AudioDeviceOptions::Backend::Auto;
}  // namespace

// Has to be called before the first device() call, since the options are read only when the device
// is opened.
void AudioSystem::setDefaultBackend(AudioDeviceOptions::Backend backend) {
    g_backend = backend;
    g_backendSet = true;
}

AudioSystem::~AudioSystem() = default;

AudioDevice& AudioSystem::device() {
    if (!device_) {
        AudioDeviceOptions options = AudioDeviceOptions::fromEnvironment();
        // A backend named by the environment wins over the program's default.
        if (g_backendSet && options.backend == AudioDeviceOptions::Backend::Auto) options.backend = g_backend;
        device_ = AudioDevice::open(options);
    }
    return *device_;
}

void AudioSystem::audio(World& world) {
    if (!device_) return;  // nothing has played yet
    if (!listener_ || !listener_->isActiveAndEnabled()) {
        // The first live listener; without one this costs nothing (no walk of the scene).
        const LiveList<AudioListener>& live = world.live<AudioListener>();
        listener_ = live.empty() ? nullptr : live[0];
    }
    if (AudioListener* l = listener_.get()) {
        device_->listener().setPosition(l->transform()->position());
        device_->listener().setRotation(l->transform()->rotation());
        device_->listener().setMasterVolume(l->volume);
    }
    device_->update(Time::unscaledDeltaTime());
    if (AudioPlayReport::enabled()) AudioPlayReport::tick(world, Time::unscaledTime());
}

}  // namespace eng
