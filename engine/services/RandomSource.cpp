/*
 * Turns a seed into a repeatable stream of numbers, for separate sources and for one process-wide
 * source. seedRandom restarts that shared source, remembers the seed and seeds rand() as well;
 * before it is called, the shared source runs from seed 0.
 */
#include "engine/services/RandomSource.h"

#include <cstdlib>

namespace engine {

namespace {

std::uint64_t splitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct Shared {
    std::uint64_t seed = 0;
    RandomSource source{0};
};

Shared& shared() {
    static Shared s;
    return s;
}

}  // namespace

void RandomSource::seed_(std::uint64_t seed) {
    // xorshift state must never be zero; splitmix spreads small seeds over all bits.
    state_ = splitMix64(seed);
    if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;
}

std::uint32_t RandomSource::next32() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and rounding
// can't reach 1.
float RandomSource::nextFloat01() { return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f); }

void seedRandom(std::uint64_t seed) {
    shared().seed = seed;
    shared().source.seed(seed);
    std::srand(static_cast<unsigned>(seed));
}

std::uint64_t randomSeed() { return shared().seed; }

std::uint32_t random32() { return shared().source.next32(); }

}  // namespace engine
