#pragma once
// The machine the game runs on: the SDL window (or an offscreen surface), the OpenGL 3.3 core
// context, the OS event queue, the real-time clock and frame pacing.
//
// Modes: Windowed when a display exists (DISPLAY or WAYLAND_DISPLAY set and SDL opens a window
// with a GL context); Offscreen for headless runs and as the fallback (SDL's offscreen video
// driver, a real GL context with no display, e.g. Mesa's llvmpipe); NoDrawing when no GL context
// can be had at all (the game runs on, without pictures), or when none is wanted
// (`offscreenContext` off). Each fallback is logged once.
//
// Platform::current() is the most recently opened platform that is still open.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

enum class PlatformMode { Windowed, Offscreen, NoDrawing };

struct PlatformOptions {
    bool headless = false;  // never open a window
    int width = 1280;       // window (or offscreen frame) size in pixels
    int height = 720;
    std::string title = "Duskrover";
    bool quiet = false;     // no start-up log line (tests)
    // Without a window, whether to open an offscreen GL context at all. A headless run that
    // asks for no picture turns it off and runs without drawing (no driver load, no memory);
    // a picture the game itself asks for later (GraphicsContext::request) opens it then.
    bool offscreenContext = true;
};

// The largest size of the same shape as w x h that fits in maxW x maxH, or w x h itself when it
// fits already (a window wider or taller than the screen would open partly off it).
struct WindowSize {
    int width;
    int height;
};
WindowSize fitWindowSize(int w, int h, int maxW, int maxH);

class Platform {
public:
    explicit Platform(const PlatformOptions& options = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform* current();

    PlatformMode mode() const { return mode_; }
    bool windowed() const { return mode_ == PlatformMode::Windowed; }
    bool canDraw() const { return mode_ != PlatformMode::NoDrawing; }
    // The GL driver as it names itself ("llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa ...").
    const std::string& driver() const { return driver_; }
    // Why drawing or the window is unavailable (empty when all is well).
    const std::string& fallbackReason() const { return reason_; }

    // Pumps the OS events: input is queued for the next frame, window changes applied, F11
    // toggles fullscreen, closing the window asks to quit. Also applies changed display settings
    // (vsync, target frame rate).
    void pollEvents();
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // A focus change since the last call (gained = true), for the world's focus callbacks.
    std::optional<bool> takeFocusChange();
    // The application went to the background (true: the window was minimised, or the system
    // sent it away) or came back (false) since the last call, for the world's pause callbacks.
    std::optional<bool> takePauseChange();

    // Shows the drawn frame (windowed; the renderer has put it into the window's back buffer).
    void swapBuffers();
    // Seconds on a monotonic clock.
    double now() const;
    // Real seconds since the previous call (0 at the first).
    float takeFrameDelta();
    // Waits out the rest of the frame when a target frame rate is set and vsync does not pace.
    void limitFrameRate();

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void setVSync(bool on);

    bool hasAccelerometer() const { return accel_ != nullptr; }

private:
    void setBackground(bool away);
    bool openWindowed(std::string& why);
    bool openOffscreen(std::string& why);
    static void openOnRequest(void* self);
    bool makeContext(bool visible, std::string& why);
    void closeVideo();
    void openAccelerometer();
    void readAccelerometer();
    void updateSizes();
    void applyDisplaySettings();

    PlatformOptions options_;
    PlatformMode mode_ = PlatformMode::NoDrawing;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    void* accel_ = nullptr;    // SDL_Sensor
    bool videoUp_ = false;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool vsyncWorks_ = false;
    int targetFps_ = 60;
    std::uint64_t settingsRevision_ = 0;
    std::optional<bool> focusChange_;
    std::optional<bool> pauseChange_;
    bool inBackground_ = false;
    std::string driver_;
    std::string reason_;
    std::uint64_t lastTick_ = 0;
    std::uint64_t frameStart_ = 0;
};

}  // namespace eng
