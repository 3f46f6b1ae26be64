#pragma once
// A TrueType font read with stb_truetype: vertical metrics, per-glyph metrics, kerning and
// glyph bitmaps. Metrics come in em units (multiply by a pixel size: a font size of N maps the
// em square to N pixels); bitmaps are rasterised at a pixel size. Loading checks the file and
// its table directory and reports every failure as a message naming the file and the reason;
// nothing in here aborts. Glyph outlines are trusted: fonts ship with the system or the game.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A glyph's horizontal metrics and ink box. Em units for Font::glyphMetrics, pixels for
// Font::metricsAt. The ink box is relative to the pen on the baseline, y down (top < 0 above).
struct GlyphMetrics {
    float advance = 0;
    float bearingX = 0;  // from the pen to the left edge of the ink
    float top = 0;       // from the baseline to the top of the ink (negative: above)
    float width = 0;
    float height = 0;
};

// A bitmap box in whole pixels at one pixel size, relative to the pen on the baseline, y down.
struct GlyphBitmapBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a font file. On failure returns null and sets error to a message that names the
    // file and the reason (missing, unreadable, empty, not a font, damaged table directory).
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);
    // The same for bytes already in memory; name is used in messages.
    static std::unique_ptr<Font> fromMemory(std::vector<std::uint8_t> bytes, std::string name, std::string& error);

    // The folders searched for a font given by file name: the game's content/fonts, then the
    // system font folders.
    static std::vector<std::string> searchFolders();
    // The first existing file of that name in the search folders; empty with error set (naming
    // the file, the folders and the package to install) when there is none.
    static std::string find(std::string_view fileName, std::string& error);
    // The interface font, DejaVu Sans (package fonts-dejavu-core), found through find().
    static constexpr std::string_view DEFAULT_FILE = "DejaVuSans.ttf";
    static std::unique_ptr<Font> loadDefault(std::string& error);

    const std::string& name() const { return name_; }

    // Vertical metrics in em units: ascent above the baseline (positive), descent below it
    // (negative), and the gap the font asks for between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The font's glyph for a code point; 0 when the font has none.
    int glyphIndex(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const { return glyphIndex(codePoint) != 0; }
    // True for glyphs without ink (spaces).
    bool isEmpty(int glyph) const;
    GlyphMetrics glyphMetrics(int glyph) const;                 // em units
    float kerning(int leftGlyph, int rightGlyph) const;         // em units, added to the advance
    // Code point conveniences at a pixel size.
    GlyphMetrics metricsAt(char32_t codePoint, float pixelSize) const;
    float kerningAt(char32_t left, char32_t right, float pixelSize) const;

    // The pixel box of the glyph's bitmap at a pixel size, and the bitmap itself written into
    // out (one byte of coverage per pixel, rows stride bytes apart; the box's size).
    GlyphBitmapBox bitmapBox(int glyph, float pixelSize) const;
    void rasterize(int glyph, float pixelSize, std::uint8_t* out, int width, int height, int stride) const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float emScale_ = 0;  // em units per font unit
};

}  // namespace eng
