// Text layout speed: a rich text of about 200 glyphs laid out with its glyphs already in the
// atlas, as a Text component does when its string changes every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"

namespace {

eng::GlyphCache* glyphs() {
    static std::string error;
    static const std::unique_ptr<eng::GlyphCache> cache = eng::GlyphCache::createDefault(error);
    return cache.get();
}

// About 200 visible glyphs with nested size and colour tags, icons and a line break.
const std::string RICH_TEXT =
    "<size=26><color=#EEC43CFF>\xCE\x98 1250</color></size> coins collected on the road to the "
    "<color=#9E354DFF>old quarry</color>, <size=18>best run <color=#A141E1FF>\xCF\xA4 42</color></size>\n"
    "Reach the bridge before dusk to keep your \xCE\xA8\xCE\xA8\xCE\xA8 and win the <b>heroism</b> "
    "prize \xCE\x90 7; watch out for trucks, trains and the speed limit \xCF\xA4 60 on the coast road. Keep the throttle open, never look back.";

eng::TextSettings settings(float wrap) {
    eng::TextSettings s;
    s.fontSize = 22;
    s.rectSize = {640, 240};
    s.horizontal = eng::HorizontalAlignment::Center;
    s.vertical = eng::VerticalAlignment::Middle;
    s.wrapWidth = wrap;
    return s;
}

void layoutBench(benchmark::State& state, const std::string& text, const eng::TextSettings& s) {
    eng::GlyphCache* cache = glyphs();
    if (!cache) {
        state.SkipWithError("the interface font could not be loaded");
        return;
    }
    eng::TextLayout layout;
    eng::layoutText(text, s, *cache, layout);  // packs the glyphs once
    for (auto _ : state) {
        eng::layoutText(text, s, *cache, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
    state.counters["glyphs"] = static_cast<double>(layout.quads.size());
    state.counters["lines"] = layout.lineCount();
}

void BM_TextLayoutRich200(benchmark::State& state) { layoutBench(state, RICH_TEXT, settings(0)); }
void BM_TextLayoutRich200Wrapped(benchmark::State& state) { layoutBench(state, RICH_TEXT, settings(600)); }

void BM_TextPreferredSize(benchmark::State& state) {
    eng::GlyphCache* cache = glyphs();
    if (!cache) {
        state.SkipWithError("the interface font could not be loaded");
        return;
    }
    const eng::TextSettings s = settings(600);
    for (auto _ : state) benchmark::DoNotOptimize(eng::preferredTextSize(RICH_TEXT, s, *cache));
}

// Drawing one icon at a large raster size (the cost of a first use).
void BM_IconRasterize64(benchmark::State& state) {
    const eng::IconFont icons;
    const eng::IconGlyph& coin = *icons.find(0x0398);
    const eng::GlyphBitmapBox box = eng::IconFont::bitmapBox(coin, 64);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(box.width() * box.height()));
    for (auto _ : state) {
        eng::IconFont::rasterize(coin, 64, pixels.data(), box.width(), box.height(), box.width());
        benchmark::DoNotOptimize(pixels.data());
    }
}

}  // namespace

BENCHMARK(BM_TextLayoutRich200);
BENCHMARK(BM_TextLayoutRich200Wrapped);
BENCHMARK(BM_TextPreferredSize);
BENCHMARK(BM_IconRasterize64);
