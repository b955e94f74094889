#pragma once

namespace engine {
class Scene;
}

// The ten activities by number, so that the level screen and the overlay open activity N
// without knowing its class.
constexpr int kActivityCount = 10;

// A new scene of activity n (1-10); nullptr for any other number.
engine::Scene* createActivityScene(int n);
