/*
 * Opens SDL video with an OpenGL 3.3 core context and serves the game loop with events, time and
 * frame pacing. Construction tries a window first, then an offscreen context, and otherwise runs
 * without drawing, leaving an opener in GraphicsContext when no picture was wanted. Both routes go
 * through startVideo and then makeContext, which announces the context; closeVideo withdraws it.
 * The running video driver is shared by the whole process and outlives a Platform, while window
 * and context belong to one instance. During the loop, pollEvents gathers window changes that the
 * take functions hand out once.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlInput.h"

namespace eng {

namespace {
// SDL's video subsystem lives as long as the process once started (platforms come and go in
// tests): unloading Mesa's driver between two platforms drops memory it still points at, and
// reloading it costs time. The name of the running driver, empty while video is down.
std::string g_videoDriver;

// Makes sure SDL video runs with the wanted kind of driver and reuses it when the kind already
// matches. Switching kinds shuts the subsystem down, so no window may be open then; openOffscreen
// calls closeVideo first for this reason.
bool startVideo(bool offscreen, std::string& why) {
    bool running = !g_videoDriver.empty();
    bool isOffscreen = g_videoDriver == "offscreen" || g_videoDriver == "dummy";
    if (running && offscreen == isOffscreen) return true;
    if (running) {
        // Gives back the extra hold on the GL library taken at the end of this function, before
        // the subsystem goes down.
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        g_videoDriver.clear();
    }
    // Override priority beats a driver chosen through the environment. The reset in the other case
    // drops an earlier forced "offscreen", which would otherwise keep a later platform from
    // opening a window.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* e = SDL_GetError();
        why = std::string(offscreen ? "SDL offscreen video" : "SDL video") + (e && *e ? std::string(": ") + e : std::string());
        return false;
    }
    const char* name = SDL_GetCurrentVideoDriver();
    // An empty string means video is down, so a driver without a name still needs a non-empty one.
    g_videoDriver = name ? name : "unknown";
    // Held once more than any window holds it, so the driver stays loaded between windows.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

SDL_Window* win(void* w) { return static_cast<SDL_Window*>(w); }

std::string sdlError(const char* what) {
    const char* e = SDL_GetError();
    return std::string(what) + (e && *e ? std::string(": ") + e : std::string());
}
}  // namespace

Platform::Platform(const PlatformOptions& options) : options_(options) {
    CurrentInstance<Platform>::enter(this);
    // A new platform starts from a fresh screen: no size or render scale of an earlier window
    // (a game run in the same process, as tests do) carries over.
    Screen::reset();
    if (options_.width <= 0) options_.width = 1280;
    if (options_.height <= 0) options_.height = 720;
    // The game handles SIGINT/SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Fingers make their own mouse presses (Input does it the same way for scripted touches).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Init(0);

    std::string why;
    if (!options_.headless) {
        if (openWindowed(why)) {
            mode_ = PlatformMode::Windowed;
        } else {
            // This reason stays when the offscreen context below succeeds, so fallbackReason can
            // explain the lack of a window even though drawing works.
            reason_ = why;
            Log::info("display: " + why + ": running headless");
        }
    }
    if (mode_ != PlatformMode::Windowed && !options_.offscreenContext) {
        mode_ = PlatformMode::NoDrawing;
        reason_ = "no picture asked for";
        // The opener keeps a raw pointer to this platform; the destructor removes it.
        GraphicsContext::setOpener(&Platform::openOnRequest, this);
    } else if (mode_ != PlatformMode::Windowed) {
        std::string offWhy;
        if (openOffscreen(offWhy)) {
            mode_ = PlatformMode::Offscreen;
        } else {
            mode_ = PlatformMode::NoDrawing;
            reason_ = offWhy;
            Log::warning("display: no GL context (" + offWhy + "): running without drawing");
        }
    }
    updateSizes();
    // With no window to measure, the requested size stands in for both the screen and the display.
    // A context opened later on request uses the same options, so the sizes still agree.
    if (mode_ == PlatformMode::NoDrawing || mode_ == PlatformMode::Offscreen) {
        Screen::setSize(options_.width, options_.height);
        Screen::setDisplayResolution(options_.width, options_.height);
    }
    // Runs after the mode is settled, because setVSync touches the swap interval only in windowed
    // mode, with the context current.
    applyDisplaySettings();
    openAccelerometer();
    if (!options_.quiet && mode_ != PlatformMode::NoDrawing) {
        std::string size = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
        Log::info(std::string("display: ") + (windowed() ? "window " : "headless ") + size + ", " + driver_ +
                  (windowed() ? std::string(", vsync ") + (vsyncWorks_ && vsync_ ? "on" : "off") : std::string()));
    }
    // Both clocks start at the end of construction, so the first frame's delta does not include
    // the time spent opening video.
    lastTick_ = SDL_GetPerformanceCounter();
    frameStart_ = lastTick_;
}

Platform::~Platform() {
    // Removed first, so that no request for a picture can reach a platform that is being torn
    // down.
    GraphicsContext::setOpener(nullptr, nullptr);
    if (accel_) SDL_SensorClose(static_cast<SDL_Sensor*>(accel_));
    accel_ = nullptr;
    closeVideo();
    CurrentInstance<Platform>::leave(this);
}

Platform* Platform::current() { return CurrentInstance<Platform>::get(); }

bool Platform::openWindowed(std::string& why) {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // Checked before SDL is started, so a machine without a display loads no video driver here. A
    // variable that is set but empty counts as unset.
    if ((!x || !*x) && (!wl || !*wl)) {
        why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
    std::string e;
    if (!startVideo(false, e)) {
        why = "no usable display (" + e + ")";
        return false;
    }
    // SDL can start successfully on a driver that shows nothing, for example when the environment
    // selects one. That is refused as a window, and startVideo can then reuse the same driver for
    // the offscreen context.
    if (g_videoDriver == "offscreen" || g_videoDriver == "dummy") {
        why = "the video driver is \"" + g_videoDriver + "\"";
        return false;
    }
    videoUp_ = true;
    if (!makeContext(true, why)) {
        why = "no window with OpenGL 3.3 (" + why + ")";
        return false;
    }
    return true;
}

// Once only: a refused context is not asked for again in the run.
void Platform::openOnRequest(void* self) {
    auto* p = static_cast<Platform*>(self);
    // Cleared before the attempt, so success and failure alike end the requests.
    GraphicsContext::setOpener(nullptr, nullptr);
    if (p->mode_ != PlatformMode::NoDrawing) return;
    std::string why;
    if (p->openOffscreen(why)) {
        p->mode_ = PlatformMode::Offscreen;
        p->reason_.clear();
        if (!p->options_.quiet) Log::info("display: offscreen context opened for a picture, " + p->driver_);
    } else {
        p->reason_ = why;
        Log::warning("display: no GL context for the picture asked for (" + why + ")");
    }
}

bool Platform::openOffscreen(std::string& why) {
    // A failed window attempt may have left video marked as up, and startVideo may have to restart
    // the subsystem, so everything held is released first.
    closeVideo();
    if (!startVideo(true, why)) return false;
    videoUp_ = true;
    return makeContext(false, why);
}

WindowSize fitWindowSize(int w, int h, int maxW, int maxH) {
    // Sizes that are zero or negative come back unchanged, which also keeps the divisions below
    // away from zero.
    if (w <= 0 || h <= 0 || maxW <= 0 || maxH <= 0 || (w <= maxW && h <= maxH)) return {w, h};
    // Scaled by the tighter of the two limits, rounded down so that it fits.
    if (static_cast<long long>(w) * maxH > static_cast<long long>(h) * maxW)
        return {maxW, std::max(1, static_cast<int>(static_cast<long long>(h) * maxW / w))};
    // Here height is the tighter limit: 1920x1080 into 1824x988 gives 1920 * 988 / 1080 = 1756, so
    // 1756x988. The products are 64-bit so that large sizes cannot overflow, and the floor of 1
    // keeps very thin shapes from vanishing.
    return {std::max(1, static_cast<int>(static_cast<long long>(w) * maxH / h)), maxH};
}

// Creates window and context together and stores them only once both are accepted. Each failure
// path destroys what it made and fills in `why`, so window_ and context_ are either both set or
// both untouched.
bool Platform::makeContext(bool visible, std::string& why) {
    // GL attributes are global to SDL and persist between windows, so values from an earlier
    // window are dropped first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer and copies colour to the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
    WindowSize size{options_.width, options_.height};
    SDL_Rect usable;
    // If the usable bounds cannot be read, the requested size is used as it is.
    if (visible && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A little room is kept for the window's frame and title bar.
        size = fitWindowSize(size.width, size.height, usable.w * 19 / 20, usable.h * 19 / 20);
        if (size.width != options_.width || size.height != options_.height)
            Log::info("display: the window opens at " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                      " to fit the screen's " + std::to_string(usable.w) + "x" + std::to_string(usable.h));
    }
    SDL_Window* w = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags);
    if (!w) {
        why = sdlError("window");
        return false;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        why = sdlError("GL context");
        SDL_DestroyWindow(w);
        return false;
    }
    // The version queries below ask the current context, so it must be made current first.
    SDL_GL_MakeCurrent(w, c);
    // epoxy gives the version as major times ten plus minor: 3.3 is 33, and 31 would be reported
    // as "3.1".
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        why = "the driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
              ", 3.3 core is needed";
        SDL_GL_DeleteContext(c);
        SDL_DestroyWindow(w);
        return false;
    }
    window_ = w;
    context_ = c;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    driver_ = std::string(renderer ? renderer : "unknown renderer") + ", OpenGL " + (version ? version : "?");
    // Announced last, after the context has passed every check. The new generation number also
    // marks GPU objects from earlier contexts as no longer owned.
    GraphicsContext::contextCreated();
    return true;
}

// Lets go of the window and its context; the video subsystem itself stays (see startVideo).
void Platform::closeVideo() {
    // The end is announced before the deletion, so GraphicsContext::owns already answers false
    // while the context goes away. The context goes before its window, and the cleared pointers
    // make a second call harmless.
    if (context_) {
        GraphicsContext::contextDestroyed();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(win(window_));
        window_ = nullptr;
    }
    videoUp_ = false;
}

// Opens the first accelerometer that will open and passes over those that refuse. Having none is
// normal: accel_ stays null and readAccelerometer does nothing.
void Platform::openAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accel_ = SDL_SensorOpen(i);
            if (accel_) break;
        }
    if (!accel_ && !options_.quiet && windowed()) Log::info("input: no accelerometer; tilt reads zero");
}

void Platform::readAccelerometer() {
    if (!accel_) return;
    float d[3] = {0, 0, 0};
    // A failed read queues no event, rather than a false reading of zero.
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(accel_), d, 3) != 0) return;
    // SDL reports m/s^2 with gravity pointing away from the ground; the game reads g with
    // gravity pointing down (flat, face up: z = -1).
    Input::queue(InputEvent::accelerationEvent({-d[0] / SDL_STANDARD_GRAVITY, -d[1] / SDL_STANDARD_GRAVITY, -d[2] / SDL_STANDARD_GRAVITY}));
}

void Platform::updateSizes() {
    if (!windowed()) return;
    int w = 0, h = 0;
    // The drawable size is in pixels and can exceed the window's size on high-DPI displays, so it
    // is what the screen size must follow.
    SDL_GL_GetDrawableSize(win(window_), &w, &h);
    Screen::setSize(w, h);
    SDL_DisplayMode mode;
    // A negative index means the window's display is unknown; the first display is used instead.
    // If its mode cannot be read either, the drawable size stands in.
    int display = SDL_GetWindowDisplayIndex(win(window_));
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) Screen::setDisplayResolution(mode.w, mode.h);
    else Screen::setDisplayResolution(w, h);
}

void Platform::applyDisplaySettings() {
    // Remembering the revision lets pollEvents apply the settings again only after they change, so
    // a direct setVSync call holds until then.
    settingsRevision_ = Device::displaySettingsRevision();
    const DisplaySettings& s = Device::displaySettings();
    targetFps_ = s.targetFrameRate;
    setVSync(s.vSync);
}

void Platform::setVSync(bool on) {
    vsync_ = on;
    // A driver may refuse the swap interval. vsyncWorks_ records whether the last request was
    // accepted, and limitFrameRate takes over the pacing when vsync was wanted but refused.
    if (windowed()) vsyncWorks_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Platform::pollEvents() {
    // Done before the check for video, so a changed frame rate target is noted even when there are
    // no events to pump.
    if (Device::displaySettingsRevision() != settingsRevision_) applyDisplaySettings();
    if (!videoUp_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) updateSizes();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChange_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChange_ = false;
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setBackground(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) setBackground(false);
                break;
            case SDL_APP_DIDENTERBACKGROUND: setBackground(true); break;
            case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
            case SDL_KEYDOWN:
                // Key repeats are ignored so that holding F11 toggles once. The key press is still
                // queued as input afterwards.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && windowed()) setFullscreen(!fullscreen_);
                queueSdlInput(e, Screen::width(), Screen::height());
                break;
            default: queueSdlInput(e, Screen::width(), Screen::height()); break;
        }
    }
    // Read after the loop, because SDL refreshes its sensors while it pumps events.
    readAccelerometer();
}

// Only a change is passed on: restoring a window that was merely maximised is no return.
void Platform::setBackground(bool away) {
    if (away == inBackground_) return;
    inBackground_ = away;
    pauseChange_ = away;
}

// Hands out the change and clears it, so each is reported once; an empty result means nothing
// changed. Only the latest change is kept between calls.
std::optional<bool> Platform::takePauseChange() {
    auto p = pauseChange_;
    pauseChange_.reset();
    return p;
}

std::optional<bool> Platform::takeFocusChange() {
    auto f = focusChange_;
    focusChange_.reset();
    return f;
}

void Platform::swapBuffers() {
    if (windowed()) SDL_GL_SwapWindow(win(window_));
}

// The counter's starting point is arbitrary, so only differences between two results mean
// anything.
double Platform::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

float Platform::takeFrameDelta() {
    std::uint64_t t = SDL_GetPerformanceCounter();
    // The ticks are subtracted as integers before the conversion, which keeps short frames exact
    // even when the counter is large. Each call restarts the interval, so a second caller within a
    // frame would take part of its time.
    double d = static_cast<double>(t - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = t;
    return static_cast<float>(d);
}

void Platform::limitFrameRate() {
    if (windowed() && targetFps_ > 0 && !(vsync_ && vsyncWorks_)) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double frame = 1.0 / targetFps_;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
        if (elapsed < frame) {
            double rest = frame - elapsed;
            if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
            while (static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq < frame) {
            }
        }
    }
    // Restarted on every call, even without waiting, so a late frame is not made up by shortening
    // the next, and a limit switched on later does not measure from an old start.
    frameStart_ = SDL_GetPerformanceCounter();
}

void Platform::setFullscreen(bool on) {
    // fullscreen_ changes only when SDL succeeds, so after a refusal the next F11 tries the same
    // switch again.
    if (!windowed() || on == fullscreen_) return;
    // The desktop's own mode: the display is never switched to another resolution.
    if (SDL_SetWindowFullscreen(win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    else Log::warning(sdlError("fullscreen"));
    // Sizes are read at once rather than at the next resize event, so code that runs before the
    // next poll sees the new ones.
    updateSizes();
}

}  // namespace eng
