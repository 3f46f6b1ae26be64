/*
 * Builds one error line from its parts, for example "a.json: Rover/Arm: speed: expected a number",
 * leaving out an empty object path or field.
 */
#include "engine/content/Diagnostics.h"

namespace eng {

void Diagnostics::error(const std::string& file, const std::string& objectPath, const std::string& field,
                        const std::string& message) {
    std::string line = file;
    if (!objectPath.empty()) line += ": " + objectPath;
    if (!field.empty()) line += ": " + field;
    line += ": " + message;
    errors_.push_back(std::move(line));
}

}  // namespace eng
