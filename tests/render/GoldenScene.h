// The scene the golden pictures show, built in a director of its own over generated pictures:
// a turned sprite in a layer squashed to 0.8 high (so the sprite is skewed), a translucent
// sprite over an opaque one, a label with a shadow, a radial timer at 25 %, a child at z -1
// behind its parent, a sprite brought in front of a later branch by its global z-order, and a
// burst of particles.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Geometry.h"

#include <filesystem>

namespace engine {
class Label;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace rendertest {

class GoldenScene {
public:
    static constexpr engine::Size kDesign{240, 320};

    // Writes the scene's pictures and particle description into `assets`.
    explicit GoldenScene(const std::filesystem::path& assets);

    engine::DrawList draw() const { return director_.drawNow(); }

    engine::Director& director() { return director_; }
    engine::Sprite* arrow = nullptr;
    engine::Sprite* translucent = nullptr;
    engine::Label* label = nullptr;
    engine::ProgressTimer* timer = nullptr;
    engine::ParticleSystem* sparks = nullptr;

private:
    engine::Director director_;
    engine::FrameDriver frames_{director_};
};

}  // namespace rendertest
