/*
 * Checks how glyph rectangles are packed into square pages, when a request is refused, and how
 * writes are recorded per page. Allocating only reserves a region; writing fills it, raises the
 * page's version and extends its dirty rectangle until that is cleared. The atlases are tiny so
 * that a few requests reach the limits on page size and page count.
 */
#include <gtest/gtest.h>

#include "engine/text/GlyphAtlas.h"

namespace eng {
namespace {

// Regions on different pages cannot collide. The comparisons are strict, so a gap of exactly the
// padding passes: with padding 1, a region ending at x = 7 allows a neighbour at 8 but not at 7.
bool overlap(const AtlasRegion& a, const AtlasRegion& b, int padding) {
    if (a.page != b.page) return false;
    return a.x - padding < b.x + b.width && b.x - padding < a.x + a.width && a.y - padding < b.y + b.height && b.y - padding < a.y + a.height;
}

TEST(GlyphAtlas, PacksWithoutOverlapAndOpensPagesWhenFull) {
    GlyphAtlas atlas({64, 3, 1});
    std::vector<AtlasRegion> regions;
    // Mixed sizes, more than one page can hold.
    for (int i = 0; i < 40; ++i) {
        // Widths run from 6 to 14 and heights from 8 to 18 on different cycles; i = 10, for
        // example, asks for 7 by 12.
        const auto r = atlas.allocate(6 + i % 9, 8 + (i * 7) % 11);
        ASSERT_TRUE(r) << i;
        EXPECT_GE(r->x, 1);
        EXPECT_GE(r->y, 1);
        EXPECT_LE(r->x + r->width, 63);
        EXPECT_LE(r->y + r->height, 63);
        for (const AtlasRegion& other : regions) EXPECT_FALSE(overlap(*r, other, 1)) << i;
        regions.push_back(*r);
    }
    EXPECT_GE(atlas.pageCount(), 2);
    EXPECT_LE(atlas.pageCount(), 3);
}

TEST(GlyphAtlas, RefusesWhatCannotFit) {
    GlyphAtlas atlas({32, 1, 1});
    // 31 plus one pixel of padding on each side is 33, one more than the page.
    EXPECT_FALSE(atlas.allocate(31, 4));  // wider than a page with its padding
    EXPECT_FALSE(atlas.allocate(0, 4));
    EXPECT_FALSE(atlas.allocate(4, -1));
    // 30 plus the two padding pixels fills the 32-pixel page exactly.
    EXPECT_TRUE(atlas.allocate(30, 30));
    EXPECT_FALSE(atlas.allocate(4, 4));  // the only page is full and no other may open
    EXPECT_EQ(atlas.pageCount(), 1);
}

TEST(GlyphAtlas, WritesBumpTheVersionAndGrowTheDirtyRectangle) {
    GlyphAtlas atlas({64, 2, 1});
    const auto a = atlas.allocate(4, 4);
    ASSERT_TRUE(a);
    const std::uint64_t before = atlas.version(a->page);
    const std::vector<std::uint8_t> ink(16, 200);
    atlas.write(*a, ink.data(), 4);
    EXPECT_GT(atlas.version(a->page), before);
    EXPECT_EQ(atlas.pixel(a->page, a->x + 3, a->y + 3), 200);
    EXPECT_EQ(atlas.pixel(a->page, a->x + 4, a->y), 0);  // padding stays empty
    const auto b = atlas.allocate(10, 4);
    atlas.write(*b, std::vector<std::uint8_t>(40, 9).data(), 10);
    // The page was not cleared between the two writes, so the rectangle covers both regions. Its
    // x1 is exclusive, one past the last written column.
    const AtlasDirtyRect d = atlas.dirtyRect(a->page);
    EXPECT_EQ(d.x0, std::min(a->x, b->x));
    EXPECT_EQ(d.x1, std::max(a->x + a->width, b->x + b->width));
    EXPECT_TRUE(atlas.dirty(a->page));
    atlas.clearDirty(a->page);
    EXPECT_FALSE(atlas.dirty(a->page));
}

}  // namespace
}  // namespace eng
