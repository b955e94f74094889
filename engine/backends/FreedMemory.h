#pragma once

namespace engine {

// Gives the memory freed so far back to the system, where the C library keeps it otherwise: a
// renderer calls it once it has let go of a scene's pictures. glibc keeps freed pixels for the
// next allocations, which are seldom the same sizes, so without this a window grows by tens of
// megabytes an activity (docs/performance.md). Elsewhere it does nothing.
void returnFreedMemory();

}  // namespace engine
