#pragma once
// The live instance of a class the engine reaches from anywhere (the running world, the loaded
// content, the platform). Instances enter when they are made and leave when they go, in any
// order; the current one is the most recent that is still alive, so the pointer never names
// freed memory, whichever of two overlapping instances goes first.
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class CurrentInstance {
public:
    static T* get() {
        const auto& live = instances();
        return live.empty() ? nullptr : live.back();
    }
    static void enter(T* instance) { instances().push_back(instance); }
    static void leave(T* instance) {
        auto& live = instances();
        auto it = std::find(live.rbegin(), live.rend(), instance);
        if (it != live.rend()) live.erase(std::next(it).base());
    }

private:
    static std::vector<T*>& instances() {
        static std::vector<T*> live;
        return live;
    }
};

}  // namespace eng
