#include "Classes/activities/ActivityCatalogue.h"

#include "Classes/activities/Phase_1.h"
#include "Classes/activities/StandInActivity.h"

#include <array>

namespace {

using SceneFactory = engine::Scene* (*)();

// An activity that is not built yet stands in with its number.
template <int N>
engine::Scene* standIn() {
    return StandInActivity::createScene(N);
}

constexpr std::array<SceneFactory, kActivityCount> kActivities = {
    Phase_1::createScene, standIn<2>, standIn<3>, standIn<4>, standIn<5>,
    standIn<6>, standIn<7>, standIn<8>, standIn<9>, standIn<10>,
};

}  // namespace

engine::Scene* createActivityScene(int n) {
    if (n < 1 || n > kActivityCount) return nullptr;
    // Activity 1 is at index 0 and activity 10 at index 9.
    return kActivities[static_cast<size_t>(n - 1)]();
}
