#pragma once
// Draws the world: every enabled camera, once per frame, in the world's drawing phase.
//
// Per camera: the sun's shadow map (when the sun casts shadows and the device allows them; only
// casters whose shadow can fall into the view), the sky drawn small, the clear (sky, colour,
// depth or nothing), opaque surfaces front to back, the small sky stretched behind them,
// backdrops, then blended surfaces back to front, then the camera's blur effect. Screen cameras
// draw into the frame (at the screen's render scale); the interface (the world's CanvasSystem
// draw list) goes over it; in a window the frame is then stretched onto it. Without a GL
// context nothing is drawn and nothing fails.
#include <cstdint>
#include <memory>

#include "engine/core/Function.h"
#include "engine/core/World.h"
#include "engine/render/PixelImage.h"

namespace eng {

class Camera;
struct RenderLists;
struct SkinnedBakeCache;
class UiOverlay;

class Renderer : public WorldSystem {
public:
    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
        int shadowCasters = 0;
        int shadowDrawCalls = 0;  // copies of one mesh cast in one call
        int shadowMapSize = 0;    // texels along a side of the sun's shadow map; 0 without shadows
        int interfaceQuads = 0;
    };
    // Called after every camera and the interface have drawn, with the frame bound.
    using OverlayPass = std::function<void(int width, int height)>;
    // Asked in the drawing phase whether this frame is to be drawn (a headless run draws only
    // the frames it takes pictures of).
    using FrameFilter = std::function<bool()>;

    explicit Renderer(World& world);
    ~Renderer() override;

    void render(World& world) override;
    // Draws one camera now into its target (Camera::render); into a texture, with the interface
    // over it when a canvas has the camera as its worldCamera.
    void renderCamera(Camera& camera);

    // The last drawn frame, rows top to bottom, at the frame's size; empty when no frame was
    // drawn (or there is no GL).
    PixelImage readFrame() const;
    bool hasFrame() const;
    int frameWidth() const;
    int frameHeight() const;

    void setOverlayPass(OverlayPass pass) { overlay_ = std::move(pass); }
    // When set, frames it refuses are not drawn; unset, every frame is.
    void setFrameFilter(FrameFilter filter) { filter_ = std::move(filter); }
    const FrameStats& stats() const { return stats_; }
    // Seconds the last render() took, including waiting for the GPU when `finishFrames` is set.
    double lastRenderSeconds() const { return lastSeconds_; }
    // Waits for the GPU at the end of every frame, so lastRenderSeconds() is honest.
    void setFinishFrames(bool on) { finish_ = on; }

    // Builds every registered shader now; each failure is logged (once) naming the shader and
    // the driver's message. True when all of them built.
    bool prepareShaders();

private:
    World& world_;
    std::unique_ptr<SkinnedBakeCache> skins_;
    std::unique_ptr<RenderLists> lists_;  // reused every frame
    std::unique_ptr<UiOverlay> ui_;
    OverlayPass overlay_;
    FrameFilter filter_;
    FrameStats stats_;
    double lastSeconds_ = 0.0;
    bool finish_ = false;
};

}  // namespace eng
