#pragma once
// Pages of 8-bit coverage (one byte per pixel, row 0 first) into which glyph bitmaps are packed
// on demand. A page never moves what it already holds, so a glyph's uv rectangle stays valid;
// when a page is full the next glyph opens a new page. Each page counts its changes (version)
// and keeps the rectangle changed since the renderer last uploaded it.
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasDirtyRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive; empty when x1 <= x0
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class GlyphAtlas {
public:
    struct Options {
        int pageSize = 1024;  // pages are square
        int maxPages = 8;     // beyond this, allocate() fails (and the glyph is drawn without ink)
        int padding = 1;      // empty pixels around each glyph so that filtering never bleeds
    };

    GlyphAtlas();
    explicit GlyphAtlas(Options options);

    // Reserves a width x height area (padding added around it). Fails for sizes that cannot
    // fit a page, or when every page is full and no page may be added.
    std::optional<AtlasRegion> allocate(int width, int height);
    // Copies a bitmap (rows stride bytes apart) into an allocated region and marks it dirty.
    void write(const AtlasRegion& region, const std::uint8_t* pixels, int stride);
    // Direct access for writers that rasterise in place; call markDirty after writing.
    std::uint8_t* pixels(int page);
    void markDirty(const AtlasRegion& region);

    const std::vector<std::uint8_t>& pagePixels(int page) const { return pages_[page].pixels; }
    std::uint8_t pixel(int page, int x, int y) const { return pages_[page].pixels[y * options_.pageSize + x]; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return options_.pageSize; }
    const Options& options() const { return options_; }

    // Bumped by every change of the page; the renderer re-uploads when it differs from the
    // version it uploaded.
    std::uint64_t version(int page) const { return pages_[page].version; }
    // The sum over all pages (changes when any page changed or a page was added).
    std::uint64_t totalVersion() const;
    bool dirty(int page) const { return !pages_[page].dirty.empty(); }
    AtlasDirtyRect dirtyRect(int page) const { return pages_[page].dirty; }
    // The renderer has uploaded the page: forget the dirty rectangle.
    void clearDirty(int page) { pages_[page].dirty = {}; }

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        std::uint64_t version = 1;
        AtlasDirtyRect dirty;
    };
    std::optional<AtlasRegion> allocateIn(int pageIndex, int width, int height);
    void addPage();

    Options options_;
    std::vector<Page> pages_;
};

}  // namespace eng
