// The game's one source of random numbers. Reproducible on every machine and
// compiler: the state is xoshiro256** (Blackman and Vigna, 2018), seeded by
// expanding the 64-bit seed with splitmix64, and every derived value below uses
// only integer arithmetic or a correctly rounded IEEE operation. The process
// starts as if Seed(1) had been called, so headless runs are deterministic.
//
// Range conventions:
//   Range(int min, int max)     min <= result < max (upper bound EXCLUSIVE);
//                               returns min when max <= min. Unbiased.
//   Range(float min, float max) min <= result <= max (both bounds inclusive);
//                               returns min when max <= min.
//   Value()                     0 <= result <= 1 (both inclusive), in steps of 1/(2^24 - 1).
//
// One shared stream for the whole game thread; not thread-safe.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    // The raw next 64 bits of the stream; every other call is built on it.
    static uint64_t Next();
};

}  // namespace engine
