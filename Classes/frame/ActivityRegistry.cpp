#include "Classes/frame/ActivityRegistry.h"

#include <map>

namespace {

// Filled as the program starts, by each activity's file; a function's own static, so that it
// exists before the first registration whatever the order the files start in.
std::map<int, const ActivityRow*>& rows() {
    static std::map<int, const ActivityRow*> registered;
    return registered;
}

}  // namespace

bool registerActivity(const ActivityRow& row) {
    return rows().emplace(row.number, &row).second;
}

std::vector<const ActivityRow*> activityRows() {
    std::vector<const ActivityRow*> out;
    for (const auto& [number, row] : rows()) out.push_back(row);
    return out;
}

const ActivityRow* findActivity(int n) {
    const auto found = rows().find(n);
    return found == rows().end() ? nullptr : found->second;
}

engine::Scene* createActivityScene(int n) {
    const ActivityRow* row = findActivity(n);
    return row ? row->createScene() : nullptr;
}
