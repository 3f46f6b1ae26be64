/*
 * Converts between keys and names through one table indexed by the enum's value.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

// The order must match Key exactly. Key::Count fixes the size: a surplus name fails to compile,
// but a missing one leaves an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "escape", "backspace", "tab", "delete", "insert", "home", "end", "page_up", "page_down",
    "left", "right", "up", "down",
    "left_shift", "right_shift", "left_control", "right_control", "left_alt", "right_alt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "minus", "equals", "left_bracket", "right_bracket", "semicolon", "quote", "comma", "period", "slash", "backslash", "back_quote",
};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "return") return Key::Enter;
    if (lower == "esc") return Key::Escape;
    // "none" is refused like an unknown name, so a result that is present is a real key; the
    // search below starts at 1 for the same reason.
    if (lower.empty() || lower == "none") return std::nullopt;
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    auto i = static_cast<size_t>(key);
    // Key::Count, or a negative value turned huge by the cast, yields "none".
    return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace eng
