#pragma once
// The draws of the generated offers (the daily goal, side events, races and seeded road trips).
// They all run on the game's one global generator, seeded from a value that only changes with
// the player's progress, so that the same offer comes back until then; afterwards the generator
// is seeded again from the game clock, so that the ride that follows is not predictable.
class offer_draws {
public:
    // Seeds the global generator.
    static void seed(int value);
    // A whole number from a to b, both included.
    static int draw(int a, int b);
    // Seeds the generator with the whole part of the game time in seconds, modulo 10000.
    static void reseed_from_clock();
    // The value reseed_from_clock seeds with at this moment.
    static int clock_seed();
};
