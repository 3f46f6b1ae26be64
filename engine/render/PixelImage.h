#pragma once
// RGBA8 pixels in memory (not the interface element eng::Image), rows top to bottom: what a read-back of a frame or a render texture
// gives, and what the PNG writer takes.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 is the top row

    PixelImage() = default;
    PixelImage(int w, int h, Color32 fill = {0, 0, 0, 255}) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
        rgba.resize(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = fill.r; rgba[i + 1] = fill.g; rgba[i + 2] = fill.b; rgba[i + 3] = fill.a;
        }
    }
    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) with y counted from the top; out of range reads as transparent black.
    Color32 at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
};

}  // namespace eng
