#pragma once
// UTF-8 decoding and encoding for the text layout. Decoding never fails: every ill-formed
// sequence becomes U+FFFD, one replacement per maximal ill-formed subpart, as Unicode recommends.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point that starts at text[pos] and moves pos past it (at least one byte).
// pos must be below text.size(). Overlong forms, surrogates, values above U+10FFFF, stray
// continuation bytes and truncated sequences give U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// The whole text as code points.
std::u32string decodeUtf8(std::string_view text);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF append U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace eng
