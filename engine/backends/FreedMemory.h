#pragma once

namespace engine {

// Gives the memory freed so far back to the system, where the C library keeps it otherwise: a
// renderer calls it once it has let go of a scene's pictures. glibc keeps freed pixels for the
// next allocations, which are seldom the same sizes, so without this a window grows by tens of
// megabytes an activity (docs/performance.md). Elsewhere it does nothing.
void returnFreedMemory();

// From now on, each large block (a picture's pixels, a texture's storage, a label's image) gets a
// mapping of its own, which goes back to the system the moment it is freed. glibc otherwise raises
// its threshold for that the first time such a block is freed, and serves the next ones from its
// heap, where a freed block stays until a trim and the small blocks around it keep its pages:
// a window's heap then grows from one activity to the next while what it holds does not
// (docs/performance.md). Elsewhere it does nothing.
void returnLargeBlocksAtOnce();

}  // namespace engine
