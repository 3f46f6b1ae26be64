#pragma once
// Runs the interface. In the input phase it takes this frame's fingers from Input and decides for
// each whether it is over the interface, before any game code reads them; in the canvas phase it
// lays out every canvas (headless exactly as when drawn), dispatches the pointer events to the
// elements under the pointers, and builds the draw list the renderer puts over the 3D scene.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class GlyphCache;
class Graphic;

class CanvasSystem : public WorldSystem {
public:
    // Makes the world's input system first if it has none yet: the interface reads the fingers
    // that system makes, so its input phase must run before this one.
    explicit CanvasSystem(World& world);
    ~CanvasSystem() override;

    // The screen the canvases cover, in pixels (the window's, or the headless frame's).
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }

    // The glyphs every text of this world uses (DejaVu Sans and the icon font).
    GlyphCache& glyphs();

    // Pointer input in screen pixels (origin lower-left, y up). The input phase feeds these from
    // Input's touches (the mouse among them, as Input reports it), by finger id; tests may call
    // them directly. Whether the pointer is over the interface is decided at once, against the
    // layout on screen; the events are dispatched in the next canvas phase, in order.
    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen);
    void pointerUp(int id, Vec2 screen);
    // True when the pointer, as of this frame, is over an element that takes pointer hits: the
    // one answer for every reader of the frame's touches, so that a press on the interface never
    // also acts on the game behind it.
    bool isPointerOverUI(int id) const;
    // The topmost element taking hits at a screen point, or null. Hits follow the drawing order:
    // canvases by sorting order, each canvas's tree in order, later on top.
    Graphic* raycast(Vec2 screen);
    // The pointer handler a press at a screen point reaches (the first on the hit element or
    // above it), or null.
    Component* handlerAt(Vec2 screen);

    // Lays every canvas out now (the canvas phase does this each frame).
    void layout();
    // The screen-space quads of the last canvas phase, built when first asked for after it (a
    // run that draws nothing never builds them).
    const UiDrawList& drawList();
    // Builds the draw list again from the elements as they are now (after some were switched on
    // or off since the canvas phase).
    void refreshDrawList() { drawListStale_ = true; buildDrawList(); }
    // While drawing: the scale of the canvas being drawn and the tint of the element's button.
    float drawScale() const { return drawScale_; }
    Color drawTint() const { return drawTint_; }

    void input(World&) override;
    void canvas(World&) override;
    void clearScene(World&) override;

    // A screen point as a local point of a rectangle (its pivot at the origin). False when the
    // rectangle's transform cannot be inverted.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);

private:
    struct Pointer {
        Vec2 position, pressPosition;
        bool down = false;
        bool dragging = false;
        bool overUI = false;
        Ref<Component> pressed;  // the handler the press began on
    };
    struct PointerAction {
        enum Kind { Down, Move, Up } kind;
        int id;
        Vec2 position;
    };
    // One element of the layout list: the canvases' laid-out trees flattened in layout order
    // (a parent before its children), with what the element was last laid out from.
    struct LaidOut {
        RectTransform* rect = nullptr;
        int parent = -1;  // index in the list, or -1 for a child of the canvas itself
        bool once = false;
        Rect parentRect;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, at;
    };
    struct CanvasRange {
        Canvas* canvas;
        size_t begin, end;
    };
    void collectCanvases();
    // Flattens the laid-out trees again when objects changed shape since the list was made.
    void refreshLayoutList();
    void listTree(RectTransform* rt, int parent);
    void layoutElement(LaidOut& e, const Rect& parentRect);
    void drawTree(GameObject* go);
    void raycastTree(GameObject* go, Vec2 canvasPoint, Graphic*& hit);
    void decideOverUI(int id, Vec2 screen);
    void dispatch(const PointerAction& a);
    void buildDrawList();

    World& world_;
    Vec2 screen_{1280, 720};
    std::unique_ptr<GlyphCache> glyphs_;
    bool glyphsTried_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<LaidOut> laidOut_;
    std::vector<CanvasRange> laidOutCanvases_;
    std::uint64_t laidOutVersion_ = 0;
    bool laidOutValid_ = false;
    std::map<int, Pointer> pointers_;
    std::vector<PointerAction> pending_;
    std::vector<PointerAction> actions_;  // the frame's pending actions while they are dispatched
    UiDrawList drawList_;
    bool drawListStale_ = false;
    float drawScale_ = 1;
    Color drawTint_ = Color::white();
};

}  // namespace eng
