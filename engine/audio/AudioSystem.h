#pragma once
// The world's audio: opens the device on first use (OpenAL when a device opens, else the null
// back end; headless runs ask for the null one), moves the listener with the AudioListener and
// advances every voice by the real frame time in the world's audio phase.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace eng {

class AudioListener;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World&) {}
    ~AudioSystem() override;

    // Before the first sound: the back end to open. The default follows the environment.
    static void setDefaultBackend(AudioDeviceOptions::Backend backend);
    AudioDevice& device();

    void audio(World& world) override;

private:
    std::unique_ptr<AudioDevice> device_;
    Ref<AudioListener> listener_;
};

}  // namespace eng
