#pragma once
// Gathers input in the world's input phase: the events the platform queued since the last frame
// (windowed), or the events an input script makes due (headless), become this frame's states.
#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"

namespace eng {

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World&) {}
    void setScript(std::unique_ptr<InputScript> script) { script_ = std::move(script); }
    InputScript* script() const { return script_.get(); }
    void input(World& world) override;

private:
    std::unique_ptr<InputScript> script_;
};

}  // namespace eng
