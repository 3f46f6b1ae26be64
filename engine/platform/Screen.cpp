/*
 * Keeps one shared record of the window size, display size and render scale, which the static
 * methods read and write. A resolution request becomes a scale, and the render size is worked out
 * from window size and scale on each call, so it follows later changes of either. Fullscreen is
 * not stored here but asked of the current platform.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/device/Device.h"
#include "engine/platform/Platform.h"

namespace eng {

namespace {
struct ScreenState {
    int width = 1280, height = 720;
    int displayWidth = 1280, displayHeight = 720;
    float scale = 1.0f;
};
ScreenState& st() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
Vec2 Screen::currentResolution() { return {static_cast<float>(st().displayWidth), static_cast<float>(st().displayHeight)}; }

void Screen::setResolution(int w, int h, bool fullscreen) {
    if (w <= 0 || h <= 0) return;
    // Only the width decides the scale: 960 x 720 on a 1280-wide display gives 0.75, and a width
    // of 2560 is clamped to 1.
    setRenderScale(static_cast<float>(w) / static_cast<float>(std::max(st().displayWidth, 1)));
    // The wish is recorded; the window's fullscreen state stays the player's choice (F11).
    Device::setResolution(w, h, fullscreen);
}

float Screen::renderScale() { return st().scale; }
// std::clamp would let a NaN through, so a scale that is not finite becomes 1 first.
void Screen::setRenderScale(float s) { st().scale = std::isfinite(s) ? std::clamp(s, 0.25f, 1.0f) : 1.0f; }
// A 1-pixel window at scale 0.25 would round to 0, hence the floor of 1.
int Screen::renderWidth() { return std::max(1, static_cast<int>(std::lround(st().width * st().scale))); }
int Screen::renderHeight() { return std::max(1, static_cast<int>(std::lround(st().height * st().scale))); }

bool Screen::fullScreen() {
    Platform* p = Platform::current();
    return p && p->fullscreen();
}

void Screen::setFullScreen(bool on) {
    if (Platform* p = Platform::current()) p->setFullscreen(on);
}

void Screen::setSize(int w, int h) {
    st().width = std::max(w, 1);
    st().height = std::max(h, 1);
}

void Screen::setDisplayResolution(int w, int h) {
    st().displayWidth = std::max(w, 1);
    st().displayHeight = std::max(h, 1);
}

void Screen::reset() { st() = ScreenState{}; }

}  // namespace eng
