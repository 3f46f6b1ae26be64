#pragma once
// Whether an OpenGL context is current, and which one. GPU objects remember the generation they
// were made in: one made in an earlier context (since destroyed) is never deleted or reused.
#include <cstdint>

namespace eng {

class GraphicsContext {
public:
    // True while a GL 3.3 core context made by the platform is current.
    static bool available() { return alive_; }
    // Changes every time a context is made; 0 while none ever was.
    static std::uint64_t generation() { return generation_; }
    // True when a GPU object made in generation `g` may still be used or deleted.
    static bool owns(std::uint64_t g) { return alive_ && g != 0 && g == generation_; }

    // A picture asked for in a run that started without drawing (a photo taken headless): the
    // platform's opener, when it left one, makes its offscreen context now. True when a context
    // is current afterwards.
    static bool request() {
        if (!alive_ && opener_) opener_(openerOwner_);
        return alive_;
    }
    // The platform's way to open a context on request (null: none); `owner` is passed back.
    static void setOpener(void (*opener)(void*), void* owner) {
        opener_ = opener;
        openerOwner_ = owner;
    }

    // Called by the platform around the life of its context.
    static void contextCreated() { ++generation_; alive_ = true; }
    static void contextDestroyed() { alive_ = false; }

private:
    static inline std::uint64_t generation_ = 0;
    static inline bool alive_ = false;
    static inline void (*opener_)(void*) = nullptr;
    static inline void* openerOwner_ = nullptr;
};

}  // namespace eng
