/*
 * Walks the active objects of a canvas tree and turns each drawn graphic into an entry of a flat
 * list, parents before children, so that an index in the list stands for drawing order. The layout
 * checks compare the entries with the window and with each other, while the readability check
 * looks back from a label to the pictures drawn before it. Text overflow is the exception, being
 * reported during the walk itself. No state is kept between calls, and positions are read as they
 * stand, so the canvas has to be laid out first.
 */
#include "tests/game/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace layout_testing {

namespace {

struct box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Boxes that don't meet give an inverted result: 0..10 and 20..30 make 20..10, a width of -10.
// Callers therefore compare the width and height with the slack and need no separate test for a
// miss.
box overlap(const box& a, const box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The root's own name is left out. The climb starts at the parent, so for the root itself, or an
// object outside its tree, it runs to the top of the scene and gives the full path.
std::string path_of(const eng::GameObject* go, const eng::GameObject* root) {
    std::string p = go->name;
    for (eng::Transform* t = go->transform()->parent(); t && t->gameObject() != root; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

std::string show(const box& b) {
    std::ostringstream s;
    s << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
    return s.str();
}

// An object counts as under itself, because the climb starts at the child.
bool is_under(const eng::GameObject* child, const eng::GameObject* ancestor) {
    for (eng::Transform* t = child->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// One drawn element in drawing order.
struct element {
    eng::GameObject* go = nullptr;
    eng::Graphic* graphic = nullptr;
    eng::Text* text = nullptr;  // a label
    bool click = false;         // a click target (a button's hit area)
    bool panel = false;         // a drawn picture that may cover what was drawn before it
    box area;                   // canvas space: the rectangle, or the ink of a label
};

box canvas_box(const eng::RectTransform& rt) {
    eng::Vec2 c[4];
    rt.canvasCorners(c);
    box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        // All four corners are needed: under a rotation any of them can be the outermost.
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The glyphs' ink of a label in its rectangle's local space (origin at the pivot, y up).
bool ink_local(eng::CanvasSystem& system, eng::Text& text, const eng::RectTransform& rt, box& out) {
    const eng::TextLayout& l = text.layout(system);
    if (l.quads.empty()) return false;
    const eng::Rect& r = rt.rect();
    bool any = false;
    for (const eng::GlyphQuad& q : l.quads) {
        if (q.size.x <= 0 || q.size.y <= 0) continue;
        // Glyph positions run down from the rectangle's top, while local space runs up. With r.y =
        // -20, height 40, position.y 5 and size.y 10, the glyph spans y 5 to 15.
        const box g{r.x + q.position.x, r.y + r.height - q.position.y - q.size.y, r.x + q.position.x + q.size.x, r.y + r.height - q.position.y};
        // The first glyph replaces the box instead of joining it, or the caller's initial 0,0
        // corner would count as ink.
        out = any ? box{std::min(out.x0, g.x0), std::min(out.y0, g.y0), std::max(out.x1, g.x1), std::max(out.y1, g.y1)} : g;
        any = true;
    }
    return any;
}

void collect(eng::GameObject* go, std::vector<element>& out, eng::CanvasSystem& system, std::vector<std::string>& faults,
             eng::GameObject* root, float slack) {
    // Checking the object's own switch is enough, since the walk never goes below an inactive
    // object and callers check the root's ancestors.
    if (!go->activeSelf()) return;
    auto* rt = go->getComponent<eng::RectTransform>();
    const auto* button = go->getComponent<eng::Button>();
    for (auto& comp : go->components()) {
        auto* g = dynamic_cast<eng::Graphic*>(comp.get());
        if (!g || !g->isActiveAndEnabled() || !rt) continue;
        element e;
        e.go = go;
        e.graphic = g;
        e.area = canvas_box(*rt);
        if (e.area.empty()) continue;  // shrunk to nothing: not on screen
        if (auto* t = dynamic_cast<eng::Text*>(g)) {
            if (g->color.a < 0.05f) continue;
            box ink;
            if (!ink_local(system, *t, *rt, ink)) continue;
            const eng::Rect& r = rt->rect();
            // Compared in local space, before scale or rotation, so the slack is in the label's
            // own units here.
            if (ink.x0 < r.x - slack || ink.x1 > r.x + r.width + slack || ink.y0 < r.y - slack || ink.y1 > r.y + r.height + slack)
                faults.push_back(path_of(go, root) + ": the text \"" + t->text + "\" runs out of its box (ink " + show(ink) +
                                 " in " + show({r.x, r.y, r.x + r.width, r.y + r.height}) + ")");
            // The ink in canvas space, through the element's transform.
            const eng::Mat4 m = rt->localToCanvas();
            // A mirroring transform swaps the two corners, so the next line sorts them again.
            const eng::Vec3 a = m.multiplyPoint3x4({ink.x0, ink.y0, 0}), b = m.multiplyPoint3x4({ink.x1, ink.y1, 0});
            e.area = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            e.text = t;
        } else {
            // Alpha plays no part here: an invisible hit area still takes clicks. A button with no
            // target graphic counts every raycast graphic on its object.
            e.click = button && button->isActiveAndEnabled() && g->raycastTarget &&
                      (!button->targetGraphic || button->targetGraphic.get() == g);
            e.panel = g->color.a >= 0.05f;
        }
        out.push_back(e);
    }
    // A child with its own canvas is skipped with its whole subtree. The starting object isn't
    // tested, so the walk may begin at a canvas.
    for (eng::Transform* child : go->transform()->children())
        if (!child->gameObject()->getComponent<eng::Canvas>()) collect(child->gameObject(), out, system, faults, root, slack);
}

}  // namespace

std::vector<std::string> layout_faults(eng::CanvasSystem& system, const eng::Canvas& canvas, eng::GameObject& root,
                                       const layout_options& options) {
    return layout_faults(system, canvas, std::vector<eng::GameObject*>{&root}, options);
}

std::vector<std::string> layout_faults(eng::CanvasSystem& system, const eng::Canvas& canvas, const std::vector<eng::GameObject*>& roots,
                                       const layout_options& options) {
    std::vector<std::string> faults;
    std::vector<element> els;
    // The parent is passed as the path's root so that overflow faults include the tree's own name.
    for (eng::GameObject* r : roots)
        if (r && r->activeInHierarchy()) collect(r, els, system, faults, r->transform()->parent() ? r->transform()->parent()->gameObject() : r, options.slack);
    // The list must not be empty and its first entry must not be null, although later null entries
    // are skipped. Paths below are relative to this first tree; those from other trees start at
    // the scene's top.
    eng::GameObject& root = *roots.front();
    const float s = options.slack;
    const box window{-s, -s, canvas.size().x + s, canvas.size().y + s};

    for (const element& e : els) {
        if (!e.click && !e.text) continue;
        const box in = overlap(e.area, window);
        // Clipping to the window moves an edge only if the element sticks out. On a 1280-wide
        // canvas with slack 1.5, a button at 1200..1290 is cut to 1281.5 and reported.
        if (in.x0 > e.area.x0 || in.y0 > e.area.y0 || in.x1 < e.area.x1 || in.y1 < e.area.y1)
            faults.push_back(path_of(e.go, &root) + (e.text ? ": the label \"" + e.text->text + "\"" : std::string(": the button")) +
                             " reaches out of the window " + show(e.area) + " (window " + show(window) + ")");
    }
    for (size_t i = 0; i < els.size(); ++i) {
        if (!els[i].click) continue;
        for (size_t j = i + 1; j < els.size(); ++j) {
            if (!els[j].click || is_under(els[j].go, els[i].go) || is_under(els[i].go, els[j].go)) continue;
            const box o = overlap(els[i].area, els[j].area);
            // Both sides must exceed the slack, so neighbours sharing a thin strip pass however
            // long the strip is.
            if (o.x1 - o.x0 > s && o.y1 - o.y0 > s)
                faults.push_back(path_of(els[i].go, &root) + " and " + path_of(els[j].go, &root) + ": click targets overlap " + show(o));
        }
    }
    // Only the covering check is dropped for a modal screen; the window, overflow and click target
    // checks still apply.
    if (!options.modal) {
        // A picture drawn after a label or a button hides it where they meet, unless it is part
        // of that button (its icon) or the label lies on it (drawn later).
        for (size_t i = 0; i < els.size(); ++i) {
            if (!els[i].click && !els[i].text) continue;
            for (size_t j = i + 1; j < els.size(); ++j) {
                if (!els[j].panel || els[j].go == els[i].go || is_under(els[j].go, els[i].go) || is_under(els[i].go, els[j].go)) continue;
                // Ancestry alone doesn't link a label to an icon beside it, so the label's direct
                // parent is tested for a button that holds both.
                if (els[i].text && els[i].go->transform()->parent() && is_under(els[j].go, els[i].go->transform()->parent()->gameObject()) &&
                    els[i].go->transform()->parent()->gameObject()->getComponent<eng::Button>())
                    continue;  // an icon of the same button as the label
                const box o = overlap(els[i].area, els[j].area);
                if (o.x1 - o.x0 > s && o.y1 - o.y0 > s)
                    faults.push_back(path_of(els[j].go, &root) + " covers " + path_of(els[i].go, &root) +
                                     (els[i].text ? " (\"" + els[i].text->text + "\")" : std::string()) + " at " + show(o));
            }
        }
    }
    return faults;
}

namespace {

// Undoes the sRGB curve as WCAG does for relative luminance; channels are expected in 0 to 1.
float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(eng::Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

// The result is opaque and the lower colour's alpha is ignored, so layers must be blended from the
// bottom up.
eng::Color over(eng::Color top, eng::Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

}  // namespace

float contrast_ratio(eng::Color a, eng::Color b) {
    const float la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero and caps the ratio at 1.05 / 0.05 = 21. Alpha is
    // ignored, so blend translucent colours first.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<std::string> readability_faults(eng::CanvasSystem& system, const eng::Canvas& canvas, eng::GameObject& root,
                                            float min_pixels, float min_contrast) {
    std::vector<std::string> faults, ignored;
    if (!root.activeInHierarchy()) return faults;
    std::vector<element> els;
    // Overflow faults found on the way are discarded, as the layout check reports them.
    collect(&root, els, system, ignored, &root, 1.5f);
    // Pixels per canvas unit, as at 720 lines: the size a label shows at on a 1280x720 screen.
    const float at720 = canvas.size().y > 0 ? 720.0f / canvas.size().y : 1.0f;
    for (size_t i = 0; i < els.size(); ++i) {
        const element& e = els[i];
        if (!e.text) continue;
        const auto* rt = e.go->getComponent<eng::RectTransform>();
        // The length of the transformed up vector is the vertical scale, whatever the rotation.
        // Font size 20 at scale 0.5 on a canvas 1440 high gives 20 * 0.5 * 0.5 = 5 px.
        const eng::Vec3 up = rt->localToCanvas().multiplyVector({0, 1, 0});
        const float pixels = e.text->fontSize * std::sqrt(up.x * up.x + up.y * up.y) * at720;
        const std::string what = path_of(e.go, &root) + " (\"" + e.text->text + "\")";
        if (pixels < min_pixels - 0.01f) faults.push_back(what + " is " + std::to_string(pixels) + " px high");
        // What the label stands on: the pictures drawn before it under its middle, from the
        // lowest up; none that is solid enough means the 3D scene shows through.
        const float cx = (e.area.x0 + e.area.x1) * 0.5f, cy = (e.area.y0 + e.area.y1) * 0.5f;
        eng::Color bg{0, 0, 0, 0};
        bool solid = false;
        const eng::GameObject* on = nullptr;
        for (size_t j = 0; j < i; ++j) {
            const element& b = els[j];
            if (!b.panel || cx < b.area.x0 || cx > b.area.x1 || cy < b.area.y0 || cy > b.area.y1) continue;
            // A round picture covers only the ellipse inside its rectangle (a ring not even that).
            if (const auto* im = dynamic_cast<const eng::Image*>(b.graphic)) {
                if (im->sprite == "ring") continue;
                // Neither radius can be zero, because empty areas never enter the list.
                const float rx = (b.area.x1 - b.area.x0) / 2, ry = (b.area.y1 - b.area.y0) / 2;
                const float dx = (cx - (b.area.x0 + rx)) / rx, dy = (cy - (b.area.y0 + ry)) / ry;
                if (im->sprite == "circle" && dx * dx + dy * dy > 1) continue;
            }
            eng::Color c = b.graphic->color;
            // Faint pictures are skipped only until a solid one is found; after that, each one
            // tints the background. White at alpha 0.6 gives grey 0.6, and black at 0.5 over it
            // gives 0.3.
            if (!solid && c.a < 0.6f) continue;
            bg = solid ? over(c, bg) : over(c, eng::Color{0, 0, 0, 1});
            solid = true;
            on = b.go;
        }
        if (!solid) continue;
        // Blending the label first makes fading count: white at alpha 0.5 on black measures about
        // 5.3, not 21.
        const float ratio = contrast_ratio(over(e.text->color, bg), bg);
        if (ratio < min_contrast) faults.push_back(what + " has a contrast of " + std::to_string(ratio) + ":1 on " + path_of(on, &root));
    }
    return faults;
}

}  // namespace layout_testing
