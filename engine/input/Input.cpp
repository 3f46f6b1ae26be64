#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>

namespace eng {

namespace {

constexpr int kMouseButtons = 5;
constexpr std::int64_t kMouseTouchSource = -1;

struct LiveTouch {
    Touch touch;
    std::int64_t source = 0;
};

// Which key, button or finger an event changes, so that a second change in one frame waits.
struct Identity {
    int kind = 0;  // 0 none, 1 key, 2 mouse button, 3 touch source
    std::int64_t id = 0;
    bool operator==(const Identity&) const = default;
};

// A set of identities over a buffer that outlives the frame (a frame changes few of them, and
// a kept buffer allocates nothing once grown).
class IdentitySet {
public:
    explicit IdentitySet(std::vector<Identity>& items) : items_(items) { items_.clear(); }
    // False when it was in already.
    bool insert(Identity id) {
        if (count(id)) return false;
        items_.push_back(id);
        return true;
    }
    bool count(Identity id) const { return std::find(items_.begin(), items_.end(), id) != items_.end(); }
    void erase(Identity id) { std::erase(items_, id); }

private:
    std::vector<Identity>& items_;
};

struct State {
    std::bitset<static_cast<size_t>(Key::Count)> held, down, up;
    std::bitset<kMouseButtons> mouseHeld, mouseDown, mouseUp;
    Vec2 mousePos;
    Vec2 scroll;
    std::vector<LiveTouch> live;
    std::vector<Touch> touches;  // the view game code reads
    // The touch pressing the mouse's left button on its behalf, or none.
    bool touchDrivesMouse = false;
    std::int64_t mouseDriver = 0;
    Vec3 accel;
    std::vector<InputEvent> pending;
    // The frame's working lists, kept so that a frame allocates nothing once they have grown.
    std::vector<InputEvent> events, later;
    std::vector<Identity> waiting, changed;
    bool mouseAsTouch = true;
    bool touchAsMouse = true;
    bool pressureSupported = false;

    // The queue and the frame's two lists trade places every frame, so each holds room for a
    // busy frame's events from the start (a scripted ride taps several keys in one frame).
    static constexpr size_t kReservedEvents = 32;
    State() {
        pending.reserve(kReservedEvents);
        events.reserve(kReservedEvents);
        later.reserve(kReservedEvents);
    }
};

State& state() {
    static State s;
    return s;
}


Identity identityOf(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::Key: return {1, static_cast<std::int64_t>(e.key)};
        case InputEvent::Type::MouseButton: return {2, e.button};
        case InputEvent::Type::Touch: return {3, e.touchSource};
        default: return {};
    }
}

class FrameBuilder {
public:
    explicit FrameBuilder(State& s) : s_(s), changed_(s.changed) {}

    // False when the event must wait for the next frame.
    bool apply(const InputEvent& e) {
        switch (e.type) {
            case InputEvent::Type::Key: return key(e);
            case InputEvent::Type::MouseButton: return mouseButton(e.button, e.down, e.position, false);
            case InputEvent::Type::MouseMove: mouseMove(e.position, false); return true;
            case InputEvent::Type::MouseWheel: s_.scroll += e.delta; return true;
            case InputEvent::Type::Touch: return touch(e.touchSource, e.phase, e.position, e.pressure, false);
            case InputEvent::Type::Acceleration: s_.accel = e.acceleration; return true;
        }
        return true;
    }

private:
    bool key(const InputEvent& e) {
        auto k = static_cast<size_t>(e.key);
        if (e.key == Key::None || k >= s_.held.size()) return true;
        if (e.repeat || s_.held[k] == e.down) return true;  // no change
        if (!changed_.insert({1, static_cast<std::int64_t>(k)})) return false;
        s_.held[k] = e.down;
        (e.down ? s_.down : s_.up)[k] = true;
        return true;
    }

