/*
 * Each frame input() queues the touches and notes which fingers are over a graphic; canvas() then
 * lays out, dispatches the queue and lays out once more if anything was dispatched. The draw list
 * is only marked stale there and gets built when it is asked for. Layout runs over a flattened
 * list that is kept between frames and rebuilt when the structure version or the canvas order
 * changes, whereas drawing and raycasting walk the object trees afresh. The lists hold raw
 * pointers, so they depend on that version check and on clearScene().
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StructureVersion.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/text/GlyphCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace eng {

CanvasSystem::CanvasSystem(World& world) : world_(world) { world.system<InputSystem>(); }

CanvasSystem::~CanvasSystem() = default;

GlyphCache& CanvasSystem::glyphs() {
    if (!glyphs_) {
        std::string error;
        glyphs_ = GlyphCache::createDefault(error);
        if (!glyphs_) {
            // Without the text font, texts still lay out with the icon font and fallback boxes.
            if (!glyphsTried_) Log::error("interface font: " + error);
            // The fallback cache is stored like a real one, so later calls return it and the
            // default font is not loaded again.
            glyphs_ = std::make_unique<GlyphCache>(nullptr);
        }
        glyphsTried_ = true;
    }
    return *glyphs_;
}

void CanvasSystem::collectCanvases() {
    canvases_.clear();
    for (Canvas* c : world_.live<Canvas>()) canvases_.push_back(c);
    // By sorting order, equal orders in creation order. Canvases are few: an insertion sort,
    // stable and without the buffer std::stable_sort takes.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // Only strictly greater orders move up, which keeps equal ones in place: orders 2, 0, 2, 1
        // become 0, 1, 2, 2 with the first 2 still ahead of the second.
        for (; j > 0 && canvases_[j - 1]->sortingOrder > c->sortingOrder; --j) canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
}

// The laid-out trees: below a canvas every switched-on child with a rectangle, and below such an
// element its switched-on children with rectangles that are not canvases of their own.
void CanvasSystem::listTree(RectTransform* rt, int parent) {
    // Children refer to their parent by index because the recursion grows the vector and can move
    // its entries. Taking the index before the push also puts each parent ahead of its children,
    // which layout() relies on.
    const int at = static_cast<int>(laidOut_.size());
    LaidOut entry;
    entry.rect = rt;
    entry.parent = parent;
    laidOut_.push_back(entry);
    for (Transform* child : rt->transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->getComponent<Canvas>()) continue;
        // A child without a rectangle ends the branch for layout, though drawTree and raycastTree
        // still descend through it.
        if (auto* crt = go->getComponent<RectTransform>()) listTree(crt, at);
    }
}

void CanvasSystem::refreshLayoutList() {
    const std::uint64_t version = structureVersion();
    bool same = laidOutValid_ && version == laidOutVersion_ && laidOutCanvases_.size() == canvases_.size();
    // The canvases are compared one by one as well, since sortingOrder is a plain field: writing
    // it can reorder them without touching the structure version.
    for (size_t i = 0; same && i < canvases_.size(); ++i) same = laidOutCanvases_[i].canvas == canvases_[i];
    if (same) return;
    laidOut_.clear();
    laidOutCanvases_.clear();
    for (Canvas* c : canvases_) {
        const size_t begin = laidOut_.size();
        for (Transform* child : c->transform()->children()) {
            GameObject* go = child->gameObject();
            if (!go->activeSelf()) continue;
            if (auto* rt = go->getComponent<RectTransform>()) listTree(rt, -1);
        }
        // The range is half open. A canvas with nothing to lay out still gets an empty one, so
        // that layout() sets its scale and size.
        laidOutCanvases_.push_back({c, begin, laidOut_.size()});
    }
    laidOutVersion_ = version;
    laidOutValid_ = true;
}

// An element is laid out again only when what places it changed: its parent's rectangle, its
// anchors, pivot, position or size, or its position moved by someone else since.
void CanvasSystem::layoutElement(LaidOut& e, const Rect& parentRect) {
    RectTransform* rt = e.rect;
    const Vec3 p = rt->transform()->localPosition();
    // The last two tests compare with the position read back after the previous layout. If an
    // element laid out at x 10 was moved to 30 through its Transform alone, they fail and layoutIn
    // puts it back at 10; placeAt avoids this by changing anchoredPosition too.
    if (e.once && e.parentRect.x == parentRect.x && e.parentRect.y == parentRect.y && e.parentRect.width == parentRect.width &&
        e.parentRect.height == parentRect.height && e.anchorMin == rt->anchorMin && e.anchorMax == rt->anchorMax &&
        e.pivot == rt->pivot && e.anchoredPosition == rt->anchoredPosition && e.sizeDelta == rt->sizeDelta && e.at.x == p.x &&
        e.at.y == p.y)
        return;
    rt->layoutIn(parentRect);
    const Vec3 q = rt->transform()->localPosition();
    e.once = true;
    e.parentRect = parentRect;
    e.anchorMin = rt->anchorMin;
    e.anchorMax = rt->anchorMax;
    e.pivot = rt->pivot;
    e.anchoredPosition = rt->anchoredPosition;
    e.sizeDelta = rt->sizeDelta;
    e.at = {q.x, q.y};
}

void CanvasSystem::layout() {
    collectCanvases();
    refreshLayoutList();
    for (const CanvasRange& range : laidOutCanvases_) {
        Canvas* c = range.canvas;
        auto* scaler = c->getComponent<CanvasScaler>();
        c->scaleFactor_ = scaler ? scaler->scaleFor(screen_) : 1.0f;
        // The size follows from the scale, so the scale is set first: a 1600x1200 screen with an
        // 800x600 reference has scale 2 and a canvas of 800x600 units.
        c->size_ = screen_ / c->scaleFactor_;
        const Rect full{0, 0, c->size_.x, c->size_.y};
        for (size_t i = range.begin; i < range.end; ++i) {
            LaidOut& e = laidOut_[i];
            // The parent's rect() already holds this pass's value, because parents come earlier in
            // the list.
            layoutElement(e, e.parent < 0 ? full : laidOut_[static_cast<size_t>(e.parent)].rect->rect());
        }
    }
}

void CanvasSystem::drawTree(GameObject* go) {
    if (!go->activeSelf()) return;
    for (auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // Reset for each graphic so that one graphic's tint does not carry over to the next. A
        // button without a target graphic tints every graphic on its own object.
        drawTint_ = Color::white();
        if (auto* b = go->getComponent<Button>())
            if (b->isActiveAndEnabled() && (!b->targetGraphic || b->targetGraphic.get() == g)) drawTint_ = b->currentTint();
        g->draw(*this, drawList_);
    }
    // Children come after the object's own graphics and so lie on top of them. Nested canvases are
    // left out because buildDrawList visits them as roots, at their own sorting order and scale.
    for (Transform* child : go->transform()->children())
        if (!child->gameObject()->getComponent<Canvas>()) drawTree(child->gameObject());
}

// Mirrors drawTree: the same objects in the same order, so that what is drawn on top is hit.
void CanvasSystem::raycastTree(GameObject* go, Vec2 canvasPoint, Graphic*& hit) {
    if (!go->activeSelf()) return;
    for (auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        auto* rt = go->getComponent<RectTransform>();
        // Later hits overwrite earlier ones, and the same variable is passed through all canvases,
        // so the graphic drawn last wins.
        if (rt && rt->containsCanvasPoint(canvasPoint)) hit = g;
    }
    for (Transform* child : go->transform()->children())
        if (!child->gameObject()->getComponent<Canvas>()) raycastTree(child->gameObject(), canvasPoint, hit);
}

// Tests against the rectangles and scales of the last layout, converting the point separately for
// each canvas because their scales can differ.
Graphic* CanvasSystem::raycast(Vec2 screen) {
    collectCanvases();
    Graphic* hit = nullptr;
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        Vec2 p = c->screenToCanvas(screen);
        for (Transform* child : c->transform()->children()) raycastTree(child->gameObject(), p, hit);
    }
    return hit;
}

Component* CanvasSystem::handlerAt(Vec2 screen) {
    Graphic* g = raycast(screen);
    if (!g) return nullptr;
    // The first pointer handler on the hit object or above it.
    for (Transform* t = g->transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
        // Tested after the components, so a handler on the canvas object itself can still take the
        // event, but nothing above it can.
        if (t->gameObject()->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// The entry is created on a finger's first event and stays after the release, so the flag then
// keeps the answer from where the finger was lifted.
void CanvasSystem::decideOverUI(int id, Vec2 screen) { pointers_[id].overUI = raycast(screen) != nullptr; }

void CanvasSystem::pointerDown(int id, Vec2 screen) {
    decideOverUI(id, screen);
    pending_.push_back({PointerAction::Down, id, screen});
}
void CanvasSystem::pointerMove(int id, Vec2 screen) {
    decideOverUI(id, screen);
    pending_.push_back({PointerAction::Move, id, screen});
}
void CanvasSystem::pointerUp(int id, Vec2 screen) {
    decideOverUI(id, screen);
    pending_.push_back({PointerAction::Up, id, screen});
}

void CanvasSystem::input(World&) {
    // Every finger of this frame, a still one too: the interface under it may have changed.
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: pointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: pointerUp(t.fingerId, t.position); break;
            case TouchPhase::Stationary: decideOverUI(t.fingerId, t.position); break;
        }
    }
}

bool CanvasSystem::isPointerOverUI(int id) const {
    // Uses find rather than indexing, so asking about an unknown finger gives false and adds no
    // entry.
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.overUI;
}

void CanvasSystem::dispatch(const PointerAction& a) {
    // This reference is held while handlers run. They may queue input for new fingers, and
    // inserting into a std::map leaves references to other entries valid.
    Pointer& p = pointers_[a.id];
    PointerEvent e;
    e.pointerId = a.id;
    e.screenPosition = a.position;
    // Measured from the pointer's previous event, which is why p.position is updated only at the
    // end: x going 100, 104, 110 gives deltas of 4 and 6.
    e.delta = a.position - p.position;
    switch (a.kind) {
        case PointerAction::Down: {
            p.down = true;
            p.dragging = false;
            p.pressPosition = a.position;
            e.pressPosition = a.position;
            // A press starts afresh; the stored position may be left over from an earlier touch of
            // the same finger.
            e.delta = {};
            Component* h = handlerAt(a.position);
            // The press captures its handler: later moves and the release go to it even when the
            // pointer has left the element. It is null when the press hit no handler.
            p.pressed = h;
            if (h) dynamic_cast<PointerHandler*>(h)->onPointerDown(e);
            break;
        }
        case PointerAction::Move: {
            e.pressPosition = p.pressPosition;
            Component* h = p.pressed.get();
            if (p.down && h && h->isActiveAndEnabled()) {
                auto* handler = dynamic_cast<PointerHandler*>(h);
                // A drag begins once the pointer has moved a few pixels from the press.
                if (!p.dragging && (a.position - p.pressPosition).length() > 5.0f) {
                    // The distance is taken from the press, not the last event: from (100, 100), a
                    // move to (103, 104) is exactly 5 and does not count, while (104, 104) is
                    // about 5.7 and does. That same move then also sends onDrag.
                    p.dragging = true;
                    handler->onBeginDrag(e);
                }
                if (p.dragging) handler->onDrag(e);
            }
            break;
        }
        case PointerAction::Up: {
            e.pressPosition = p.pressPosition;
            Component* h = p.pressed.get();
            if (h && h->isActiveAndEnabled()) {
                auto* handler = dynamic_cast<PointerHandler*>(h);
                handler->onPointerUp(e);
                if (p.dragging) handler->onEndDrag(e);
                // The hit test runs after the calls above, so it sees objects they switched off. A
                // drag does not rule out a click; ending on the same handler is enough.
                if (handlerAt(a.position) == h) handler->onPointerClick(e);
            }
            // The press ends here even if its handler was switched off meanwhile, in which case it
            // received none of the release events.
            p.down = false;
            p.dragging = false;
            p.pressed.reset();
            break;
        }
    }
    p.position = a.position;
}

void CanvasSystem::canvas(World&) {
    layout();
    // Events can switch objects on and off: take the queue first.
    actions_.clear();
    // Input queued by a handler during dispatch lands in pending_ and waits for the next canvas
    // phase, so the loop below never sees its vector grow.
    actions_.swap(pending_);
    for (const PointerAction& a : actions_) dispatch(a);
    // Handlers may have moved or switched elements, so the rectangles are brought up to date
    // before anything is drawn.
    if (!actions_.empty()) layout();
    drawListStale_ = true;
}

const UiDrawList& CanvasSystem::drawList() {
    if (drawListStale_) buildDrawList();
    return drawList_;
}

void CanvasSystem::buildDrawList() {
    drawListStale_ = false;
    drawList_.clear();
    collectCanvases();  // the canvases live now (one may have gone since the canvas phase)
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        drawScale_ = c->scaleFactor();
        for (Transform* child : c->transform()->children()) drawTree(child->gameObject());
    }
    // Back to neutral values, since Text::layout reads drawScale() as its raster scale and can
    // also be called outside drawing.
    drawScale_ = 1;
    drawTint_ = Color::white();
}

void CanvasSystem::clearScene(World&) {
    canvases_.clear();
    laidOut_.clear();
    laidOutCanvases_.clear();
    // Forces a rebuild even if the next scene happened to match the old version and canvas
    // pointers. With the stale flag also cleared, drawList() returns an empty list until the next
    // canvas phase or refresh.
    laidOutValid_ = false;
    drawListStale_ = false;
    pointers_.clear();
    pending_.clear();
    drawList_.clear();
}

bool CanvasSystem::screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    float scale = 1;
    for (Transform* t = rect.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<Canvas>()) {
            scale = c->scaleFactor();
            break;
        }
    Mat4 m = rect.localToCanvas();
    // A flattened rectangle, such as one scaled to 0 along x, has no inverse; local is then left
    // untouched.
    if (std::fabs(m.determinant3x3()) < 1e-12f) return false;
    Vec3 p = m.inverse().multiplyPoint3x4({screen.x / scale, screen.y / scale, 0});
    local = p.xy();
    return true;
}

}  // namespace eng
