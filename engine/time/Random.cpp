/*
 * Keeps one global generator state from which all draws come through next(). The first use without
 * a seed or a restored state seeds it with 0. The state has no lock, so calls must not overlap
 * between threads.
 */
#include "engine/time/Random.h"

namespace eng {

namespace {
Random::State g_state;
bool g_seeded = false;

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Steps x and returns a mixed value, so successive calls on the same x differ.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void ensureSeeded() {
    if (!g_seeded) Random::seed(0);
}
}  // namespace

void Random::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = splitmix(x), b = splitmix(x);
    g_state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
               static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // An all-zero state would produce zeros forever, since the update only shifts, rotates and
    // XORs.
    if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0) g_state[0] = 1;
    g_seeded = true;
}

Random::State Random::state() {
    ensureSeeded();
    return g_state;
}

void Random::setState(const State& s) {
    g_state = s;
    if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0) g_state[0] = 1;
    g_seeded = true;
}

std::uint32_t Random::next() {
    ensureSeeded();
    auto& s = g_state;
    const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes; the order of the updates below defines the sequence.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow int, for instance from INT_MIN to INT_MAX.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift with rejection: unbiased.
    std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For span 6 it is 4, so draws with low 0 to 3 are repeated. It is
        // below span, so the outer test can skip the division. A repeat consumes another draw.
        std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(next() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    float t = value();
    float r = a + (b - a) * t;
    // Guard the rounding of the multiply so the result stays inside [min, max].
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return r < lo ? lo : (r > hi ? hi : r);
}

}  // namespace eng
