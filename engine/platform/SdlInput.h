#pragma once
// Turns SDL's input events into the engine's (queued on Input for the next frame).
#include <SDL.h>

#include <optional>

#include "engine/input/Key.h"

namespace eng {

std::optional<Key> keyFromSdl(SDL_Keycode code);
// Queues the input in one SDL event (keys, mouse, wheel, fingers). The window height turns SDL's
// top-left positions into bottom-left ones. True when the event was input.
bool queueSdlInput(const SDL_Event& e, int windowWidth, int windowHeight);

}  // namespace eng
