/*
 * Checks how markup is separated from the text that is shown. Stripping returns only the visible
 * text, while parsing yields one entry per visible character with an index into a table of styles.
 * A tag takes effect only when its value is valid and it has a properly nested partner; otherwise
 * it stays in the text, so a mistake is visible and loses no characters.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace eng {
namespace {

TEST(RichText, TagsThatTakeEffectAreRemovedAndEverythingElseStaysText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // In the crossed case, </b> meets the still open <i> and stays text, then </i> closes <i>,
    // which leaves <b> without a partner. The "\xCE\x98" literal is split from "250" because a hex
    // escape would swallow the digits that follow.
    const Case cases[] = {
        {"plain", "plain"},
        {"<size=20>big</size> small", "big small"},
        {"<color=#FF0000FF>red</color>", "red"},
        {"<color=#000000>black</color>", "black"},
        {"<color=red>named</color>", "named"},
        {"<b>bold</b> <i>slanted</i>", "bold slanted"},
        {"<color=#EEC43CFF><size=40>\xCE\x98</size>250</color>", "\xCE\x98" "250"},
        {"<size=40>a<color=#112233>b</color>c</size>", "abc"},
        {"<SIZE=12>caps</Size>", "caps"},
        // Unclosed, unopened, crossed, unknown or malformed tags are drawn as written.
        {"<size=20>never closed", "<size=20>never closed"},
        {"closes nothing</color>", "closes nothing</color>"},
        {"<b><i>crossed</b></i>", "<b>crossed</b>"},  // only the italic pair nests properly
        {"<quad=1>unknown</quad>", "<quad=1>unknown</quad>"},
        {"<color=#>empty</color>", "<color=#>empty</color>"},
        {"<color=#12345>short</color>", "<color=#12345>short</color>"},
        {"<size=0>zero</size>", "<size=0>zero</size>"},
        {"<size=-4>negative</size>", "<size=-4>negative</size>"},
        {"<size=2x>junk</size>", "<size=2x>junk</size>"},
        {"<b=1>value</b>", "<b=1>value</b>"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<<b>x</b>", "<x"},
        {"<size=20\n>line</size>", "<size=20\n>line</size>"},
        // A matched pair still applies around a literal one.
        {"<b>a</i>b</b>", "a</i>b"},
    };
    for (const Case& c : cases) EXPECT_EQ(stripRichText(c.text), c.shown) << c.text;
}

TEST(RichText, NestedTagsGiveEachCharacterItsSizeAndColour) {
    TextStyle base;
    base.size = 10;
    base.color = Color::white();
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;
    // Closing a tag returns to the style around it, not to the base: d is back at size 10 but
    // still red, and only g has both base values again.
    parseRichText("a<color=#FF0000FF>b<size=30>c</size>d</color><size=5>e<color=#00FF0080>f</color></size>g", true, base, chars, styles);
    // Must stop the test on a mismatch, because the loop below indexes the seven expected entries
    // by character position.
    ASSERT_EQ(chars.size(), 7u);
    struct Want {
        char32_t c;
        float size;
        Color color;
    };
    // The alpha digits 80 are 128 of 255, about half transparent; the red tag's FF is fully
    // opaque.
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 128 / 255.0f}, white = Color::white();
    const Want want[] = {{'a', 10, white}, {'b', 10, red}, {'c', 30, red}, {'d', 10, red}, {'e', 5, white}, {'f', 5, green}, {'g', 10, white}};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Characters do not hold their style but its position in the styles list.
        const TextStyle& s = styles[chars[i].style];
        EXPECT_EQ(chars[i].codePoint, want[i].c);
        EXPECT_EQ(s.size, want[i].size) << i;
        EXPECT_EQ(s.color, want[i].color) << i;
    }
}

TEST(RichText, OffMeansEveryTagIsText) {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;
    parseRichText("<b>x</b>", false, TextStyle{}, chars, styles);
    // Three characters for the opening tag, one for x and four for the closing tag.
    EXPECT_EQ(chars.size(), 8u);
    // With no tags applied, only the base style is in the list.
    EXPECT_EQ(styles.size(), 1u);
}

// 5000 levels would put one stack frame per tag on a recursive parser. The result is a bare "x"
// only if all 10000 tags find their partners.
TEST(RichText, DeepNestingNeedsNoRecursion) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "<b>";
    text += "x";
    for (int i = 0; i < 5000; ++i) text += "</b>";
    EXPECT_EQ(stripRichText(text), "x");
}

}  // namespace
}  // namespace eng