    bool mouseButton(int b, bool isDown, Vec2 pos, bool fromTouch) {
        if (b < 0 || b >= kMouseButtons) return true;
        if (s_.mouseHeld[b] == isDown) {
            s_.mousePos = pos;
            return true;
        }
        if (!changed_.insert({2, b})) return false;
        // The real left button standing in for a finger: its touch must be free to change too.
        bool makesTouch = b == 0 && !fromTouch && s_.mouseAsTouch && !s_.touchDrivesMouse;
        if (makesTouch && changed_.count({3, kMouseTouchSource})) {
            changed_.erase({2, b});
            return false;
        }
        s_.mouseHeld[b] = isDown;
        (isDown ? s_.mouseDown : s_.mouseUp)[b] = true;
        s_.mousePos = pos;
        if (makesTouch) touch(kMouseTouchSource, isDown ? TouchPhase::Began : TouchPhase::Ended, pos, 1.0f, true);
        return true;
    }

    void mouseMove(Vec2 pos, bool fromTouch) {
        s_.mousePos = pos;
        if (!fromTouch && s_.mouseHeld[0] && !s_.touchDrivesMouse && find(kMouseTouchSource))
            touch(kMouseTouchSource, TouchPhase::Moved, pos, 1.0f, true);
    }

    LiveTouch* find(std::int64_t source) {
        for (auto& t : s_.live)
            if (t.source == source && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) return &t;
        return nullptr;
    }

    bool touch(std::int64_t source, TouchPhase phase, Vec2 pos, float pressure, bool fromMouse) {
        LiveTouch* t = find(source);
        if (phase == TouchPhase::Stationary) return true;
        if (phase == TouchPhase::Began) {
            if (t) return moveTouch(*t, pos, pressure);  // already down: treat as a move
            if (changed_.count({3, source})) return false;  // it lifted this frame: go down next frame
            changed_.insert({3, source});
            LiveTouch n;
            n.source = source;
            n.touch.fingerId = lowestFreeFinger();
            n.touch.position = pos;
            n.touch.pressure = pressure;
            n.touch.phase = TouchPhase::Began;
            n.touch.fromMouse = fromMouse;
            s_.live.push_back(n);
            if (!fromMouse && s_.touchAsMouse && !s_.touchDrivesMouse && !s_.mouseHeld[0] && !changed_.count({2, 0})) {
                s_.touchDrivesMouse = true;
                s_.mouseDriver = source;
                changed_.insert({2, 0});
                s_.mouseHeld[0] = true;
                s_.mouseDown[0] = true;
                s_.mousePos = pos;
            }
            return true;
        }
        if (!t) return true;  // moving or lifting a finger that is not down
        if (phase == TouchPhase::Moved) return moveTouch(*t, pos, pressure);
        // Ended or canceled.
        if (changed_.count({3, source})) return false;
        changed_.insert({3, source});
        t->touch.deltaPosition += pos - t->touch.position;
        t->touch.position = pos;
        t->touch.pressure = 0.0f;
        t->touch.phase = phase;
        if (s_.touchDrivesMouse && s_.mouseDriver == source) {
            s_.touchDrivesMouse = false;
            s_.mousePos = pos;
            if (s_.mouseHeld[0]) {
                if (changed_.count({2, 0})) {
                    // The left button went down this very frame: it comes up with the next one.
                    deferredMouseUp_ = true;
                } else {
                    changed_.insert({2, 0});
                    s_.mouseHeld[0] = false;
                    s_.mouseUp[0] = true;
                }
            }
        }
        return true;
    }

    bool moveTouch(LiveTouch& t, Vec2 pos, float pressure) {
        t.touch.deltaPosition += pos - t.touch.position;
        t.touch.position = pos;
        t.touch.pressure = pressure;
        if (t.touch.phase == TouchPhase::Stationary) t.touch.phase = TouchPhase::Moved;
        if (s_.touchDrivesMouse && s_.mouseDriver == t.source) s_.mousePos = pos;
        return true;
    }

