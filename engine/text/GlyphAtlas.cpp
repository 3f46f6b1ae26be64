/*
 * Packs glyph rectangles into square pages using shelves, which are rows of fixed height filled
 * from left to right and stacked downwards. A request is tried on the existing pages in order, and
 * a page is added only when none has room. The caller then fills the region, either through
 * write() or in place through pixels() followed by markDirty(). Both ways end in a higher page
 * version and a larger rectangle to upload. Space is never given back, so regions stay where they
 * are.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng {

GlyphAtlas::GlyphAtlas() : GlyphAtlas(Options{}) {}

GlyphAtlas::GlyphAtlas(Options options) : options_(options) {
    options_.pageSize = std::max(options_.pageSize, 16);
    options_.maxPages = std::max(options_.maxPages, 1);
    options_.padding = std::clamp(options_.padding, 0, 8);
}

void GlyphAtlas::addPage() {
    Page page;
    page.pixels.assign(static_cast<std::size_t>(options_.pageSize) * static_cast<std::size_t>(options_.pageSize), 0);
    pages_.push_back(std::move(page));
}

std::optional<AtlasRegion> GlyphAtlas::allocateIn(int pageIndex, int width, int height) {
    Page& page = pages_[pageIndex];
    const int size = options_.pageSize;
    const int w = width + 2 * options_.padding, h = height + 2 * options_.padding;
    // The shelf that wastes the least height, among those tall enough and not much taller.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        // A glyph 20 high with padding 1 gives h = 22 and takes shelves 22 to 35 high (22 + 11 +
        // 2), so small glyphs don't use up tall rows.
        if (shelf.height < h || shelf.height > h + h / 2 + 2 || shelf.usedWidth + w > size) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // Returning before the page is touched lets allocate() go on to the next page.
        if (page.usedHeight + h > size) return std::nullopt;
        page.shelves.push_back({page.usedHeight, h, 0});
        page.usedHeight += h;
        best = &page.shelves.back();
    }
    // The region leaves out the padding, while the shelf advances by the padded width, so
    // neighbours lie twice the padding apart.
    AtlasRegion region{pageIndex, best->usedWidth + options_.padding, best->y + options_.padding, width, height};
    best->usedWidth += w;
    return region;
}

std::optional<AtlasRegion> GlyphAtlas::allocate(int width, int height) {
    const int limit = options_.pageSize - 2 * options_.padding;
    if (width <= 0 || height <= 0 || width > limit || height > limit) return std::nullopt;
    for (int p = 0; p < pageCount(); ++p)
        if (auto region = allocateIn(p, width, height)) return region;
    if (pageCount() >= options_.maxPages) return std::nullopt;
    addPage();
    // The limit check above guarantees that the padded size fits an empty page.
    return allocateIn(pageCount() - 1, width, height);
}

std::uint8_t* GlyphAtlas::pixels(int page) { return pages_[page].pixels.data(); }

void GlyphAtlas::write(const AtlasRegion& region, const std::uint8_t* src, int stride) {
    std::uint8_t* dst = pixels(region.page);
    for (int row = 0; row < region.height; ++row)
        std::memcpy(dst + static_cast<std::size_t>(region.y + row) * options_.pageSize + region.x, src + static_cast<std::size_t>(row) * stride,
                    static_cast<std::size_t>(region.width));
    markDirty(region);
}

void GlyphAtlas::markDirty(const AtlasRegion& region) {
    Page& page = pages_[region.page];
    ++page.version;
    AtlasDirtyRect& d = page.dirty;
    const AtlasDirtyRect r{region.x, region.y, region.x + region.width, region.y + region.height};
    // An empty rectangle is replaced, not united: its zeros would stretch the result to the page's
    // corner.
    d = d.empty() ? r : AtlasDirtyRect{std::min(d.x0, r.x0), std::min(d.y0, r.y0), std::max(d.x1, r.x1), std::max(d.y1, r.y1)};
}

std::uint64_t GlyphAtlas::totalVersion() const {
    std::uint64_t sum = 0;
    // A new page starts at version 1, so adding one raises the sum too.
    for (const Page& p : pages_) sum += p.version;
    return sum;
}

}  // namespace eng
