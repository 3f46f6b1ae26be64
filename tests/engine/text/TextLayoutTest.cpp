#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        static std::string error;
        static const std::unique_ptr<GlyphCache> shared = GlyphCache::createDefault(error);
        ASSERT_NE(shared, nullptr) << error;
        glyphs = shared.get();
    }

    TextLayout layout(std::string_view text, TextSettings s = {}) { return layoutText(text, s, *glyphs); }
    TextSettings sized(float size) {
        TextSettings s;
        s.fontSize = size;
        return s;
    }
    // The advance of a code point at a size, straight from the font.
    float advance(char32_t c, float size) { return glyphs->glyph(c).advance * size; }
    float lineHeight(float size) { return (glyphs->ascent() - glyphs->descent() + glyphs->lineGap()) * size; }
    static std::u32string codePoints(const TextLayout& l) {
        std::u32string out;
        for (const GlyphQuad& q : l.quads) out.push_back(q.codePoint);
        return out;
    }

    GlyphCache* glyphs = nullptr;
};

TEST_F(TextLayoutTest, NestedTagsGiveEachGlyphItsSizeAndColour) {
    TextSettings s = sized(20);
    s.color = Color::white();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const TextLayout a = layout("a<color=#FF0000FF>b<size=40>b</size>d</color>e", s);
    const TextLayout b = layout("<size=40>a<color=#00FF00>b</color>c</size>d", s);
    struct Want {
        float size;
        Color color;
    };
    const std::vector<Want> wantA = {{20, Color::white()}, {20, red}, {40, red}, {20, red}, {20, Color::white()}};
    const std::vector<Want> wantB = {{40, Color::white()}, {40, green}, {40, Color::white()}, {20, Color::white()}};
    for (const auto& [result, want] : {std::pair{&a, &wantA}, std::pair{&b, &wantB}}) {
        ASSERT_EQ(result->quads.size(), want->size());
        for (std::size_t i = 0; i < want->size(); ++i) {
            EXPECT_EQ(result->quads[i].fontSize, (*want)[i].size) << i;
            EXPECT_EQ(result->quads[i].color, (*want)[i].color) << i;
        }
    }
    // A bigger size draws a bigger glyph and makes the whole line taller.
    EXPECT_GT(a.quads[2].size.y, a.quads[1].size.y * 1.8f);
    EXPECT_NEAR(a.lines[0].height, lineHeight(40), 1e-3f);
    EXPECT_NEAR(a.lines[0].baseline, glyphs->ascent() * 40, 1e-3f);
}

TEST_F(TextLayoutTest, WidthsFollowAdvancesAndKerning) {
    const float size = 30;
    const TextLayout narrow = layout("iii", sized(size)), wide = layout("WWW", sized(size));
    EXPECT_GT(wide.bounds.width, narrow.bounds.width * 2);
    EXPECT_NEAR(wide.bounds.width, 3 * advance('W', size), 1e-3f);

    // "AV" is a kerned pair: narrower than its advances, by exactly the font's kerning.
    const float kern = glyphs->kerning(glyphs->glyph('A'), glyphs->glyph('V')) * size;
    ASSERT_LT(kern, 0);
    const TextLayout av = layout("AV", sized(size));
    EXPECT_NEAR(av.bounds.width, advance('A', size) + advance('V', size) + kern, 1e-3f);
    // The second glyph is placed after the kerned advance of the first.
    EXPECT_NEAR(av.quads[1].position.x - layout("V", sized(size)).quads[0].position.x, advance('A', size) + kern, 1e-3f);
    // Spaces take room but draw nothing.
    const TextLayout spaced = layout("a b", sized(size));
    EXPECT_EQ(codePoints(spaced), U"ab");
    EXPECT_NEAR(spaced.bounds.width, advance('a', size) + advance(' ', size) + advance('b', size), 1e-3f);
}

