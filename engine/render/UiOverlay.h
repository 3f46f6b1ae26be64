#pragma once
// Draws the interface's draw list (CanvasSystem) over the frame: quads in screen pixels, back to
// front, plain, sprite-shaped or glyph coverage from the glyph atlas, alpha blended; quads without
// alpha are left out (they would change no pixel).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class CanvasSystem;
class GlProgram;

class UiOverlay {
public:
    UiOverlay() = default;
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    // Draws into the bound framebuffer; the quads' pixel space is the screen (Screen::width x
    // height), stretched over the viewport. Returns the number of quads drawn.
    int draw(CanvasSystem& canvas);

private:
    bool ensure();
    void release();
    unsigned pageTexture(CanvasSystem& canvas, int page);
    unsigned spriteTexture(const std::string& name);

    struct Page {
        unsigned tex = 0;
        std::uint64_t version = 0;
    };
    std::uint64_t generation_ = 0;
    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    int locScreen_ = -1, locTex_ = -1, locCoverage_ = -1;
    std::vector<Page> pages_;
    std::map<std::string, unsigned> sprites_;
    std::vector<float> verts_;
};

}  // namespace eng
