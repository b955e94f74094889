/*
 * Time is SDL's counter over its frequency, in seconds; sleeping 0.0161 s becomes 17 ms, and zero
 * or less returns at once.
 */
#include "app/SdlFrameClock.h"

#include <SDL.h>

#include <cmath>

namespace vantaloo {

double SdlFrameClock::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlFrameClock::sleep(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(std::ceil(seconds * 1000)));
}

}  // namespace vantaloo
