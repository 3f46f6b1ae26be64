/*
 * Checks that the icon font supplies the icons the game uses, that its table is sorted and free of
 * duplicates, and that metrics and shape operations behave. Icons are shapes in a unit box, turned
 * into coverage bytes by a helper that asks for the pixel box first and then rasterises into a
 * buffer of that size. The tests judge counts and single pixels of that coverage and compare no
 * stored images. The shape test builds its own glyphs, so changes to the table do not affect it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/text/IconFont.h"

namespace eng {
namespace {

// The icons the game's texts print, by code point and by what they show.
struct Expected {
    // The character that texts contain to print the icon; changing it in the table breaks the
    // texts that use it.
    char32_t codePoint;
    const char* name;
};
// The check runs from this list to the table only, so an icon that is in the table but not listed
// here goes unnoticed by it. The order here is free, unlike the table's.
const Expected GAME_ICONS[] = {
    {0x0398, "coin"},           {0x0390, "heroism"},       {0x03E4, "speed"},          {0x039E, "advertisement"},
    {0x03A5, "success"},        {0x03A7, "failure"},       {0x03A8, "heart"},          {0x0399, "heart_half"},
    {0x03A6, "heart_empty"},    {0x0389, "stat_point"},    {0x03CA, "bullet"},         {0x03D6, "bullets_full"},
    {0x03E5, "handling"},       {0x03E6, "nitro"},         {0x03AF, "rider"},          {0x03C6, "gun"},
    {0x03BB, "arcade"},         {0x03CF, "level"},         {0x03F4, "disc_backdrop"},  {0x03E0, "badge_backdrop"},
    {0x03E1, "badge_available"}, {0x03E2, "count_backdrop"}, {0x03E3, "badge_at_limit"}, {0x036F, "times"},
    {0x03E7, "skull_outline"},  {0x03EA, "skull"},         {0x037B, "run_arrow_1"},    {0x037C, "run_arrow_2"},
    {0x037D, "run_arrow_3"},    {0x037E, "run_arrow_4"},   {0x037F, "run_arrow_5"},    {0x0385, "arrow_down"},
    {0x0386, "arrow_up"},       {0x03BA, "unlocked"},      {0x0395, "exit"},           {0x03B4, "suit_big"},
    {0x03B6, "tools"},          {0x03BF, "bottle"},        {0x01A6, "horn"},           {0x03EF, "spray_can"},
    {0x03F0, "spray_can_locked"}, {0x03B7, "no_variety"},  {0x03C2, "turn_back"},      {0x03DC, "sound_on"},
    {0x03DD, "sound_off"},      {0x03DA, "music_on"},      {0x03DB, "music_off"},      {0x0376, "high_detail_on"},
    {0x0377, "high_detail_off"}, {0x03CD, "shop"},         {0x03B1, "new_mark"},       {0x03B2, "new_burst"},
    {0x039D, "locked"},         {0x0391, "settings"},      {0x0392, "pause"},          {0x0393, "information"},
    {0x0394, "arrow_left"},     {0x0396, "arrow_right"},   {0x03AD, "bike"},           {0x03A4, "bomb"},
};

// Rasterises an icon and returns its coverage.
std::vector<std::uint8_t> draw(const IconGlyph& icon, float px, GlyphBitmapBox& box) {
    // The box is handed back as well, because callers need its width to find a pixel's row in the
    // flat buffer.
    box = IconFont::bitmapBox(icon, px);
    // Starts at zero so that pixels the rasteriser leaves alone count as empty.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(box.width() * box.height()), 0);
    IconFont::rasterize(icon, px, pixels.data(), box.width(), box.height(), box.width());
    return pixels;
}

TEST(IconFont, EveryGameIconIsDrawnWithAntialiasedInk) {
    const IconFont icons;
    for (const Expected& e : GAME_ICONS) {
        const IconGlyph* icon = icons.find(e.codePoint);
        ASSERT_NE(icon, nullptr) << e.name;
        EXPECT_EQ(icon->name, e.name);
        // Both lookups must lead to the same table entry, not to an equal copy.
        EXPECT_EQ(icons.findByName(e.name), icon);
        GlyphBitmapBox box;
        const std::vector<std::uint8_t> pixels = draw(*icon, 48, box);
        // 255 is full coverage; values between 0 and 255 are pixels an edge passes through.
        const auto full = std::count(pixels.begin(), pixels.end(), std::uint8_t{255});
        const auto partial = std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p > 0 && p < 255; });
        EXPECT_GT(full, 10) << e.name;                                    // solid ink
        EXPECT_GT(partial, 10) << e.name;                                 // smooth edges
        // An icon one em wide gets a box of 48 by 49 pixels here, since its height is rounded
        // outward at both ends. That is 2352 pixels, so fewer than 2116 may be solid.
        EXPECT_LT(full, static_cast<long>(pixels.size()) * 9 / 10) << e.name;  // a drawing, not a filled box
    }
}

TEST(IconFont, TableIsOrderedUniqueAndInsideItsBoxes) {
    const IconFont icons;
    std::set<char32_t> seen;
    std::set<std::string_view> names;
    for (const IconGlyph& g : icons.glyphs()) {
        // insert reports false in second when the value is already in the set, which reveals a
        // duplicate.
        EXPECT_TRUE(seen.insert(g.codePoint).second) << "duplicate U+" << std::hex << static_cast<std::uint32_t>(g.codePoint);
        EXPECT_TRUE(names.insert(g.name).second) << "duplicate name " << g.name;
        // Icons stay within the combining-mark and Greek blocks, with the horn as the one
        // exception, so they cannot displace basic Latin letters or digits.
        EXPECT_TRUE(g.codePoint == 0x01A6 || (g.codePoint >= 0x0300 && g.codePoint <= 0x03FF)) << g.name;
        // Nothing drawn outside the box: the outermost rows and columns stay (almost) empty.
        GlyphBitmapBox box;
        const std::vector<std::uint8_t> pixels = draw(g, 64, box);
        // Collects the strongest coverage found on the four borders: top and bottom rows first,
        // then left and right columns.
        int edge = 0;
        for (int x = 0; x < box.width(); ++x) edge = std::max({edge, int(pixels[x]), int(pixels[(box.height() - 1) * box.width() + x])});
        for (int y = 0; y < box.height(); ++y) edge = std::max({edge, int(pixels[y * box.width()]), int(pixels[y * box.width() + box.width() - 1])});
        // Some partial coverage is allowed, as a curve may just touch the border; a shape cut off
        // by the box would leave nearly full pixels there.
        EXPECT_LT(edge, 160) << g.name;
    }
    // is_sorted accepts equal neighbours, so uniqueness rests on the sets above.
    EXPECT_TRUE(std::is_sorted(icons.glyphs().begin(), icons.glyphs().end(),
                               [](const IconGlyph& a, const IconGlyph& b) { return a.codePoint < b.codePoint; }));
}

TEST(IconFont, MetricsAreSquareLikeALetterAndBackdropsDoNotAdvance) {
    const IconFont icons;
    const GlyphMetrics coin = IconFont::metrics(*icons.find(0x0398));
    EXPECT_FLOAT_EQ(coin.advance, 1.0f);
    EXPECT_FLOAT_EQ(coin.width, 1.0f);
    EXPECT_FLOAT_EQ(coin.height, 1.0f);
    // Top is negative because y grows downward from the baseline. With 0.135 em of the box below
    // the baseline, the top lies at -0.865.
    EXPECT_NEAR(coin.top, -(1 - ICON_BOX_BOTTOM), 1e-6f);
    // With no advance the pen stays put, so the next glyph is drawn over the backdrop.
    for (char32_t backdrop : {0x03F4, 0x03E0, 0x03E2, 0x03E7, 0x03B2}) EXPECT_EQ(icons.find(backdrop)->advance, 0.0f);

    const GlyphBitmapBox box = IconFont::bitmapBox(*icons.find(0x0398), 32);
    EXPECT_EQ(box.width(), 32);
    // 0.865 * 32 is 27.68, which becomes 28 rows above; 0.135 * 32 is 4.32, which becomes 5 below.
    // The box is thus 33 rows high though the icon is 32.
    EXPECT_EQ(box.y0, -28);  // 0.865 em above the baseline, rounded outward
    EXPECT_EQ(box.y1, 5);    // 0.135 em below it
}

TEST(IconFont, ShapeOperationsCombineAsDocumented) {
    // A disc with a hole cut out, and a disc clipped to its left half.
    IconShape disc;
    disc.kind = IconShape::Kind::Circle;
    disc.a = {0.5f, 0.5f};
    disc.radius = 0.4f;
    // Copied from the disc, so both share a centre and only the radius and operation differ.
    IconShape hole = disc;
    hole.radius = 0.2f;
    hole.op = IconShape::Op::Cut;
    IconShape leftHalf;
    leftHalf.kind = IconShape::Kind::Box;
    leftHalf.a = {0, 0};
    leftHalf.b = {0.5f, 1};
    // Clip keeps only the part of the earlier shapes that lies inside this box, the reverse of
    // Cut.
    leftHalf.op = IconShape::Op::Clip;
    const IconGlyph ring{0xE000, "ring", 1, 1, {{disc, hole}}};
    const IconGlyph half{0xE001, "half", 1, 1, {{disc, leftHalf}}};

    GlyphBitmapBox box;
    const auto ringPixels = draw(ring, 40, box);
    // Reads the pixel at a point of the unit box: (0.5, 0.5) becomes column 20, row 20. It uses
    // the box of the latest draw, so a picture must be sampled before a differently sized one is
    // drawn.
    const auto at = [&](const std::vector<std::uint8_t>& p, float u, float v) {
        const int x = static_cast<int>(u * 40), y = static_cast<int>((1 - v) * 40);  // v up, rows down
        return p[y * box.width() + x];
    };
    EXPECT_EQ(at(ringPixels, 0.5f, 0.5f), 0);     // the hole
    // This point is 0.3 from the centre, between the hole's radius of 0.2 and the disc's 0.4.
    EXPECT_EQ(at(ringPixels, 0.5f, 0.8f), 255);   // the band
    EXPECT_EQ(at(ringPixels, 0.02f, 0.02f), 0);   // outside
    const auto halfPixels = draw(half, 40, box);
    EXPECT_EQ(at(halfPixels, 0.3f, 0.5f), 255);
    // The mirror image of the previous point: inside the disc, but in the half that was clipped
    // away.
    EXPECT_EQ(at(halfPixels, 0.7f, 0.5f), 0);
}

}  // namespace
}  // namespace eng
