/*
 * Checks that a font file is found, loaded, measured and rasterised, and that failures explain
 * themselves. Finding and loading signal failure by an empty path or a null font and put the
 * reason in an error string, which the tests search for the file and the cause. The damaged
 * samples are cut from the default font's own bytes, so that font must be installed. Metrics are
 * mostly compared with each other instead of with fixed numbers, so they do not hang on one exact
 * font build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>

#include "engine/text/Font.h"

namespace eng {
namespace {

// The stream is a temporary, so it is flushed and closed at the end of its statement, before the
// path is handed to a loader.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// If the font is not found the stream does not open and the result is empty, which the size check
// in the caller catches.
std::string readDefaultFontBytes() {
    std::string error;
    const std::string path = Font::find(Font::DEFAULT_FILE, error);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Font, MissingOrBadFilesAreClearErrors) {
    const std::string dejavu = readDefaultFontBytes();
    ASSERT_GT(dejavu.size(), 1000u);
    struct Case {
        const char* label;
        std::string path;
        const char* reason;
    };
    // Each reason is only a fragment of the expected message. The 4000-byte cut keeps the table
    // directory but loses tables it points to; the 12-byte cut keeps just the header that
    // announces a directory.
    const Case cases[] = {
        {"missing", testing::TempDir() + "no-such-font.ttf", "not found"},
        {"folder", testing::TempDir(), "not a regular file"},
        {"empty", writeFile("empty.ttf", ""), "is empty"},
        {"text file", writeFile("notes.ttf", "these are not the glyphs you are looking for"), "not a TrueType"},
        {"truncated", writeFile("truncated.ttf", dejavu.substr(0, 4000)), "outside the file"},
        {"header only", writeFile("header.ttf", dejavu.substr(0, 12)), "damaged table directory"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // checks.
        std::string error;
        EXPECT_EQ(Font::load(c.path, error), nullptr) << c.label;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    }
    // The first two cases wrote no file, so only these four need removing.
    for (const char* name : {"empty.ttf", "notes.ttf", "truncated.ttf", "header.ttf"})
        std::remove((testing::TempDir() + name).c_str());
}

TEST(Font, SearchNamesTheFileTheFoldersAndThePackage) {
    std::string error;
    EXPECT_EQ(Font::find("NoSuchFace.ttf", error), "");
    EXPECT_NE(error.find("NoSuchFace.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("/usr/share/fonts/truetype/dejavu"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(Font, DefaultFontMetricsAndKerning) {
    std::string error;
    const auto font = Font::loadDefault(error);
    ASSERT_NE(font, nullptr) << error;
    // Without a size argument the values are in ems: ascent counts up from the baseline and
    // descent is negative below it.
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_LT(font->descent(), 0.0f);
    EXPECT_GT(font->lineHeight(), 1.0f);

    const GlyphMetrics w = font->metricsAt('W', 20), i = font->metricsAt('i', 20), x = font->metricsAt('x', 40);
    EXPECT_GT(w.advance, i.advance);
    EXPECT_LT(w.top, 0.0f);  // ink above the baseline
    EXPECT_NEAR(x.advance, font->metricsAt('x', 20).advance * 2, 1e-4f);  // metrics scale with the size
    // Kerning is an offset added to the advance, so a negative value pulls the pair together.
    EXPECT_LT(font->kerningAt('A', 'V', 20), 0.0f);
    EXPECT_EQ(font->kerningAt('H', 'H', 20), 0.0f);
    EXPECT_FALSE(font->hasGlyph(0xE123));  // a private-use code point
    EXPECT_TRUE(font->isEmpty(font->glyphIndex(' ')));

    // A rasterised glyph has ink inside its box.
    const int glyph = font->glyphIndex('O');
    const GlyphBitmapBox box = font->bitmapBox(glyph, 32);
    // With an empty buffer, max_element below would return the end iterator, which must not be
    // dereferenced.
    ASSERT_GT(box.width(), 0);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(box.width() * box.height()));
    // The last argument is the row stride; passing the width means rows are packed without gaps.
    font->rasterize(glyph, 32, pixels.data(), box.width(), box.height(), box.width());
    EXPECT_GT(*std::max_element(pixels.begin(), pixels.end()), 200);
}

}  // namespace
}  // namespace eng
