/*
 * Generates the small pictures and the particle file the golden scene needs, builds the scene from
 * them in a director of its own, and compares drawn pictures with the stored ones. The constructor
 * does everything in one go: files first, then search paths and random seed, then the node tree,
 * then the frames that set the sparks going. After that a test may alter the nodes it can reach
 * and take a draw list. Whether the stored pictures are read or rewritten hangs on one environment
 * variable.
 */
#include "GoldenScene.h"

#include "RenderTestSupport.h"

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/Label.h"
#include "engine/services/ParticleSystem.h"
#include "engine/services/ProgressTimer.h"
#include "engine/services/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace rendertest {

namespace fs = std::filesystem;
using engine::Color4B;

namespace {

// An arrow pointing right: an orange body with a white head, so a turn or a flip shows.
Color4B arrowPixel(int x, int y) {
    // Must agree with the 80 x 40 passed to writePicture, since the head's slope is worked out
    // from these.
    const int h = 40, w = 80;
    if (x >= 56) {
        // Half the head's height in this column. Multiplying before the integer division keeps the
        // slope: x = 56 gives 24 * 20 / 24 = 20, x = 68 gives 10, and x = 79 gives 0, leaving the
        // single row 20 as the tip.
        const int reach = (w - x) * (h / 2) / (w - 56);
        return std::abs(y - h / 2) <= reach ? Color4B{250, 250, 240, 255} : Color4B{0, 0, 0, 0};
    }
    if (y < 10 || y >= 30) return {0, 0, 0, 0};
    // Two shades split the body at its middle row, so top and bottom can be told apart.
    return y < 20 ? Color4B{240, 140, 30, 255} : Color4B{200, 90, 20, 255};
}

// A dial: a yellow disc with a dark rim and a tick at twelve o'clock.
Color4B dialPixel(int x, int y) {
    // The middle of pixels 0 to 63 lies between two of them, at 31.5, which keeps the disc
    // symmetric.
    const float r = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
    if (r > 32) return {0, 0, 0, 0};
    if (r > 28) return {60, 50, 20, 255};
    // Covers the four columns 30 to 33.
    if (std::abs(x - 31.5f) < 2 && y < 14) return {60, 50, 20, 255};
    return {250, 210, 60, 255};
}

// A white dot whose alpha falls evenly from the middle outwards. Pixel (7, 7) is 0.088 of the
// radius out and gets alpha 232; a corner lies at 1.33, where the clamp stops the alpha from going
// negative.
Color4B sparkPixel(int x, int y) {
    const float r = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 8;
    const float a = std::clamp(1 - r, 0.0f, 1.0f);
    return {255, 255, 255, static_cast<unsigned char>(std::lround(255 * a))};
}

// Six decimals, as std::to_string writes them: 0.55 becomes <real>0.550000</real>.
std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}

// Each value already carries its type tag, so the loop writes it as it is; a new entry has to
// bring its own tag and contain no unescaped markup.
void writeSparks(const fs::path& file) {
    const std::pair<const char*, std::string> entries[] = {
        {"maxParticles", "<integer>40</integer>"},
        {"emissionRate", real(40)},
        {"particleLifespan", real(1.2)},
        {"angle", real(90)},
        {"angleVariance", real(40)},
        {"speed", real(60)},
        {"speedVariance", real(20)},
        {"gravityy", real(-30)},
        {"startParticleSize", real(14)},
        {"finishParticleSize", real(6)},
        {"startColorRed", real(1.0)},
        {"startColorGreen", real(0.55)},
        {"startColorBlue", real(0.2)},
        {"startColorAlpha", real(0.9)},
        {"finishColorRed", real(0.9)},
        {"finishColorGreen", real(0.2)},
        {"finishColorBlue", real(0.5)},
        {"finishColorAlpha", real(0.3)},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>771</integer>"},
        {"textureFileName", "<string>Spark.png</string>"},
    };
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) out << "<key>" << key << "</key>" << value << "\n";
    out << "</dict>\n</plist>\n";
}

}  // namespace

