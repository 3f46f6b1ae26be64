/*
 * Resolves code points to glyphs and glyphs to atlas bitmaps, doing the work once and remembering
 * the result. glyph() picks the source and gives the glyph a slot; image() uses that slot and the
 * raster size to find a bitmap, or draws one straight into an atlas page. Both store their results
 * in deques and keep indices to them, so returned references stay valid while more glyphs are
 * added. Kerning is cached apart, in a table for ASCII pairs and a map for the rest.
 */
#include "engine/text/GlyphCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Consulted only when neither font has the code point, so that a missing space stays invisible and
// doesn't become a box.
bool isSpaceLike(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace

GlyphCache::GlyphCache(std::shared_ptr<const Font> font, std::shared_ptr<const IconFont> icons, GlyphAtlas::Options atlas)
    : font_(std::move(font)), icons_(icons ? std::move(icons) : std::make_shared<IconFont>()), atlas_(atlas) {
    asciiGlyphs_.fill(-1);
    // Without a font the default line metrics from the header stay in force.
    if (font_) {
        ascent_ = font_->ascent();
        descent_ = font_->descent();
        lineGap_ = font_->lineGap();
    }
    // This slot is set aside for the fallback box before any glyph is made; -1 means not
    // rasterised yet at that size.
    fallbackSlot_ = static_cast<int>(slots_.size());
    slots_.emplace_back().fill(-1);
}

std::unique_ptr<GlyphCache> GlyphCache::createDefault(std::string& error) {
    std::shared_ptr<const Font> font = Font::loadDefault(error);
    if (!font) return nullptr;
    return std::make_unique<GlyphCache>(std::move(font));
}

GlyphInfo GlyphCache::makeGlyph(char32_t cp) {
    GlyphInfo g;
    g.codePoint = cp;
    // Icons are asked first, so they win over the text font. The stored pointer leads into the
    // icon font, which icons_ keeps alive.
    if (const IconGlyph* icon = icons_->find(cp)) {
        g.source = GlyphSource::Icon;
        g.icon = icon;
        g.advance = icon->advance;
        g.hasInk = !icon->layers.empty();
    } else if (const int index = font_ ? font_->glyphIndex(cp) : 0; index != 0) {
        g.source = GlyphSource::Font;
        g.fontGlyph = index;
        g.advance = font_->glyphMetrics(index).advance;
        g.hasInk = !font_->isEmpty(index);
    } else if (isSpaceLike(cp)) {
        g.source = GlyphSource::Fallback;  // no font: an invisible space of a typical width
        g.advance = 0.32f;
    } else {
        g.source = GlyphSource::Fallback;
        g.icon = &fallbackBoxGlyph();
        g.advance = g.icon->advance;
        g.hasInk = true;
        g.slot = fallbackSlot_;  // every missing code point shares one bitmap
        return g;
    }
    // Spaces get a slot as well, because image() looks up the slot before ink is considered.
    g.slot = static_cast<int>(slots_.size());
    slots_.emplace_back().fill(-1);
    return g;
}

const GlyphInfo& GlyphCache::glyph(char32_t cp) {
    if (cp < 128) {
        std::int32_t& index = asciiGlyphs_[cp];
        if (index < 0) {
            index = static_cast<std::int32_t>(glyphs_.size());
            glyphs_.push_back(makeGlyph(cp));
        }
        return glyphs_[index];
    }
    const auto it = otherGlyphs_.find(cp);
    if (it != otherGlyphs_.end()) return glyphs_[it->second];
    const auto index = static_cast<std::int32_t>(glyphs_.size());
    glyphs_.push_back(makeGlyph(cp));
    otherGlyphs_.emplace(cp, index);
    return glyphs_[index];
}

// Reached only for two glyphs with the Font source, which implies that font_ is set. Pairs with a
// control character or a missing glyph keep 0.
void GlyphCache::buildAsciiKerning() {
    asciiKerning_.assign(128 * 128, 0.0f);
    for (char32_t a = 0x20; a < 0x7F; ++a) {
        const int ga = font_->glyphIndex(a);
        if (ga == 0) continue;
        for (char32_t b = 0x20; b < 0x7F; ++b)
            if (const int gb = font_->glyphIndex(b); gb != 0) asciiKerning_[a * 128 + b] = font_->kerning(ga, gb);
    }
}

float GlyphCache::kerning(const GlyphInfo& left, const GlyphInfo& right) {
    if (left.source != GlyphSource::Font || right.source != GlyphSource::Font) return 0;
    if (left.codePoint < 128 && right.codePoint < 128) {
        if (asciiKerning_.empty()) buildAsciiKerning();
        // The left glyph selects the row: for A (65) and V (86) the entry is 65 * 128 + 86 = 8406.
        return asciiKerning_[left.codePoint * 128 + right.codePoint];
    }
    // The left glyph index fills the upper 32 bits and the right one the lower, so A-B and B-A
    // stay distinct, and code points that share a glyph share the entry.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(left.fontGlyph)) << 32) | std::uint32_t(right.fontGlyph);
    const auto it = otherKerning_.find(key);
    if (it != otherKerning_.end()) return it->second;
    const float k = font_->kerning(left.fontGlyph, right.fontGlyph);
    otherKerning_.emplace(key, k);
    return k;
}

// Relies on RASTER_SIZES being in ascending order. A size of 13 gives index 3 (14 pixels);
// anything above 128 gets the last entry, whose bitmap must then be enlarged.
int GlyphCache::rasterSizeIndex(float pixelSize) {
    for (std::size_t i = 0; i < RASTER_SIZES.size(); ++i)
        if (pixelSize <= RASTER_SIZES[i]) return static_cast<int>(i);
    return static_cast<int>(RASTER_SIZES.size()) - 1;
}

GlyphImage GlyphCache::rasterize(const GlyphInfo& g, float rasterSize) {
    GlyphImage image;
    image.rasterSize = rasterSize;
    if (!g.hasInk) return image;
    const GlyphBitmapBox box = g.source == GlyphSource::Font ? font_->bitmapBox(g.fontGlyph, rasterSize)
                                                             : IconFont::bitmapBox(*g.icon, rasterSize);
    if (box.width() <= 0 || box.height() <= 0) return image;
    image.x0 = static_cast<float>(box.x0);
    image.y0 = static_cast<float>(box.y0);
    image.width = static_cast<float>(box.width());
    image.height = static_cast<float>(box.height());
    const std::optional<AtlasRegion> region = atlas_.allocate(box.width(), box.height());
    // The box is already filled in but page stays -1, which means nothing to draw. image() caches
    // this result too, so the glyph isn't tried again at this raster size.
    if (!region) {
        if (!warnedFull_) {
            Log::warning("glyph atlas is full (" + std::to_string(atlas_.pageCount()) + " pages): new glyphs are drawn without ink");
            warnedFull_ = true;
        }
        return image;
    }
    const int stride = atlas_.pageSize();
    // Points at the region's first pixel inside the page. With the page width as stride, the glyph
    // is drawn in place without a temporary buffer, which is why markDirty() must follow.
    std::uint8_t* out = atlas_.pixels(region->page) + static_cast<std::size_t>(region->y) * stride + region->x;
    if (g.source == GlyphSource::Font)
        font_->rasterize(g.fontGlyph, rasterSize, out, region->width, region->height, stride);
    else
        IconFont::rasterize(*g.icon, rasterSize, out, region->width, region->height, stride);
    atlas_.markDirty(*region);
    const float size = static_cast<float>(stride);
    image.page = region->page;
    // The texture coordinates are fractions of the page and span the bitmap without its padding.
    image.u0 = static_cast<float>(region->x) / size;
    image.v0 = static_cast<float>(region->y) / size;
    image.u1 = static_cast<float>(region->x + region->width) / size;
    image.v1 = static_cast<float>(region->y + region->height) / size;
    return image;
}

const GlyphImage& GlyphCache::image(const GlyphInfo& g, float pixelSize) {
    const int sizeIndex = rasterSizeIndex(pixelSize);
    // This reference points into slots_, so rasterize() must not add slots: growing the vector
    // would leave it dangling.
    std::int32_t& index = slots_[g.slot][sizeIndex];
    if (index < 0) {
        index = static_cast<std::int32_t>(images_.size());
        images_.push_back(rasterize(g, RASTER_SIZES[sizeIndex]));
    }
    return images_[index];
}

}  // namespace eng
