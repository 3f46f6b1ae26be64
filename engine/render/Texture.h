#pragma once
// Textures: images made by content (a procedural pattern or a PNG file), images made in code,
// and render textures that cameras draw into. The GPU copy is made on first use and follows
// changes; without a GL context textures keep their pixels in memory only.
#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/PixelImage.h"

namespace eng {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Repeat, Clamp };
enum class TexturePattern { Solid, Checker, Stripes, Grid, Noise, Gradient };

class Texture : public Asset {
public:
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;

    Texture() = default;
    Texture(const Texture&) = delete;  // the GPU copy has one owner
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The GL texture name, made or brought up to date on demand; 0 without a context.
    virtual unsigned glTexture() = 0;

    template <class V> void fields(V& v) { v("filter", filter)("wrap", wrap); }

protected:
    // Applies filter and wrap to the bound texture.
    void applySampling() const;
    void deleteGlTexture();
    unsigned glTex_ = 0;
    std::uint64_t glGeneration_ = 0;
};

// A picture in memory, from a pattern, a PNG file or pixels set by code.
class Texture2D : public Texture {
public:
    // Content: the pattern drawn when no file is given.
    int size_x = 64;
    int size_y = 64;
    TexturePattern pattern = TexturePattern::Solid;
    Color color_a = Color::white();
    Color color_b = Color::black();
    int cells = 8;          // checker squares / stripes / grid lines across the texture
    std::string file;       // a PNG below the content folder; wins over the pattern

    Texture2D();
    Texture2D(int w, int h, Color fill = Color::white());

    int width() const override;
    int height() const override;
    unsigned glTexture() override;

    // The pixels (made from the pattern or file on first use).
    const PixelImage& image();
    void setPixels(const PixelImage& image);
    void setPixel(int x, int y, Color c);
    Color getPixel(int x, int y);
    // Marks the pixels changed so the GPU copy is refreshed.
    void apply() { ++version_; }
    // Copies the whole of a render texture into this texture (resizing it); blank without GL.
    void readPixels(class RenderTexture& source);

    template <class V> void fields(V& v) {
        Texture::fields(v);
        v("width", size_x)("height", size_y)("pattern", pattern)("color_a", color_a)("color_b", color_b)("cells", cells)("file", file);
    }

private:
    void build();
    PixelImage image_;
    bool built_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t uploaded_ = 0;
};

// A colour (RGBA8) target with an optional depth buffer. Cameras draw into it; materials may
// show it; its pixels can be read back.
class RenderTexture : public Texture {
public:
    int size_x = 256;
    int size_y = 256;
    int depth = 24;          // depth buffer bits: 0 for none, else 16 or 24
    int anti_aliasing = 1;   // accepted for content; drawing is not multisampled

    RenderTexture();
    RenderTexture(int w, int h, int depthBits = 24);
    ~RenderTexture() override;

    int width() const override { return size_x > 0 ? size_x : 1; }
    int height() const override { return size_y > 0 ? size_y : 1; }
    // Changes the size; the GPU buffers are remade on next use.
    void setSize(int w, int h);
    unsigned glTexture() override;
    // Makes the GPU buffers (also done on first use). False without a context.
    bool create();
    void release();
    bool isCreated() const;
    unsigned glFramebuffer();
    // The pixels, rows top to bottom. Without GL (or before anything was drawn into it) a blank
    // opaque black image of the texture's size, so code that saves it still works.
    PixelImage readPixels();
    // Bumped whenever something was drawn into it.
    std::uint64_t drawCount() const { return drawCount_; }
    void markDrawn() { ++drawCount_; }

    template <class V> void fields(V& v) {
        Texture::fields(v);
        v("width", size_x)("height", size_y)("depth", depth)("anti_aliasing", anti_aliasing);
    }

private:
    unsigned fbo_ = 0;
    unsigned depthRb_ = 0;
    int madeW_ = 0, madeH_ = 0, madeDepth_ = 0;
    std::uint64_t drawCount_ = 0;
};

}  // namespace eng
