#pragma once
// Keyboard keys by what is printed on them, with lower-case names for scripts and settings
// ("a", "7", "space", "escape", "left", "f11", "left_shift", ...).
#include <optional>
#include <string_view>

namespace eng {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
    Count
};

// "space" -> Key::Space; also accepts "return" for Enter, "esc" for Escape, and the digits.
// Letters and names are matched without regard to case. Empty for anything else.
std::optional<Key> keyFromName(std::string_view name);
// The canonical lower-case name ("space", "a", "0", "f11").
std::string_view keyName(Key key);

}  // namespace eng