TEST_F(TextLayoutTest, LineBreaksStackLinesByLineHeightAndSpacing) {
    const float size = 20;
    const TextLayout two = layout("ab\ncd", sized(size));
    ASSERT_EQ(two.lineCount(), 2);
    EXPECT_EQ(two.lines[0].quadCount, 2);
    EXPECT_EQ(two.quads[2].line, 1);
    EXPECT_NEAR(two.lines[1].baseline - two.lines[0].baseline, lineHeight(size), 1e-3f);
    EXPECT_NEAR(two.bounds.height, 2 * lineHeight(size), 1e-3f);

    TextSettings spaced = sized(size);
    spaced.lineSpacing = 2;
    const TextLayout wide = layout("ab\ncd", spaced);
    EXPECT_NEAR(wide.lines[1].baseline - wide.lines[0].baseline, 2 * lineHeight(size), 1e-3f);
    EXPECT_NEAR(wide.bounds.height, 3 * lineHeight(size), 1e-3f);  // spacing only between lines

    EXPECT_EQ(layout("").lineCount(), 0);
    EXPECT_EQ(layout("a\n").lineCount(), 2);
    EXPECT_EQ(layout("\n\n").lineCount(), 3);
    EXPECT_EQ(layout("a\r\nb").lineCount(), 2);
    EXPECT_EQ(codePoints(layout("a\r\nb")), U"ab");
    // An empty line keeps the size in force where it is.
    const TextLayout tall = layout("a\n<size=60>\n</size>b", sized(size));
    ASSERT_EQ(tall.lineCount(), 3);
    EXPECT_NEAR(tall.lines[1].height, lineHeight(60), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    const float size = 20;
    TextSettings s = sized(size);
    const float word = layout("aaa", s).bounds.width, space = advance(' ', size);
    s.wrapWidth = 2 * word + space + 1;  // "aaa aaa" fits, a third word does not
    const TextLayout wrapped = layout("aaa aaa aaa", s);
    ASSERT_EQ(wrapped.lineCount(), 2);
    EXPECT_EQ(wrapped.lines[0].quadCount, 6);
    EXPECT_NEAR(wrapped.lines[0].width, 2 * word + space, 1e-3f);  // the space at the wrap is dropped
    EXPECT_NEAR(wrapped.quads[6].position.x, wrapped.quads[0].position.x, 1e-4f);

    s.wrapWidth = word * 0.7f;  // narrower than one word: break between characters
    const TextLayout broken = layout("aaa", s);
    EXPECT_EQ(broken.lineCount(), 2);
    for (const TextLine& line : broken.lines) EXPECT_LE(line.width, s.wrapWidth + 1e-3f);

    s.wrapWidth = 0.01f;  // even absurdly narrow: one glyph per line, always progress
    EXPECT_EQ(layout("abcd", s).lineCount(), 4);
    // Explicit breaks still apply with wrapping on.
    s.wrapWidth = 1000;
    EXPECT_EQ(layout("a\nb", s).lineCount(), 2);
}

TEST_F(TextLayoutTest, AlignsEachLineAndTheBlockInTheRectangle) {
    const float size = 20;
    const Vec2 rect{300, 200};
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    const TextSettings base = sized(size);
    const TextLayout reference = layout("wide line\nab", base);
    const float w0 = reference.lines[0].width, w1 = reference.lines[1].width, height = reference.bounds.height;
    for (auto h : {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right})
        for (auto v : {VerticalAlignment::Upper, VerticalAlignment::Middle, VerticalAlignment::Lower}) {
            TextSettings s = base;
            s.horizontal = h;
            s.vertical = v;
            s.rectSize = rect;
            const TextLayout l = layout("wide line\nab", s);
            const float f = h == HorizontalAlignment::Left ? 0 : h == HorizontalAlignment::Center ? 0.5f : 1;
            const float g = v == VerticalAlignment::Upper ? 0 : v == VerticalAlignment::Middle ? 0.5f : 1;
            EXPECT_NEAR(l.lines[0].x, (rect.x - w0) * f, 1e-3f);
            EXPECT_NEAR(l.lines[1].x, (rect.x - w1) * f, 1e-3f);
            EXPECT_NEAR(l.bounds.y, (rect.y - height) * g, 1e-3f);
            EXPECT_NEAR(l.lines[0].top, (rect.y - height) * g, 1e-3f);
            // Quads move with their line.
            EXPECT_NEAR(l.quads[0].position.x - reference.quads[0].position.x, l.lines[0].x, 1e-3f);
            EXPECT_NEAR(l.quads.back().position.y - reference.quads.back().position.y, l.bounds.y, 1e-3f);
        }
    // Trailing spaces count: "!  " centred sits left of "!" centred.
    TextSettings centred = base;
    centred.horizontal = HorizontalAlignment::Center;
    centred.rectSize = rect;
    EXPECT_LT(layout("!  ", centred).quads[0].position.x, layout("!", centred).quads[0].position.x - advance(' ', size) * 0.9f);
}

TEST_F(TextLayoutTest, BadTagsAndBadBytesAreDrawnNotDropped) {
    EXPECT_EQ(codePoints(layout("<size=20>x")), U"<size=20>x");
    EXPECT_EQ(codePoints(layout("x</color>")), U"x</color>");
    EXPECT_EQ(codePoints(layout("<blink>x</blink>")), U"<blink>x</blink>");
    TextSettings plain;
    plain.richText = false;
    EXPECT_EQ(codePoints(layout("<b>x</b>", plain)), U"<b>x</b>");

    const TextLayout bad = layout("a\xFF" "b\xE2\x82");
    EXPECT_EQ(codePoints(bad), (std::u32string{U'a', REPLACEMENT_CHARACTER, U'b', REPLACEMENT_CHARACTER}));
    EXPECT_EQ(bad.quads[1].source, GlyphSource::Font);  // the text font draws U+FFFD
}

TEST_F(TextLayoutTest, IconsComeFromTheIconFontWithInkInTheAtlas) {
    // Coin, heart, success and the bullet are icons; the box covers what no font has; a Greek
    // letter outside the icon set stays a letter.
    const TextLayout l = layout("\xCE\x98\xCE\xA8\xCE\xA5\xCF\x8A\xEE\x84\xA3\xCE\xBC", sized(32));
    ASSERT_EQ(l.quads.size(), 6u);
    const GlyphSource want[] = {GlyphSource::Icon, GlyphSource::Icon, GlyphSource::Icon, GlyphSource::Icon, GlyphSource::Fallback, GlyphSource::Font};
    for (std::size_t i = 0; i < l.quads.size(); ++i) {
        const GlyphQuad& q = l.quads[i];
        EXPECT_EQ(q.source, want[i]) << i;
        ASSERT_GE(q.page, 0);
        const GlyphAtlas& atlas = glyphs->atlas();
        const int x0 = static_cast<int>(q.uv0.x * atlas.pageSize()), x1 = static_cast<int>(q.uv1.x * atlas.pageSize());
        const int y0 = static_cast<int>(q.uv0.y * atlas.pageSize()), y1 = static_cast<int>(q.uv1.y * atlas.pageSize());
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += atlas.pixel(q.page, x, y) > 128;
        EXPECT_GT(ink, 20) << i;
    }
    // An icon is an em square standing like a capital letter, and advances one em.
    // (Its bitmap box is rounded outward to whole pixels.)
    const GlyphQuad& coin = l.quads[0];
    const float emTop = l.lines[0].baseline - (1 - ICON_BOX_BOTTOM) * 32, emBottom = l.lines[0].baseline + ICON_BOX_BOTTOM * 32;
    EXPECT_NEAR(coin.size.x, 32, 1e-3f);
    EXPECT_LE(coin.position.y, emTop);
    EXPECT_GT(coin.position.y, emTop - 1);
    EXPECT_GE(coin.position.y + coin.size.y, emBottom);
    EXPECT_LT(coin.position.y + coin.size.y, emBottom + 1);
    EXPECT_NEAR(l.quads[1].position.x - coin.position.x, 32, 1e-3f);
}

TEST_F(TextLayoutTest, BackdropIconsStackUnderTheNextGlyph) {
    // A dark disc under a coloured coin, as a perk button prints it.
    const TextLayout l = layout("<color=#15151577>\xCF\xB4</color><color=#EEC43CFF>\xCE\x98</color>x", sized(40));
    ASSERT_EQ(l.quads.size(), 3u);
    EXPECT_EQ(l.quads[0].position.x, l.quads[1].position.x);
    EXPECT_NEAR(l.quads[2].position.x - l.quads[1].position.x, 40 + glyphs->font()->metricsAt('x', 40).bearingX, 0.6f);
    EXPECT_NEAR(l.quads[0].color.a, 0x77 / 255.0f, 1e-6f);
}

TEST_F(TextLayoutTest, PreferredSizeMatchesTheLayout) {
    TextSettings s = sized(24);
    const std::string text = "a fairly long line of text\nshort";
    const TextLayout unwrapped = layout(text, s);
    const Vec2 natural = preferredTextSize(text, s, *glyphs);
    EXPECT_FLOAT_EQ(natural.x, unwrapped.bounds.width);
    EXPECT_FLOAT_EQ(natural.y, unwrapped.bounds.height);

    s.wrapWidth = natural.x / 2;
    const TextLayout wrapped = layout(text, s);
    const Vec2 preferred = preferredTextSize(text, s, *glyphs);
    EXPECT_FLOAT_EQ(preferred.x, natural.x);  // width asks for the unwrapped line
    EXPECT_FLOAT_EQ(preferred.y, wrapped.bounds.height);
    EXPECT_GT(wrapped.lineCount(), unwrapped.lineCount());
}

TEST_F(TextLayoutTest, ShrinkToFitScalesEverySizeUntilNoWordBreaksAndTheLinesFitTheHeight) {
    const float size = 20;
    TextSettings s = sized(size);
    const float word = layout("Aaaaaaaa", s).bounds.width;
    s.wrapWidth = word * 0.8f;
    s.rectSize = {s.wrapWidth, 100};
    const TextLayout broken = layout("Aaaaaaaa", s);
    EXPECT_TRUE(broken.wordBroken);
    EXPECT_EQ(broken.lineCount(), 2);

    // A word too long for the width: the whole text gets smaller, rich-text sizes with it.
    s.shrinkToFit = true;
    const TextLayout fitted = layout("<size=10>a</size>Aaaaaaa", s);
    EXPECT_FALSE(fitted.wordBroken);
    ASSERT_EQ(fitted.lineCount(), 1);
    EXPECT_LT(fitted.scale, 1.0f);
    EXPECT_LE(fitted.lines[0].width, s.wrapWidth);
    EXPECT_FLOAT_EQ(fitted.quads[0].fontSize, 10 * fitted.scale);
    EXPECT_FLOAT_EQ(fitted.quads[1].fontSize, size * fitted.scale);

    // Lines taller than the rectangle shrink until they fit its height.
    s.wrapWidth = 1000;
    s.rectSize = {1000, lineHeight(size) * 1.5f};
    const TextLayout shortened = layout("one\ntwo", s);
    EXPECT_EQ(shortened.lineCount(), 2);
    EXPECT_LE(shortened.bounds.height, s.rectSize.y);
    EXPECT_LT(shortened.scale, 1.0f);

    // A text that fits is laid out as without shrinking.
    s.rectSize = {1000, 100};
    const TextLayout fits = layout("one two", s);
    EXPECT_FLOAT_EQ(fits.scale, 1.0f);
    s.shrinkToFit = false;
    EXPECT_FLOAT_EQ(fits.bounds.width, layout("one two", s).bounds.width);

    // It never goes under the least size, even if the word stays broken; the size a text asks
    // for is its unshrunk one.
    s.shrinkToFit = true;
    s.minFontSize = 15;
    s.wrapWidth = word * 0.2f;
    s.rectSize = {s.wrapWidth, 100};
    const TextLayout least = layout("Aaaaaaaa", s);
    EXPECT_FLOAT_EQ(least.scale, 15 / size);
    EXPECT_TRUE(least.wordBroken);
    s.shrinkToFit = false;
    const Vec2 natural = preferredTextSize("Aaaaaaaa", s, *glyphs);
    s.shrinkToFit = true;
    EXPECT_EQ(preferredTextSize("Aaaaaaaa", s, *glyphs), natural);
}

TEST_F(TextLayoutTest, LayoutDoesNotDependOnTheRasterSize) {
    // The same metrics place the text whatever bitmaps the renderer wants.
    TextSettings s = sized(17);
    s.wrapWidth = 120;
    const std::string text = "Ride <size=30>fast</size>, collect \xCE\x98 and <color=#FF0000>keep</color> going";
    const TextLayout one = layout(text, s);
    s.rasterScale = 3;
    const TextLayout three = layout(text, s);
    ASSERT_EQ(one.lineCount(), three.lineCount());
    EXPECT_EQ(one.bounds.width, three.bounds.width);
    EXPECT_EQ(one.bounds.height, three.bounds.height);
    for (int i = 0; i < one.lineCount(); ++i) EXPECT_EQ(one.lines[i].width, three.lines[i].width);
    EXPECT_EQ(codePoints(one), codePoints(three));
}

TEST_F(TextLayoutTest, HostileSettingsAndTextDoNotBreakLayout) {
    TextSettings s;
    s.fontSize = std::nanf("");
    s.lineSpacing = INFINITY;
    s.wrapWidth = -5;
    s.rectSize = {NAN, 10};
    s.rasterScale = 0;
    const TextLayout l = layout("abc", s);
    EXPECT_TRUE(l.quads.empty());  // size 0 draws nothing
    EXPECT_EQ(l.lineCount(), 1);
    EXPECT_TRUE(std::isfinite(l.bounds.height));

    // A huge size tag is drawn from the largest bitmaps, scaled.
    const TextLayout huge = layout("<size=9000>W</size>");
    ASSERT_EQ(huge.quads.size(), 1u);
    EXPECT_GT(huge.quads[0].size.y, 5000);

    std::string noise;
    for (int i = 0; i < 4000; ++i) noise.push_back(static_cast<char>((i * 131 + 7) % 256));
    const TextLayout garbage = layout(noise);
    EXPECT_GT(garbage.quads.size(), 100u);
}

}  // namespace
}  // namespace eng
