#include "game/story/offer_draws.h"

#include <cmath>

#include "engine/time/Random.h"
#include "engine/time/Time.h"

void offer_draws::seed(int value) {
    // Negative seeds are seeds too: the generator takes their bits as they are.
    eng::Random::seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

int offer_draws::draw(int a, int b) { return eng::Random::range(a, b + 1); }

int offer_draws::clock_seed() { return static_cast<int>(std::fmod(eng::Time::clock().time, 10000.0)); }

void offer_draws::reseed_from_clock() { seed(clock_seed()); }
