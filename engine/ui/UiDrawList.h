#pragma once
// What the interface draws in a frame: textured or plain quads in screen pixels (origin at the
// lower-left corner, y up), back to front. The renderer draws the list over the 3D scene; the
// list is built the same way headless, so tests can read what would be drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {

enum class UiTexture : std::uint8_t {
    None,        // plain colour
    GlyphPage,   // a page of the glyph atlas (alpha coverage), `page` says which
    Sprite,      // a built-in sprite shape, `sprite` says which
    Picture,     // a texture (an image's material's main texture), `picture` says which
};

class Texture;

struct UiQuad {
    Vec2 corners[4];  // lower-left, upper-left, upper-right, lower-right
    Vec2 uvs[4];      // matching corners; v = 0 is the texture's first row
    Color color = Color::white();
    UiTexture texture = UiTexture::None;
    int page = -1;
    std::string sprite;
    Texture* picture = nullptr;
    bool additive = false;  // adds its colour (times alpha) to what lies under it
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    std::uint64_t atlasVersion = 0;  // the glyph atlas version the pages were laid out against
    void clear() { quads.clear(); }
};

}  // namespace eng
