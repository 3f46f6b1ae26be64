#pragma once
#include <cstdint>

namespace eng {

// Which source draws a glyph: the text font, the icon font, or the hollow fallback box.
enum class GlyphSource : std::uint8_t { Font, Icon, Fallback };

}  // namespace eng
