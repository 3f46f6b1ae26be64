/*
 * Checks where each glyph comes from (an icon, the font or the fallback box), how font sizes share
 * bitmaps, and when the atlas changes. A glyph is looked up first and its bitmap is then fetched
 * for a size, which places it in the atlas on first use. Several tests drive both steps through
 * layoutText, and show that positions survive even when a bitmap cannot be stored.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"

namespace eng {
namespace {

// Uses EXPECT because ASSERT cannot return from a function with a result. A null font can
// therefore reach the caller, which has to check it if it dereferences the font.
std::shared_ptr<const Font> defaultFont() {
    std::string error;
    std::shared_ptr<const Font> font = Font::loadDefault(error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

TEST(GlyphCache, IconsWinOverTheFontAndTheBoxCoversTheRest) {
    const auto font = defaultFont();
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->hasGlyph(0x0398));  // the font has a Theta, but the coin icon replaces it
    GlyphCache glyphs(font);
    EXPECT_EQ(glyphs.glyph(0x0398).source, GlyphSource::Icon);
    EXPECT_EQ(glyphs.glyph('a').source, GlyphSource::Font);
    EXPECT_EQ(glyphs.glyph(0x221E).source, GlyphSource::Font);  // the infinity sign is a letter
    EXPECT_EQ(glyphs.glyph(0xE123).source, GlyphSource::Fallback);
    EXPECT_FALSE(glyphs.glyph(' ').hasInk);

    // Every missing code point shares the one box bitmap.
    const GlyphImage& a = glyphs.image(glyphs.glyph(0xE123), 20);
    const GlyphImage& b = glyphs.image(glyphs.glyph(0x10FFFD), 20);
    EXPECT_GE(a.page, 0);
    // Comparing addresses proves sharing, not just equal contents. It relies on the first
    // reference staying valid during the second lookup.
    EXPECT_EQ(&a, &b);
}

TEST(GlyphCache, NearbySizesShareOneRasterSize) {
    GlyphCache glyphs(defaultFont());
    struct Case {
        float size, raster;
    };
    // A size is rounded up to the next raster size, 17 to 18 and 100 to 112. Sizes beyond either
    // end take the nearest entry: 1 gives 8 and 500 gives 128.
    for (const Case c : {Case{1, 8}, Case{17, 18}, Case{18, 18}, Case{100, 112}, Case{500, 128}})
        EXPECT_EQ(GlyphCache::RASTER_SIZES[GlyphCache::rasterSizeIndex(c.size)], c.raster) << c.size;
    const GlyphInfo& g = glyphs.glyph('g');
    EXPECT_EQ(&glyphs.image(g, 17), &glyphs.image(g, 18));
    EXPECT_NE(&glyphs.image(g, 17), &glyphs.image(g, 19));
}

TEST(GlyphCache, WithoutAFontIconsStillDrawAndLettersShowTheBox) {
    GlyphCache glyphs(nullptr);
    TextSettings s;
    s.fontSize = 20;
    const TextLayout l = layoutText("\xCE\x98 ab", s, glyphs);
    // Four code points give three quads, because the space has none.
    ASSERT_EQ(l.quads.size(), 3u);
    EXPECT_EQ(l.quads[0].source, GlyphSource::Icon);
    EXPECT_EQ(l.quads[1].source, GlyphSource::Fallback);
    // The icon itself advances one em, 20 at this size, so the extra distance comes from the
    // space.
    EXPECT_GT(l.quads[1].position.x, l.quads[0].position.x + 20);  // the space still takes room
    EXPECT_EQ(l.lineCount(), 1);
}

TEST(GlyphCache, AFullAtlasDrawsNothingNewButKeepsTheLayout) {
    // One 64-pixel page and no second one: too little for 26 letters at size 30.
    GlyphCache glyphs(defaultFont(), std::make_shared<IconFont>(), {64, 1, 1});
    Log::keepLines(16);
    Log::clearKept();
    TextSettings s;
    s.fontSize = 30;
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const TextLayout full = layoutText(text, s, glyphs);
    ASSERT_EQ(full.quads.size(), text.size());
    EXPECT_GE(full.quads.front().page, 0);
    EXPECT_EQ(full.quads.back().page, -1);  // no room left: positioned, but nothing to draw
    EXPECT_GT(full.quads.back().position.x, full.quads.front().position.x);
    int warnings = 0;
    for (const std::string& line : Log::keptLines()) warnings += line.find("glyph atlas is full") != std::string::npos;
    EXPECT_EQ(warnings, 1);  // said once, not per glyph
    Log::keepLines(0);

    // The layout is the one a roomy atlas gives.
    GlyphCache roomy(defaultFont());
    const TextLayout reference = layoutText(text, s, roomy);
    // Width comes from metrics, not bitmaps, so it must match exactly even though some letters
    // were not stored.
    EXPECT_EQ(full.bounds.width, reference.bounds.width);
}

TEST(GlyphCache, AtlasChangesOnlyForNewGlyphs) {
    GlyphCache glyphs(defaultFont());
    TextSettings s;
    s.fontSize = 24;
    layoutText("ride \xCE\x9E\xCE\xA7", s, glyphs);
    // Read after the first layout, since that is the one that fills the atlas with these letters
    // and icons.
    const std::uint64_t after = glyphs.atlas().totalVersion();
    layoutText("ride \xCE\x9E\xCE\xA7", s, glyphs);
    layoutText("dire", s, glyphs);  // the same letters in another order
    EXPECT_EQ(glyphs.atlas().totalVersion(), after);
    // A letter not yet drawn at this size has to be rasterised and written, which raises the
    // version.
    layoutText("Q", s, glyphs);
    EXPECT_GT(glyphs.atlas().totalVersion(), after);
}

}  // namespace
}  // namespace eng