GoldenScene::GoldenScene(const fs::path& assets) {
    // The files have to exist before the nodes below are created from them by name.
    writePicture(assets / "Arrow.png", 80, 40, arrowPixel);
    writePicture(assets / "Dial.png", 64, 64, dialPixel);
    writePicture(assets / "Spark.png", 16, 16, sparkPixel);
    writeSolid(assets / "Green.png", 60, 60, {40, 200, 90, 255});
    writeSolid(assets / "Blue.png", 60, 60, {50, 90, 220, 255});
    writeSolid(assets / "Red.png", 40, 40, {220, 50, 50, 255});
    writeSolid(assets / "Grey.png", 90, 30, {150, 150, 150, 255});
    writeSolid(assets / "Pink.png", 30, 50, {240, 120, 200, 255});
    writeSparks(assets / "Sparks.plist");

    using namespace engine;
    director_.setDesignResolutionSize(kDesign.width, kDesign.height, ResolutionPolicy::ExactFit);
    director_.getAssetPaths().setSearchPaths({assets.string(), kFontDir});
    // The sparks' angle and speed vary at random. Seeding for each scene gives a second one built
    // in the same test the same sparks as the first.
    seedRandom(7);

    Scene* scene = Scene::create();
    director_.runWithScene(scene);
    scene->addChild(LayerColor::create({36, 40, 56, 255}), -10);

    // The turned sprite in a squashed layer: its rectangle becomes a sheared parallelogram.
    Layer* squashed = Layer::create();
    squashed->setScaleY(0.8f);
    scene->addChild(squashed, 1);
    // A member, like translucent, label, timer and sparks: tests change these nodes after
    // construction and before draw().
    arrow = Sprite::create("Arrow.png");
    arrow->setPosition(70, 280);
    arrow->setRotation(30);
    squashed->addChild(arrow);

    Sprite* below = Sprite::create("Blue.png");
    below->setPosition(185, 255);
    scene->addChild(below, 1);
    // Shares z 1 with the blue square and is added after it, so it is drawn over it. Centred on
    // their positions, the two overlap in 35 x 35: x 155 to 190, y 250 to 285.
    translucent = Sprite::create("Green.png");
    translucent->setPosition(160, 280);
    translucent->setOpacity(128);
    scene->addChild(translucent, 1);

    label = Label::createWithTTF("Vantaloo!", "DejaVuSans.ttf", 30);
    label->enableShadow({105, 53, 143, 255}, {2, -2}, 2);
    label->setPosition(105, 185);
    scene->addChild(label, 2);

    timer = ProgressTimer::create(Sprite::create("Dial.png"));
    timer->setType(ProgressTimer::Type::Radial);
    timer->setPercentage(25);
    timer->setPosition(55, 110);
    scene->addChild(timer, 2);

    // A parent with a child at z -1: the child shows only where the parent does not cover it.
    Sprite* parent = Sprite::create("Blue.png");
    parent->setPosition(175, 115);
    scene->addChild(parent, 2);
    Sprite* behind = Sprite::create("Red.png");
    behind->setPosition(60, 60);
    parent->addChild(behind, -1);

    // Branch `front` comes before branch `back`, but its sprite's global z puts it on top.
    Layer* front = Layer::create();
    scene->addChild(front, 3);
    Sprite* raised = Sprite::create("Pink.png");
    raised->setPosition(95, 40);
    raised->setGlobalZOrder(1);
    front->addChild(raised);
    Layer* back = Layer::create();
    scene->addChild(back, 4);
    // Overlaps the pink sprite at x 80 to 110, y 20 to 50; by branch order alone the bar would
    // hide that part.
    Sprite* bar = Sprite::create("Grey.png");
    bar->setPosition(110, 35);
    back->addChild(bar);

    sparks = ParticleSystem::create("Sparks.plist");
    sparks->setPosition(212, 185);
    scene->addChild(sparks, 5);
    // Half a second of sparks.
    frames_.step(30);
}

bool updatingGolden() {
    // getenv gives null for an unset variable, which must not reach std::string. Just "1" switches
    // updating on; "0", "true" or an empty value does not.
    const char* v = std::getenv("VANTALOO_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

void expectMatchesGolden(const Picture& actual, const std::string& name) {
    const fs::path expectedFile = fs::path(VANTALOO_RENDER_EXPECTED_DIR) / (name + ".png");
    if (updatingGolden()) {
        // Nothing is compared here, so the test passes whatever was drawn.
        savePicture(expectedFile, actual);
        std::printf("wrote %s\n", expectedFile.c_str());
        return;
    }
    Picture expected;
    // ASSERT leaves just this function, before an unread picture could be compared; the calling
    // test carries on.
    ASSERT_TRUE(readPicture(expectedFile, expected))
        << expectedFile << " cannot be read; make it with VANTALOO_UPDATE_GOLDEN=1 (see GoldenSceneTest.cpp)";
    const Comparison c = compare(actual, expected, kGolden);
    // Saved before the expectations report, so the picture is there to look at when the test
    // fails.
    if (!c.within(kGolden)) savePicture(fs::path(VANTALOO_RENDER_OUTPUT_DIR) / (name + ".png"), actual);
    EXPECT_TRUE(c.sameSize) << actual.width << " x " << actual.height << " against " << expected.width << " x "
                            << expected.height;
    EXPECT_TRUE(c.within(kGolden)) << name << ": " << c.differing << " pixels (" << c.share * 100
                                   << " %) differ by more than " << kGolden.channel << ", the largest by " << c.largest;
}

Picture goldenPicture(const std::string& name) {
    Picture p;
    // EXPECT, as gtest's ASSERT cannot be used in a function that returns a value. After a failed
    // read the caller still gets a Picture and goes on with it.
    EXPECT_TRUE(readPicture(fs::path(VANTALOO_RENDER_EXPECTED_DIR) / (name + ".png"), p)) << name;
    return p;
}

}  // namespace rendertest
