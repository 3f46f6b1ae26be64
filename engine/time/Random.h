#pragma once
// The one global random generator (xoshiro128**). Its output is the same on every platform and
// library; its whole state can be saved and restored.
#include <array>
#include <cstdint>

namespace eng {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void seed(std::uint64_t seed);
    static State state();
    static void setState(const State& s);

    static std::uint32_t next();
    // Integer in [a, b); a when b <= a.
    static int range(int a, int b);
    // Float in [a, b], both ends included.
    static float range(float a, float b);
    // Float in [0, 1], both ends included.
    static float value();
};

}  // namespace eng
