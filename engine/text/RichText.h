#pragma once
// Reading rich text: the tags <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA> (or a colour name such
// as "red"), <b> and <i>, each closed by its </...> tag, nested to any depth. A tag counts only
// when it is well formed, has a valid value, and is closed in the right order; every other
// '<...>' (unknown, malformed, unclosed, or a closing tag that closes nothing) stays in the text
// and is drawn as it reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

struct TextStyle {
    float size = 14;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
};

struct StyledChar {
    char32_t codePoint = 0;
    std::uint32_t style = 0;  // index into the styles list
};

// Decodes text (invalid UTF-8 becomes U+FFFD) into characters with their styles; styles[0] is
// base. With richText false every '<' is text.
void parseRichText(std::string_view text, bool richText, const TextStyle& base, std::vector<StyledChar>& chars,
                   std::vector<TextStyle>& styles);

// The text as it is drawn: the tags that take effect removed, everything else kept byte for byte
// (apart from invalid UTF-8, which becomes U+FFFD).
std::string stripRichText(std::string_view text);

}  // namespace eng
