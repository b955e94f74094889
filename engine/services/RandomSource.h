#pragma once

#include <cstdint>

namespace engine {

// A small, fast, seeded 32-bit generator (xorshift* over 64 bits of state), the same numbers for
// the same seed on every machine.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { seed_(seed); }

    void seed(std::uint64_t seed) { seed_(seed); }
    std::uint32_t next32();
    // Uniform in [0, 1).
    float nextFloat01();
    // Uniform in [-1, 1).
    float nextMinus1To1() { return nextFloat01() * 2.0f - 1.0f; }

private:
    void seed_(std::uint64_t seed);

    std::uint64_t state_ = 1;
};

// The engine's uniform 32-bit source that the game draws from ("a random number mod n"), and the
// C library's rand(); seedRandom seeds both. Only the runner and tests seed them, so a run is
// repeatable from its seed. The seed is kept for sources that derive their own from it.
void seedRandom(std::uint64_t seed);
std::uint64_t randomSeed();
std::uint32_t random32();

}  // namespace engine
