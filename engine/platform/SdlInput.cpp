/*
 * Translates one SDL event at a time into engine input events and puts them on Input's queue,
 * keeping nothing between calls. Key codes and mouse buttons go through lookups, and positions are
 * flipped to a bottom-left origin. Mouse events that SDL makes up from touches are swallowed, so a
 * finger is queued only as a touch. The result tells whether the event type is input, not whether
 * anything was queued.
 */
#include "engine/platform/SdlInput.h"

#include "engine/input/Input.h"

namespace eng {

std::optional<Key> keyFromSdl(SDL_Keycode c) {
    // The three ranges need consecutive values on both sides: Key must list its letters, digits
    // and function keys in SDL's order. SDLK_c has offset 2 and gives the value two after Key::A.
    if (c >= SDLK_a && c <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDLK_F1));
    switch (c) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        // Android's back button arrives as SDLK_AC_BACK and so acts as Escape.
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        // Keys not listed, such as the keypad digits, give no value, and queueSdlInput() then
        // queues nothing for them.
        default: return std::nullopt;
    }
}

namespace {
// SDL counts left, middle, right as 1, 2, 3, while here right is 1 and middle is 2, so the mapping
// can't be a plain subtraction. -1 marks a button that is dropped.
int mouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}
}  // namespace

bool queueSdlInput(const SDL_Event& e, int w, int h) {
    // Mouse positions are whole pixels counted from the top row, so the flip uses h - 1: in a
    // 720-high window y = 0 becomes 719 and y = 719 becomes 0.
    auto pos = [h](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(h - 1 - y)}; };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto k = keyFromSdl(e.key.keysym.sym);
            if (k) Input::queue(InputEvent::keyEvent(*k, e.type == SDL_KEYDOWN, e.key.repeat != 0));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // fingers make their own mouse presses
            int b = mouseButtonIndex(e.button.button);
            if (b >= 0) Input::queue(InputEvent::mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, pos(e.button.x, e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::queue(InputEvent::mouseMove(pos(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
                // With flipped (natural) scrolling SDL reports the values negated; negating them
                // again gives the same sign under both settings.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) { dx = -dx; dy = -dy; }
                Input::queue(InputEvent::mouseWheel({dx, dy}));
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            // Finger ids are per touch device; fold the device in so two devices never clash.
            std::int64_t source = static_cast<std::int64_t>(e.tfinger.touchId) * 7919 + static_cast<std::int64_t>(e.tfinger.fingerId);
            if (source < 0) source = -source;
            // Finger positions are fractions of the window, so they are scaled by its size and
            // flipped with 1 - y: (0.5, 0.25) in a 1280 x 720 window lands at (640, 540).
            Vec2 p{e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)};
            Input::queue(InputEvent::touch(source, ph, p, e.tfinger.pressure));
            return true;
        }
        // Window, quit and other events are reported as not input, so the caller can handle them.
        default: return false;
    }
}

}  // namespace eng
