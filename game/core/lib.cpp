/*
 * Hands the text to the engine's log at info level.
 */
#include "game/core/lib.h"

#include "engine/core/Log.h"

void lib::print(std::string_view str) { eng::Log::info(str); }
