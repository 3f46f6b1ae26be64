#pragma once
// A readable list of every registered kind: its family, its fields with their default values in
// the form content writes them, and the methods data-bound events may call
// (duskrover --list-kinds).
#include <string>

namespace eng {

std::string describeKinds();

}  // namespace eng
