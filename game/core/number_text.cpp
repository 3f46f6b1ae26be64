/*
 * Formats numbers in stack buffers: the append overloads do the work, and the returning ones wrap
 * them.
 */
#include "game/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void append_number(std::string& out, float f) {
    if (f == 0.0f) f = 0.0f;  // no "-0"
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(f));
    if (n > 0) out.append(digits, static_cast<size_t>(n));
}

void append_number(std::string& out, int i) {
    char digits[16];
    // The longest 32-bit value, -2147483648, takes 11 of the 16 characters.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
}

std::string number_text(float f) {
    std::string s;
    append_number(s, f);
    return s;
}

std::string number_text(int i) {
    std::string s;
    append_number(s, i);
    return s;
}
