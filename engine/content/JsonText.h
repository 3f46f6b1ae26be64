#pragma once
// Parses the JSON text of a file the game reads (content, input scripts). Every way the text can
// be unusable comes back as one message, never as an exception: bad syntax, a number beyond the
// range of a double, a key given twice in one object, or arrays and objects nested deeper than
// the loaders walk safely (they recurse once per level).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

// How deep arrays and objects may nest in one file.
inline constexpr int kMaxJsonDepth = 256;

// Fills `out` and returns true, or returns false with `error` ("parse error at line 3, column 5:
// ...", "number out of range at line 1, column 12: 1e400", "nested deeper than 256 levels").
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
// The same, telling whether the text went to the slower library parser (every text that fails,
// and a valid one the fast parse does not take as is); the content check names such files.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error, bool& usedLibrary);

// The same through the JSON library's parser alone: slower, and the one that words the errors
// (parseJsonText hands it every text it does not take at once). Benchmarks compare the two.
bool parseJsonTextWithLibrary(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace eng
