#include "engine/core/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
// A screen draws a few hundred commands; start there rather than growing from one.
constexpr size_t kInitialCapacity = 256;
}  // namespace

void DrawList::add(DrawCommand command) {
    command.globalZ = globalZ_;
    if (commands_.capacity() == 0) commands_.reserve(kInitialCapacity);
    commands_.push_back(std::move(command));
}

DrawCommand& DrawList::addCommand() {
    if (commands_.capacity() == 0) commands_.reserve(kInitialCapacity);
    DrawCommand& c = commands_.emplace_back();
    c.globalZ = globalZ_;
    return c;
}

void DrawList::sortByGlobalZ() {
    const auto byGlobalZ = [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; };
    // Most frames use no global z-order at all; checking is far cheaper than moving the commands.
    if (std::is_sorted(commands_.begin(), commands_.end(), byGlobalZ)) return;
    std::stable_sort(commands_.begin(), commands_.end(), byGlobalZ);
}

}  // namespace engine
