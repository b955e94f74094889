// The scene the golden pictures show, built in a director of its own over generated pictures:
// a turned sprite in a layer squashed to 0.8 high (so the sprite is skewed), a translucent
// sprite over an opaque one, a label with a shadow, a radial timer at 25 %, a child at z -1
// behind its parent, a sprite brought in front of a later branch by its global z-order, and a
// burst of particles.
#pragma once

#include "RenderTestSupport.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Geometry.h"

#include <filesystem>
#include <string>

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

// A pixel matches when each of its channels is within 32 of the expected picture's; up to
// 0.1 % of the pixels (77 of the 240 x 320) may differ by more. The channel margin absorbs
// rounding that differs between SDL's blitters and between FreeType builds on the glyphs'
// soft edges; the share leaves no room for anything that moves, turns or recolours a shape:
// turning the arrow 3 degrees further changes 0.25 % of the pixels, the timer at 30 % instead
// of 25 % 0.22 %.
inline constexpr Tolerance kGolden{32, 0.001};

// Whether the expected pictures are being made again (VANTALOO_UPDATE_GOLDEN=1).
bool updatingGolden();
// Compares with tests/render/expected/<name>.png, leaving a failing picture in the build's
// actual/; while updating, writes the expected picture instead.
void expectMatchesGolden(const Picture& actual, const std::string& name);
Picture goldenPicture(const std::string& name);

}  // namespace rendertest
