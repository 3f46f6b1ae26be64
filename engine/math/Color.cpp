/*
 * Reads and writes colours as hex text, passing through bytes both ways.
 */
#include "engine/math/Color.h"

#include <cstdio>

namespace eng {

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Color::parseHex(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Six digits leave alpha at 255: "FF8000" gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    // Written only once all digits have passed, which keeps out untouched on failure.
    out = Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.toColor();
    return true;
}

std::string Color::toHex() const {
    Color32 c = to32();
    // Eight digits and the terminator.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace eng
