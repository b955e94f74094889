#include "engine/core/FrameDriver.h"

#include "engine/core/Director.h"

namespace engine {

void FrameDriver::step(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) director_.mainLoop();
}

void FrameDriver::advance(double seconds) { runUntil(now() + seconds); }

void FrameDriver::runUntil(double time) {
    // The tolerance keeps sums of 1/60 from asking for one frame too many (1.0 s = 60 frames).
    while (director_.getTotalTime() + 1e-6 < time) director_.mainLoop();
}

double FrameDriver::now() const { return director_.getTotalTime(); }

}  // namespace engine
