#pragma once
#include <string>
#include <vector>

namespace app {

// Runs the game with the given arguments (without the program name); returns the exit status.
int run(const std::vector<std::string>& args);

}  // namespace app