    int lowestFreeFinger() const {
        for (int id = 0;; ++id) {
            bool used = false;
            for (auto& t : s_.live) used = used || t.touch.fingerId == id;
            if (!used) return id;
        }
    }

public:
    // The left button a finger pressed this very frame was lifted by it too: it comes up next frame.
    bool deferredMouseUp() const { return deferredMouseUp_; }

private:
    State& s_;
    IdentitySet changed_;
    bool deferredMouseUp_ = false;
};

}  // namespace

bool Input::getKey(Key k) { auto i = static_cast<size_t>(k); return i < state().held.size() && state().held[i]; }
bool Input::getKeyDown(Key k) { auto i = static_cast<size_t>(k); return i < state().down.size() && state().down[i]; }
bool Input::getKeyUp(Key k) { auto i = static_cast<size_t>(k); return i < state().up.size() && state().up[i]; }
bool Input::getKey(std::string_view n) { auto k = keyFromName(n); return k && getKey(*k); }
bool Input::getKeyDown(std::string_view n) { auto k = keyFromName(n); return k && getKeyDown(*k); }
bool Input::getKeyUp(std::string_view n) { auto k = keyFromName(n); return k && getKeyUp(*k); }
bool Input::anyKey() { return state().held.any() || state().mouseHeld.any(); }
bool Input::anyKeyDown() { return state().down.any() || state().mouseDown.any(); }

bool Input::getMouseButton(int b) { return b >= 0 && b < kMouseButtons && state().mouseHeld[b]; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && state().mouseDown[b]; }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && state().mouseUp[b]; }
Vec3 Input::mousePosition() { return {state().mousePos.x, state().mousePos.y, 0.0f}; }
Vec2 Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::getTouch(int i) { return i >= 0 && i < touchCount() ? state().touches[i] : Touch{}; }
const std::vector<Touch>& Input::touches() { return state().touches; }
bool Input::touchPressureSupported() { return state().pressureSupported; }
Vec3 Input::acceleration() { return state().accel; }

void Input::setMouseAsTouch(bool on) { state().mouseAsTouch = on; }
void Input::setTouchAsMouse(bool on) { state().touchAsMouse = on; }
void Input::setTouchPressureSupported(bool on) { state().pressureSupported = on; }

void Input::queue(const InputEvent& e) { state().pending.push_back(e); }

void Input::commitFrame() {
    State& s = state();
    s.down.reset();
    s.up.reset();
    s.mouseDown.reset();
    s.mouseUp.reset();
    s.scroll = {};
    // Fingers reported as lifted last frame are gone now; the rest hold still until moved.
    std::erase_if(s.live, [](const LiveTouch& t) { return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled; });
    for (auto& t : s.live) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }

    FrameBuilder frame(s);
    std::vector<InputEvent>& events = s.events;
    std::vector<InputEvent>& later = s.later;
    IdentitySet waiting(s.waiting);
    events.clear();
    later.clear();
    events.swap(s.pending);
    for (const InputEvent& e : events) {
        Identity id = identityOf(e);
        if (id.kind != 0 && waiting.count(id)) {
            later.push_back(e);
            continue;
        }
        if (!frame.apply(e)) {
            later.push_back(e);
            if (id.kind != 0) waiting.insert(id);
        }
    }
    if (frame.deferredMouseUp()) later.insert(later.begin(), InputEvent::mouseButton(0, false, s.mousePos));
    // Events queued while this ran (none today) stay behind the ones carried over.
    later.insert(later.end(), s.pending.begin(), s.pending.end());
    s.pending.swap(later);

    s.touches.clear();
    for (auto& t : s.live) s.touches.push_back(t.touch);
}

void Input::reset() {
    State& s = state();
    bool mat = s.mouseAsTouch, tam = s.touchAsMouse, ps = s.pressureSupported;
    s = State{};
    s.mouseAsTouch = mat;
    s.touchAsMouse = tam;
    s.pressureSupported = ps;
}

}  // namespace eng
