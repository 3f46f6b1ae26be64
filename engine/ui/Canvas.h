#pragma once
// A canvas: the root of an interface tree. Screen-overlay canvases cover the screen; screen-
// space-camera canvases are placed in front of a camera (they lay out the same way here; the
// camera only matters for drawing and for conversions). The CanvasScaler on the same object
// sets how canvas units map to screen pixels.
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"

namespace eng {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
template <> struct EnumNames<CanvasRenderMode> {
    static std::vector<std::string> names() { return {"screen_space_overlay", "screen_space_camera"}; }
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    int sortingOrder = 0;
    template <class V> void fields(V& v) { v("render_mode", renderMode)("plane_distance", planeDistance)("sorting_order", sortingOrder); }

    // Screen pixels per canvas unit (1 without a scaler).
    float scaleFactor() const { return scaleFactor_; }
    // The canvas size in canvas units, as of the last layout.
    Vec2 size() const { return size_; }
    // The camera of a screen-space-camera canvas (set from code; the main camera by default).
    Camera* worldCamera = nullptr;

    // A canvas attaches the world's canvas system, which lays it out every frame.
    void onEnable() override;

    Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor_; }

private:
    friend class CanvasSystem;
    float scaleFactor_ = 1;
    Vec2 size_;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <> struct EnumNames<CanvasScaleMode> {
    static std::vector<std::string> names() { return {"constant_pixel_size", "scale_with_screen_size"}; }
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    // 0 matches the width, 1 the height, in between a logarithmic blend of the two.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for constant pixel size
    template <class V> void fields(V& v) {
        v("ui_scale_mode", uiScaleMode)("reference_resolution", referenceResolution)("match_width_or_height", matchWidthOrHeight)("scale_factor", scaleFactor);
    }
    // The canvas scale factor for a screen of the given pixel size.
    float scaleFor(Vec2 screen) const;
};

}  // namespace eng
