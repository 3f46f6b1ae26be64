/*
 * Feeds the script before commitFrame, so its events count this frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace eng {

void InputSystem::input(World& world) {
    if (script_) script_->feed(world.clock());
    Input::commitFrame();
}

}  // namespace eng
