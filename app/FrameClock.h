#pragma once

namespace vantaloo {

// The real time the window runner paces its frames by. A test gives the window a clock of its
// own, so that it plays without waiting.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since some fixed moment.
    virtual double now() = 0;
    virtual void sleep(double seconds) = 0;
};

}  // namespace vantaloo
