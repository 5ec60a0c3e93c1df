#include "platform/base/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    uint64_t s[4];
};

constexpr uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr State StateFromSeed(uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is valid.
    State state{};
    for (uint64_t& word : state.s) word = SplitMix64(seed);
    return state;
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constinit State state = StateFromSeed(1);

}  // namespace

void Random::Seed(uint64_t seed) { state = StateFromSeed(seed); }

uint64_t Random::Next() {
    uint64_t* s = state.s;
    const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the lowest (2^64 mod span) outputs so that every residue is equally likely.
    const uint64_t threshold = (0 - span) % span;
    uint64_t r = Next();
    while (r < threshold) r = Next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // The top 24 bits, over 2^24 - 1: exact in float, so 0 and 1 are both reachable.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    const double t = Value();
    // One fused multiply-add in double, then one rounding to float: the same bits
    // whether or not the compiler would have contracted a*b+c on its own.
    const double r = std::fma(static_cast<double>(maxInclusive) - static_cast<double>(minInclusive), t,
                              static_cast<double>(minInclusive));
    return std::clamp(static_cast<float>(r), minInclusive, maxInclusive);
}

}  // namespace engine
