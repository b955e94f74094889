#pragma once

#include <cstdint>

namespace engine {

class Director;

// Drives a director frame by frame on its virtual clock, as fast as the machine allows.
// Tests and the headless runner use it; nothing reads the wall clock.
class FrameDriver {
public:
    explicit FrameDriver(Director& director) : director_(director) {}

    void step(std::uint64_t frames = 1);
    // Runs frames until at least `seconds` more of virtual time have passed.
    void advance(double seconds);
    // Runs frames until the virtual clock reads at least `time` seconds since launch.
    void runUntil(double time);
    double now() const;

private:
    Director& director_;
};

}  // namespace engine
