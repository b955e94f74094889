#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

namespace engine {
class Sprite;
}

// Shows the player where to act: a bobbing arrow beside a target, or a pulsing ring on a spot.
// Positions are in the layer's coordinates, which are those of the activity layer it lies on.
class HintAnimation : public engine::Layer {
public:
    static HintAnimation* create();
    bool init() override;

    // The arrow, turned by `rotation` degrees, bobs at `position` from `delay` seconds on, in the
    // direction of `direction` (0 down, 1 up, 2 right, 3 left, 4-7 the diagonals; others: still).
    void ShowArrowHint(const engine::Vec2& position, float rotation, float delay, int direction);
    void HideArrowHint();
    // The ring is placed at once, transparent until `delay` has passed, then pulses.
    void RoundHint_small(const engine::Vec2& position, float delay);
    void HideRoundHint();
    // Hides everything the layer can show.
    void HideHint();

    engine::Sprite* getArrow() const { return arrow_; }
    engine::Sprite* getRing() const { return ring_; }

private:
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* ring_ = nullptr;
    engine::Sprite* handCopy_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    int ringRotation_ = 0;
};
