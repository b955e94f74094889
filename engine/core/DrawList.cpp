#include "engine/core/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::add(DrawCommand command) {
    command.globalZ = globalZ_;
    commands_.push_back(std::move(command));
}

void DrawList::sortByGlobalZ() {
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
}

}  // namespace engine
