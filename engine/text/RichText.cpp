/*
 * Turns text with size, color, b and i tags into a flat list of code points, each with an index
 * into a list of styles. It works in two passes: findTags uses readTag to recognise tags and keeps
 * the properly nested pairs, then parseRichText walks the text, skips those tags and tracks the
 * current style on a stack. Whatever is not kept as a tag comes out as ordinary characters.
 * stripRichText runs the same parser and writes back the code points alone, so both agree on what
 * counts as a tag.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/text/Utf8.h"

namespace eng {

namespace {

enum class TagType : unsigned char { Size, Color, Bold, Italic };

struct Tag {
    // The begin and end offsets let parseRichText find the tag at its position and jump past it.
    // size and color are filled in for opening tags of their own type only.
    std::size_t begin = 0, end = 0;  // bytes of the whole tag, end exclusive
    TagType type = TagType::Size;
    bool closing = false;
    bool matched = false;
    float size = 0;
    Color color;
};

// Counts both angle brackets. It bounds the search for '>' so that a text full of lone '<' does
// not cause a long scan from each of them.
constexpr std::size_t MAX_TAG_LENGTH = 64;
constexpr float MAX_TAG_SIZE = 10000;

// Folds the ASCII letters alone and ignores the locale; all other bytes must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool parseColorName(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const std::array<Named, 20> names = {{
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},     {"fuchsia", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"navy", {0, 0, 0.5f, 1}}, {"teal", {0, 0.5f, 0.5f, 1}},
        {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"maroon", {0.5f, 0, 0, 1}},
    }};
    for (const Named& n : names)
        if (equalsIgnoreCase(n.name, name)) {
            out = n.color;
            return true;
        }
    return false;
}

// Reads the tag that starts at text[begin] == '<'; false when it is not a tag we apply.
bool readTag(std::string_view text, std::size_t begin, Tag& tag) {
    const std::size_t limit = std::min(text.size(), begin + MAX_TAG_LENGTH);
    std::size_t close = begin + 1;
    while (close < limit && text[close] != '>' && text[close] != '<' && text[close] != '\n') ++close;
    // A second '<' or a line break ends the attempt. In "a < b <i>" the first '<' fails at the
    // second one, which findTags then tries by itself.
    if (close >= limit || text[close] != '>') return false;
    std::string_view body = text.substr(begin + 1, close - begin - 1);
    tag.begin = begin;
    tag.end = close + 1;
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body.remove_prefix(1);
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;
    // Quotes are dropped only as a matching pair, so "20" and '20' both give 20, while a single
    // leading quote stays and makes the value invalid.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);

    if (equalsIgnoreCase(name, "b") || equalsIgnoreCase(name, "i")) {
        tag.type = equalsIgnoreCase(name, "b") ? TagType::Bold : TagType::Italic;
        return !hasValue;
    }
    if (equalsIgnoreCase(name, "size")) {
        tag.type = TagType::Size;
        if (tag.closing) return !hasValue;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), tag.size);
        // The number must use up the whole value, so "20px" is refused, as are an empty value,
        // zero, negative numbers, infinity and NaN.
        return ec == std::errc{} && end == value.data() + value.size() && std::isfinite(tag.size) && tag.size > 0 &&
               tag.size <= MAX_TAG_SIZE;
    }
    if (equalsIgnoreCase(name, "color")) {
        tag.type = TagType::Color;
        if (tag.closing) return !hasValue;
        if (!value.empty() && value[0] == '#') return Color::parseHex(value, tag.color);
        return parseColorName(value, tag.color);
    }
    return false;
}

// The tags of the text that take effect: each opening tag paired with the closing tag of its
// type that ends it, innermost first. Anything else is left out (it stays text).
std::vector<Tag> findTags(std::string_view text) {
    std::vector<Tag> tags;
    // Holds indices into tags, not pointers, because push_back may move the elements.
    std::vector<std::size_t> open;
    for (std::size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos)) {
        Tag tag;
        if (!readTag(text, pos, tag)) {
            ++pos;
            continue;
        }
        pos = tag.end;
        if (!tag.closing) {
            open.push_back(tags.size());
            tags.push_back(tag);
        } else if (!open.empty() && tags[open.back()].type == tag.type) {
            tags[open.back()].matched = true;
            open.pop_back();
            tag.matched = true;
            tags.push_back(tag);
        }
        // A closing tag that does not close the innermost open tag stays text.
    }
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

}  // namespace

void parseRichText(std::string_view text, bool richText, const TextStyle& base, std::vector<StyledChar>& chars,
                   std::vector<TextStyle>& styles) {
    chars.clear();
    styles.clear();
    styles.push_back(base);
    chars.reserve(text.size());
    const std::vector<Tag> tags = richText ? findTags(text) : std::vector<Tag>{};
    // Indices into styles, with the base style 0 at the bottom. findTags returns balanced pairs,
    // so a closing tag never removes that entry.
    std::vector<std::uint32_t> stack{0};
    std::size_t pos = 0, next = 0;
    while (pos < text.size()) {
        if (next < tags.size() && tags[next].begin == pos) {
            const Tag& tag = tags[next++];
            if (tag.closing) {
                stack.pop_back();
            } else {
                // A copy of the enclosing style, so nested tags add up. It must be a copy, as the
                // push_back below may move the elements of styles.
                TextStyle style = styles[stack.back()];
                switch (tag.type) {
                    case TagType::Size: style.size = tag.size; break;
                    case TagType::Color: style.color = tag.color; break;
                    case TagType::Bold: style.bold = true; break;
                    case TagType::Italic: style.italic = true; break;
                }
                stack.push_back(static_cast<std::uint32_t>(styles.size()));
                styles.push_back(style);
            }
            pos = tag.end;
            continue;
        }
        chars.push_back({decodeUtf8(text, pos), stack.back()});
    }
}

std::string stripRichText(std::string_view text) {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;
    parseRichText(text, true, TextStyle{}, chars, styles);
    std::string out;
    out.reserve(text.size());
    for (const StyledChar& c : chars) appendUtf8(out, c.codePoint);
    return out;
}

}  // namespace eng
