#pragma once

#include "app/FrameClock.h"

namespace vantaloo {

// The machine's clock: SDL's performance counter, and SDL_Delay to sleep in whole milliseconds
// (rounded up, so that a frame is never woken for before it is due).
class SdlFrameClock final : public FrameClock {
public:
    double now() override;
    void sleep(double seconds) override;
};

}  // namespace vantaloo
